-- The contents of order 801's document models, for "Imprime Documento" on
-- its "Documentos" tab: the bank letter is a word-processor document (rich
-- text) whose marks its query fills from the invoice; the packing list is a
-- report template over the invoice (master) and its containers (detail,
-- from the shipping sequence given by the model's parameter).
UPDATE DUVKA.MODELO_DOCUMENTO SET NOME_ARQUIVO = 'carta-remessa-banco.rtf', MODELO = '{\rtf1\ansi\deff0
{\fonttbl{\f0 Liberation Sans;}}
\f0\fs22
{\b CARTA DE REMESSA DE DOCUMENTOS AO BANCO}\par
\par
Invoice: <<NUMERO_INVOICE>>\par
Navio: <<NOME_NAVIO>>\par
Conhecimento de embarque: <<NUMERO_BL>>\par
\par
Remetemos em anexo os documentos originais da invoice <<NUMERO_INVOICE>> para cobranca.\par
}
' WHERE ID_MODELO_DOCUMENTO = 872;
UPDATE DUVKA.MODELO_DOCUMENTO SET MODELO = '{
  "name": "PACKING LIST",
  "title": "Packing List",
  "pipeline": "INVOICE",
  "page": {"width": 210, "height": 297, "orientation": "portrait", "margins": [15, 15, 15, 15]},
  "bands": [
    {"kind": "title", "name": "Titulo", "height": 12, "printables": [
      {"type": "label", "name": "lblTitulo", "box": [0, 0, 180, 8], "text": "PACKING LIST",
       "font": {"family": "Liberation Sans", "size": 14, "bold": true}, "align": "center"}]},
    {"kind": "detail", "name": "Invoice", "height": 18, "printables": [
      {"type": "label", "name": "lblInvoice", "box": [0, 1, 25, 6], "text": "Invoice:"},
      {"type": "data", "name": "txtInvoice", "box": [25, 1, 60, 6], "pipeline": "INVOICE", "field": "NUMERO_INVOICE"},
      {"type": "label", "name": "lblNavio", "box": [95, 1, 20, 6], "text": "Navio:"},
      {"type": "data", "name": "txtNavio", "box": [115, 1, 65, 6], "pipeline": "INVOICE", "field": "NOME_NAVIO"},
      {"type": "label", "name": "lblContainer", "box": [0, 11, 60, 6], "text": "Container",
       "font": {"family": "Liberation Sans", "size": 10, "bold": true}},
      {"type": "label", "name": "lblLacre", "box": [60, 11, 60, 6], "text": "Lacre",
       "font": {"family": "Liberation Sans", "size": 10, "bold": true}},
      {"type": "label", "name": "lblPeso", "box": [120, 11, 60, 6], "text": "Peso (kg)", "align": "right",
       "font": {"family": "Liberation Sans", "size": 10, "bold": true}}]},
    {"kind": "subDetail", "name": "Containers", "height": 6, "pipeline": "CONTAINERS", "printables": [
      {"type": "data", "name": "txtContainer", "box": [0, 0, 60, 6], "pipeline": "CONTAINERS", "field": "NUMERO_CONTAINER"},
      {"type": "data", "name": "txtLacre", "box": [60, 0, 60, 6], "pipeline": "CONTAINERS", "field": "LACRE"},
      {"type": "data", "name": "txtPeso", "box": [120, 0, 60, 6], "pipeline": "CONTAINERS", "field": "PESO",
       "format": "#,0.00", "align": "right"}]},
    {"kind": "pageFooter", "name": "Rodape", "height": 6, "printables": [
      {"type": "system", "name": "sysPagina", "box": [120, 0, 60, 6], "variable": "pageOfPages", "align": "right"}]}
  ]
}
' WHERE ID_MODELO_DOCUMENTO = 873;
