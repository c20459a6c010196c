-- Serra Azul buys for its partial-advance order to Sampleford: the order is
-- an indirect export by purchase, so its editor shows the "Ordem Compra" tab
-- and creates the purchase orders it needs there.
UPDATE DUVKA_VEN.ORDEM_VENDA SET TIPO = 'IC' WHERE ID_ORDEM_VENDA = 3204;
UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET INFORMAR_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 2;
