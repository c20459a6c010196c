insert into duvka_fin.movimento_contrato_cambio
  (ID_MOVIMENTO_CONTRATO_CAMBIO,
   ID_CONTRATO_CAMBIO,
   ID_INVOICE,
   CODIGO_EMPRESA,
   DATA_MOVIMENTO,
   VALOR,
   ADIANTAMENTO,
   OBSERVACAO)
values
  (:ID_MOVIMENTO_CONTRATO_CAMBIO,
   :ID_CONTRATO_CAMBIO,
   :ID_INVOICE,
   :CODIGO_EMPRESA,
   :DATA_MOVIMENTO,
   :VALOR,
   :ADIANTAMENTO,
   :OBSERVACAO)
/
update duvka_fin.movimento_contrato_cambio
set
  ID_CONTRATO_CAMBIO = :ID_CONTRATO_CAMBIO,
  DATA_MOVIMENTO = :DATA_MOVIMENTO,
  VALOR = :VALOR,
  OBSERVACAO = :OBSERVACAO
where
  ID_MOVIMENTO_CONTRATO_CAMBIO = 
:OLD_ID_MOVIMENTO_CONTRATO_CAMBIO
/
delete from duvka_fin.movimento_contrato_cambio
where
  ID_MOVIMENTO_CONTRATO_CAMBIO = :OLD_ID_MOVIMENTO_CONTRATO_CAMBIO
/
insert into duvka_ven.invoice_despesa_previsao
  (id_invoice_despesa_previsao,
   id_invoice,
   codigo_empresa,
   codigo_conta_contabil,
   data_criacao,
   data_previsao,
   usuario_criacao,
   valor)
values
  (:id_invoice_despesa_previsao,
   :id_invoice,
   :codigo_empresa,
   :codigo_conta_contabil,
   :data_criacao,
   :data_previsao,
   :usuario_criacao,
   :valor)
/
update duvka_ven.invoice_despesa_previsao
   set id_invoice                  = :id_invoice,
       codigo_empresa              = :codigo_empresa,
       codigo_conta_contabil       = :codigo_conta_contabil,
       data_previsao               = :data_previsao,
       valor                       = :valor
 where id_invoice_despesa_previsao = :old_id_invoice_despesa_previsao
/
delete from DUVKA_VEN.INVOICE_DESPESA_PREVISAO
where
  ID_INVOICE_DESPESA_PREVISAO = :OLD_ID_INVOICE_DESPESA_PREVISAO
/
insert /*PROG# 7309*/ into DUVKA_VEN.INVOICE_ENVIO_BANCO
  (ID_INVOICE_ENVIO_BANCO, ID_INVOICE, NUMERO_COURRIER, DETALHES)
values
  (:ID_INVOICE_ENVIO_BANCO, :ID_INVOICE, :NUMERO_COURRIER, 
:DETALHES)
/
update /*PROG# 7309*/ DUVKA_VEN.INVOICE_ENVIO_BANCO
set
  NUMERO_COURRIER = :NUMERO_COURRIER,
  DETALHES = :DETALHES
where
  ID_INVOICE_ENVIO_BANCO = :OLD_ID_INVOICE_ENVIO_BANCO
/
delete /*PROG# 7309*/ from DUVKA_VEN.INVOICE_ENVIO_BANCO
where
  ID_INVOICE_ENVIO_BANCO = :OLD_ID_INVOICE_ENVIO_BANCO
/
insert /*PRG #7309*/ into duvka_ven.ordem_venda_historico
  (ID_ORDEM_VENDA_HISTORICO, ID_INVOICE, DESCRICAO, DATA, 
DATA_CRIACAO, 
   USUARIO_CRIACAO, DATA_ALTERACAO, USUARIO_ALTERACAO, ID_SITUACAO_INVOICE)
values
  (:ID_ORDEM_VENDA_HISTORICO, :ID_INVOICE, :DESCRICAO, :DATA, 
:DATA_CRIACAO, 
   :USUARIO_CRIACAO, :DATA_ALTERACAO, :USUARIO_ALTERACAO, :ID_SITUACAO_INVOICE)
/
update /*PRG #7309*/ duvka_ven.ordem_venda_historico
set
  ID_ORDEM_VENDA_HISTORICO = :ID_ORDEM_VENDA_HISTORICO,
  ID_INVOICE = :ID_INVOICE,
  DESCRICAO = :DESCRICAO,
  DATA = :DATA,
  DATA_CRIACAO = :DATA_CRIACAO,
  USUARIO_CRIACAO = :USUARIO_CRIACAO,
  DATA_ALTERACAO = :DATA_ALTERACAO,
  USUARIO_ALTERACAO = :USUARIO_ALTERACAO,
  ID_SITUACAO_INVOICE = :ID_SITUACAO_INVOICE
where
  ID_ORDEM_VENDA_HISTORICO = :OLD_ID_ORDEM_VENDA_HISTORICO
/
delete /*PRG #7309*/ from duvka_ven.ordem_venda_historico
where
  ID_ORDEM_VENDA_HISTORICO = :OLD_ID_ORDEM_VENDA_HISTORICO
/
insert /*PROG# 7309*/ into duvka_ven.proforma_invoice 
  (id_proforma_invoice, id_proforma, id_invoice) 
values 
  (DUVKA_VEN.SQ_PROFORMA_INVOICE.NEXTVAL, :ID_PROFORMA, :ID_INVOICE)
/
delete duvka_ven.proforma_invoice 
 where id_proforma_invoice = :ID_PROFORMA_INVOICE
/
INSERT INTO /*PROG# 7537*/ DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER
  (ID_CRITERIO_EXP_CONTAINER, ID_CONTAINER, ID_CONTAINER_PRODUTO, CODIGO_EMPRESA,
   SEQUENCIAL_PRODUTO, DATA_INICIAL, DATA_FINAL, QUANTIDADE)
 VALUES
  (DUVKA_VEN.SQ_CRITERIO_EXP_CONTAINER.NEXTVAL, :ID_CONTAINER, :ID_CONTAINER_PRODUTO, :CODIGO_EMPRESA,
   :SEQUENCIAL_PRODUTO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE)
/
DELETE /*PROG# 7537*/ DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER
 WHERE ID_CONTAINER = :ID_CONTAINER
   AND ID_CONTAINER_PRODUTO      = :ID_CONTAINER_PRODUTO
   AND CODIGO_EMPRESA      = :CODIGO_EMPRESA
   AND SEQUENCIAL_PRODUTO  = :SEQUENCIAL_PRODUTO
   AND DATA_INICIAL = :DATA_INICIAL
   AND DATA_FINAL   = :DATA_FINAL
   AND QUANTIDADE   = :QUANTIDADE
/
INSERT INTO DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE
  (ID_LOG_IMPRESSAO_DOC_INVOICE,
   ID_INVOICE,
   USUARIO,
   DATA_IMPRESSAO,
   FORMA_ENVIO)
VALUES
  (DUVKA_VEN.SQ_LOG_IMPRESSAO_DOC_INVOICE.NEXTVAL,
   :ID_INVOICE,
   TRIM(USER),
   SYSDATE,
   :FORMA_ENVIO)
/
UPDATE duvka_ven.entidade
   SET senha_autenticacao_mail        = :senha_autenticacao,
       gravar_senha_autenticacao_mail = :gravar_senha_autenticacao
 WHERE id_entidade = :id_entidade
/
UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM
SET ARQUIVO_ETIQUETA = :ARQUIVO
WHERE ID_ORDEM_VENDA_ITEM = :ID_ORDEM_VENDA_ITEM
/
update /*PRG# 8212*/ DUVKA_VEN.ORDEM_VENDA_OBS_BANCO
set
  CODIGO_BANCO = :CODIGO_BANCO,
  OBSERVACAO = :OBSERVACAO
where
  ID_ORDEM_VENDA_OBS_BANCO = :OLD_ID_ORDEM_VENDA_OBS_BANCO
/
insert into /*PRG# 8212*/ DUVKA_VEN.ORDEM_VENDA_OBS_BANCO
  (ID_ORDEM_VENDA_OBS_BANCO, CODIGO_BANCO, OBSERVACAO)
values
  (:ID_ORDEM_VENDA_OBS_BANCO, :CODIGO_BANCO, :OBSERVACAO)
/
delete from /*PRG# 8212*/ DUVKA_VEN.ORDEM_VENDA_OBS_BANCO
where
  ID_ORDEM_VENDA_OBS_BANCO = :OLD_ID_ORDEM_VENDA_OBS_BANCO
/
UPDATE DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO SET ANEXO = :ANEXO
 WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA
   AND ID_ORDEM_VENDA_DOCUMENTO_ANEXO = :ID_ORDEM_VENDA_DOCUMENTO_ANEXO
/
UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET ARQUIVO_ETIQUETA = :ARQUIVO WHERE ID_ORDEM_VENDA_ITEM = :ID_ORDEM_VENDA_ITEM
/
delete from duvka_ven.container_export_indireta where id_container = :id_container
/
update duvka_mat.ordem_compra set id_ordem_venda = :id_ordem_venda   
 where numero_ordem = :numero_ordem
/
update duvka_mat.ordem_compra set id_ordem_venda = null          
 where numero_ordem        = :numero_ordem
/
UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM 
SET ARQUIVO_ETIQUETA = :ARQUIVO
WHERE ID_ORDEM_VENDA_ITEM = :ID_ORDEM_VENDA_ITEM
/
update duvka_pcp.lote_entrada 
   set id_ordem_venda = :id_ordem_venda 
 where id_pallet = :numero_pallet
/
