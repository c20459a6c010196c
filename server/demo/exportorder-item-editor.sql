-- The order item form: the plant's label stamp is a bitmap picture (its
-- content is stored with the demo's pictures).
UPDATE DUVKA_VEN.IMAGEM_ETIQUETA SET DESCRICAO_ARQUIVO_IMAGEM_JPG = 'selo-frigoexemplo.bmp' WHERE ID_IMAGEM_ETIQUETA = 1;
