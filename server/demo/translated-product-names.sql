-- The description in the customer's language that a container line takes
-- from the order item of its product.
UPDATE DUVKA_VEN.PRODUTO_PCP SET DESCRICAO = 'FROZEN BONELESS BEEF - RUMP CAP' WHERE SEQUENCIAL_PRODUTO = 2 AND ID_IDIOMA = 1;
