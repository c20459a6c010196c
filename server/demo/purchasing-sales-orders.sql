-- Serra Azul buys for its partial-advance order to Sampleford: the order is
-- an indirect export by purchase, so its editor shows the "Ordem Compra" tab
-- and creates the purchase orders it needs there.
UPDATE DUVKA_VEN.ORDEM_VENDA SET TIPO = 'IC' WHERE ID_ORDEM_VENDA = 3204;
UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET INFORMAR_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 2;
-- Serra Azul requires a proforma on its orders with contract: 3204 has its own,
-- so its header saves before a purchase order is created from it.
INSERT INTO DUVKA_VEN.PROFORMA (ID_PROFORMA, CODIGO_EMPRESA, NUMERO_PROFORMA, DATA_EMISSAO, CODIGO_IMPORTADOR, ID_ORDEM_VENDA, PAIS_DESTINO, PORTO_DESTINO, CODIGO_MOEDA, ID_FORMA_PAGAMENTO_EXPORTACAO, ID_INCOTERMS, PRE_PAGAMENTO, SITUACAO, SITUACAO_APROVACAO) VALUES (3234, 2, 'PF-0034/26', TO_DATE('02/03/2026', 'DD/MM/YYYY'), 104, 3204, 3, 3, 2, 2, 1, 'P', 'V', 'A');
UPDATE DUVKA_VEN.ORDEM_VENDA SET NUMERO_PROFORMA = 'PF-0034/26', ID_PROFORMA = 3234 WHERE ID_ORDEM_VENDA = 3204;
