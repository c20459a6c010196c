SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL 
  FROM DUVKA_MAT.NOTA_SAIDA NOTA 
     , DUVKA_VEN.ITEM_SAIDA_PRODUTO ITEM 
     , DUVKA_VEN.PRODUTO PROD
 WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO 
   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO
/
SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL 
  FROM DUVKA_MAT.NOTA_SAIDA         NOTA,
       DUVKA_VEN.ITEM_SAIDA_PRODUTO ITEM,
       DUVKA_VEN.PRODUTO            PROD
 WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO
   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE=0)
/
SELECT TMP.*
     , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO
     , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO
     , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO
FROM (
      SELECT
             DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO
           , PROD.ESPECIE_VOLUME NATUREZA_VOLUME
           , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE
           , EMPRESA.CIDADE
           , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM
           , EMPRESA.RAZAO_SOCIAL REMETENTE
           , MAX(NVL(NOTA.MARCA, ' ')) MARCA
           , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI
           , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM
           , EMPRESA.ESTABELECIMENTO_ORIGEM
           , EMPRESA.RAZAO_SOCIAL EMBARCADOR
           , SUBSTR(DUVKA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE
           , ROMANEIO.PLACA_VEICULO
           , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI
           , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM
           , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI
           , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM
           , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE
           , ROMANEIO.NUMERO_LACRE
           , NOTA.NOTA_SAIDA NOTAS
           , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE
           , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO
           , COUNT(*) OVER() QUANTIDADE_TOTAL
           , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL
           , NOTA.DATA_EMISSAO
           , PROD.SIF
           , PROD.CODIGO_PRODUTO
           , PED.SEQUENCIAL_PEDIDO
        FROM DUVKA_MAT.NOTA_SAIDA NOTA
           , DUVKA_FIN.CLIENTE
           , DUVKA_FIS.EMPRESA
           , DUVKA_VEN.ROMANEIO
           , DUVKA_VEN.ITEM_SAIDA_PRODUTO ITEM
           , DUVKA_VEN.PRODUTO PROD
           , DUVKA_VEN.PEDIDO PED
           , DUVKA_VEN.COMPOSICAO_CERTIFICADO C
       WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE
         AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA
         AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
         AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
         AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
         AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO
         AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
         AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)
         AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE=0)
         AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')
       GROUP BY PROD.DESCRICAO_CERTIFICADO
              , PROD.DESCRICAO_FATURAMENTO
              , PROD.ESPECIE_VOLUME
              , PROD.CODIGO_PRODUTO
              , EMPRESA.CIDADE||' - '||EMPRESA.UF
              , EMPRESA.CIDADE
              , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO
              , EMPRESA.RAZAO_SOCIAL
              , EMPRESA.ESTABELECIMENTO_ORIGEM
              , EMPRESA.RAZAO_SOCIAL
              , ROMANEIO.NUMERO_LACRE
              , ROMANEIO.DATA_SAIDA
              , ROMANEIO.CODIGO_VEICULO
              , ROMANEIO.PLACA_VEICULO
              , NOTA.DATA_EMISSAO
              , NOTA.NOTA_SAIDA
              , PED.SEQUENCIAL_PEDIDO
              , PROD.SIF
              , C.QUANTIDADE
              , C.PERCENTUAL
              , C.DESCRICAO
      ) TMP
ORDER BY NOTAS, CODIGO_PRODUTO
/
SELECT TMP.*
, DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS
, DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO
, DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO
, DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO
FROM (
SELECT
DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO
, PROD.ESPECIE_VOLUME NATUREZA_VOLUME
, EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE
, EMPRESA.CIDADE
, EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM
, EMPRESA.RAZAO_SOCIAL REMETENTE
, MAX(NVL(NOTA.MARCA, ' ')) MARCA
, MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI
, MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM
, EMPRESA.ESTABELECIMENTO_ORIGEM
, EMPRESA.RAZAO_SOCIAL EMBARCADOR
, SUBSTR(DUVKA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE
, ROMANEIO.PLACA_VEICULO
, MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI
, MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM
, MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI
, MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM
, TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE
, ROMANEIO.NUMERO_LACRE
, MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI
, MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM
, DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE
, DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO
, COUNT(*) OVER() QUANTIDADE_TOTAL
, SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL
, NOTA.DATA_EMISSAO
, EMPRESA.SIF
, PROD.SEQUENCIAL_PRODUTO
, PED.SEQUENCIAL_PEDIDO
, PROD.CODIGO_PRODUTO
FROM DUVKA_MAT.NOTA_SAIDA NOTA
, DUVKA_FIN.CLIENTE
, DUVKA_FIS.EMPRESA
, DUVKA_VEN.ROMANEIO
, DUVKA_VEN.ITEM_SAIDA_PRODUTO ITEM
, DUVKA_VEN.PRODUTO PROD
, DUVKA_VEN.PEDIDO PED
, DUVKA_VEN.COMPOSICAO_CERTIFICADO C
WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE
AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA
AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO
AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO
AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)
AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE=0)
AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')
GROUP BY PROD.DESCRICAO_CERTIFICADO
, PROD.DESCRICAO_FATURAMENTO
, PROD.ESPECIE_VOLUME
, PROD.SEQUENCIAL_PRODUTO
, PROD.CODIGO_PRODUTO
, EMPRESA.CIDADE||' - '||EMPRESA.UF
, EMPRESA.CIDADE
, EMPRESA.ENDERECO||' '||EMPRESA.NUMERO
, EMPRESA.RAZAO_SOCIAL
, EMPRESA.ESTABELECIMENTO_ORIGEM
, EMPRESA.RAZAO_SOCIAL
, ROMANEIO.NUMERO_LACRE
, ROMANEIO.DATA_SAIDA
, ROMANEIO.CODIGO_VEICULO
, ROMANEIO.PLACA_VEICULO
, NOTA.DATA_EMISSAO
, PED.SEQUENCIAL_PEDIDO
, EMPRESA.SIF
, C.QUANTIDADE
, C.PERCENTUAL
, C.DESCRICAO
) TMP ORDER BY CODIGO_PRODUTO
/
SELECT /*PROG# 7314*/ *
 FROM(
      SELECT O.ID_ORDEM_VENDA,
            O.CODIGO_EMPRESA,
            O.DESCRICAO,
            O.NUMERO_REFERENCIA_FRIGORIFICO,
            O.NUMERO_REFERENCIA_CLIENTE,
            O.CODIGO_CLIENTE,
            O.CODIGO_CONSIGNATARIO,
            O.TIPO_CONSIGNATARIO,
            O.CODIGO_NOTIFICADO,
            O.PAIS_DESTINO,
            O.PORTO_DESTINO,
            O.ID_INCOTERMS,
            O.SHIPPING_MARKS,
            O.ID_FORMA_PAGAMENTO_EXPORTACAO,
            O.CODIGO_MOEDA,
            O.CODIGO_AGENTE,
            O.PERCENTUAL_COMISSAO,
            O.TIPO_COMISSAO,
            O.DADOS_BANCO,
            O.CODIGO_DESPACHANTE,
            O.CODIGO_BANCO,
            O.OBSERVACAO,
            O.BANCO_EXTERIOR,
            O.BANCO_CO_RESPONSAVEL,
            O.OBSERVACAO_INCOTERMS,
            O.VALOR_ADIANTAMENTO,
            O.ENDERECO_CLIENTE,
            O.ENDERECO_NOTIFICADO,
            O.ENDERECO_CONSIGNATARIO,
            O.ID_CONTRATO_CAMBIO_PREFERENCIA,
            O.ID_DESTINO_ABATE,
            O.TEXTO_ETIQUETA_INTERNA,
            O.BANCO_BRASIL,
            O.USUARIO_CONCLUSAO_EXPEDICAO,
            O.DATA_CONCLUSAO_EXPEDICAO,
            O.SITUACAO_CONCLUSAO_EXPEDICAO,
            O.SHIPPER_BL,
            O.DATA_CRIACAO,
            O.USUARIO_CRIACAO,
            O.VALIDITY,
            O.TEMPERATURE,
            O.PACKING,
            O.SHIPMENTS_DATE,
            O.INSURANCE,
            O.EXIGENCIA,
            O.REQUER_INSPECAO,
            O.INSPETOR,
            O.LICENCA_IMPORTACAO,
            O.OUTRAS_INSTRUCOES,
            O.OBSERVACAO_EXIGENCIA,
            O.OBSERVACAO_CONDICAO,
            O.SHIP_ANO_INICIO,
            O.SHIP_SEMANA_INICIO,
            O.SHIP_ANO_FINAL,
            O.SHIP_SEMANA_FINAL,
            O.ID_PROFORMA,
            O.CATEGORIA,
            O.MARCA,
            DECODE(O.TIPO_EXPORTACAO_OSGT, NULL, '08', O.TIPO_EXPORTACAO_OSGT) TIPO_EXPORTACAO_OSGT,
            DECODE( PE.VALIDA_PRE_PAGTO_FATURAMENTO , 1, NVL( O.PRE_PAGAMENTO , 'P' ) , O.PRE_PAGAMENTO ) PRE_PAGAMENTO ,
            O.ID_IDIOMA ,
            O.TIPO,
            C.razao_social razao_social_cliente,
            N.razao_social razao_social_consignatario,
            T.razao_social razao_social_notificado,
            P.codigo_pais,
            P.descricao descricao_pais,
            R.descricao descricao_porto,
            I.codigo_incoterms,
            I.descricao descricao_incoterms,
            F.codigo_forma_pagamento,
            F.descricao descricao_forma_pagamento,
            M.descricao descricao_moeda,
            M.cifra cifra_moeda,
            A.razao_social razao_social_agente,
            D.razao_social razao_social_despachante,
            decode(O.tipo_consignatario, 'N', 'Nominal', 'Ao Portador') descricao_tipo_consignatario,
            decode(O.tipo_comissao, 'G', 'Conta Gráfica', 'R', 'Remeter', 'S','Sem Comissão', 'P', 'Pago em Território Nacional', 'D', 'Deduzido da Fatura') descricao_tipo_comissao,
            B.nome nome_banco,
            IG.cifra cifra_moeda_nacional,
            CB.numero_contrato numero_contrato_preferencia,
            CB.codigo_banco codigo_banco_preferencia,
            CBB.nome nome_banco_preferencia,
            DEST.descricao descricao_destino_abate,
            (SELECT COUNT(1) FROM duvka_ven.invoice IV WHERE IV.id_ordem_venda = O.id_ordem_venda ) qtd_invoice,
            nvl((SELECT COUNT(1) FROM duvka_ven.container CO, duvka_ven.invoice IV WHERE CO.id_invoice = IV.id_invoice AND IV.ID_ORDEM_VENDA = O.Id_Ordem_Venda),0) container,
            E.razao_social desc_empresa_faturamento,
            E.nome_fantasia,
            decode(o.data_conclusao_expedicao, null, null, o.usuario_conclusao_expedicao || ' - ' || to_char(data_conclusao_expedicao, 'DD/MM/YYYY HH24:MI:SS')) fechamento,
            pf.numero_proforma ,
            pf.customers_number ,
            nvl(pf.importador, epf.nome) importador_proforma ,
            (SELECT CAST( SUBSTR( WM_CONCAT( P.descricao ) , 1, 500 ) AS VARCHAR2(500) ) desc_produto
            FROM duvka_ven.produto P,
            duvka_ven.ordem_venda_item OI
            WHERE P.sequencial_produto = OI.sequencial_produto
            AND OI.id_ordem_venda = o.id_ordem_venda ) descricao_produto ,
            idioma.descricao descricao_idioma,
            pe.utiliza_integracao_osgt,
            (select decode(io.status_integracao,'P','PENDENTE','I','REALIZADA','E','ERRO')
            from duvka_ven.integracao_osgt io
            where io.codigo_empresa = o.codigo_empresa
            and io.tabela = 'ORDEM_VENDA'
            and io.chave = o.id_ordem_venda
            and io.data_transacao = (select max(it.data_transacao)
            from duvka_ven.integracao_osgt it
            where it.codigo_empresa = o.codigo_empresa
            and it.tabela = 'ORDEM_VENDA'
            and it.chave = o.id_ordem_venda)
            and rownum = 1) status_integracao ,
            dest.exige_controle_contra_marca ,
            dest.volume_maximo_contra_marca quantidade_maxima_volume ,
            dest.peso_maximo_contra_marca quantidade_maxima_peso,
            o.codigo_comprador,
            comprador.nome NOME_comprador
        FROM duvka_fin.indice IG,
            duvka.config_duvka G,
            duvka_fin.cliente C,
            duvka_fin.cliente N,
            duvka_fin.cliente T,
            duvka_fis.pais P,
            duvka_ven.porto R,
            duvka_ven.incoterms I,
            duvka_ven.forma_pagamento_exportacao F,
            duvka_fin.indice M,
            duvka_fin.representante A,
            duvka_mat.fornecedor D,
            duvka_fin.banco B,
            duvka_fin.banco CBB,
            duvka_fin.contrato_cambio CB,
            duvka_pec.destino_abate DEST,
            duvka_fis.empresa E,
            duvka_ven.ordem_venda O ,
            duvka_ven.proforma pf ,
            duvka_ven.entidade epf ,
            duvka_pcp.idioma idioma ,
            duvka_ven.parametro_exportacao pe,
            duvka_ven.entidade comprador
       WHERE COMPRADOR.ID_ENTIDADE(+) = O.Codigo_Comprador
         AND IG.codigo_indice = G.moeda_nacional
         AND C.codigo_cliente (+) = O.codigo_cliente
         AND N.codigo_cliente (+) = O.codigo_consignatario
         AND T.codigo_cliente (+) = O.codigo_notificado
         AND P.id_pais (+) = O.pais_destino
         AND R.sequencial_porto (+) = O.porto_destino
         AND I.id_incoterms (+) = O.id_incoterms
         AND F.id_forma_pagamento_exportacao (+) = O.id_forma_pagamento_exportacao
         AND M.codigo_indice (+) = O.codigo_moeda
         AND A.codigo_representante (+) = O.codigo_agente
         AND D.codigo_fornecedor (+) = O.codigo_despachante
         AND B.codigo_banco (+) = O.codigo_banco
         AND CB.id_contrato_cambio (+) = O.id_contrato_cambio_preferencia
         AND DEST.id_destino_abate(+) = O.id_destino_abate
         AND CBB.codigo_banco (+) = CB.codigo_banco
         AND E.codigo_empresa = O.codigo_empresa
         AND O.codigo_empresa = :codigo_empresa
         and pf.codigo_importador = epf.codigo_entidade(+)
         AND pf.id_proforma(+) = o.id_proforma
         AND o.id_idioma = idioma.id_idioma(+)
         AND pe.codigo_empresa = o.codigo_empresa
         AND O.ID_ORDEM_VENDA = DECODE(:CHAVE,0,O.ID_ORDEM_VENDA,:CHAVE)
         AND O.CATEGORIA = :CATEGORIA
         /*AB Ambas, A Aberta, F Fechada*/
         AND (((:Situacao = 'AB')OR(:Situacao = 'F')) OR ((:Situacao = 'A') AND (o.data_conclusao_expedicao IS NULL)))
         AND (((:Situacao = 'AB')OR(:Situacao = 'A')) OR ((:Situacao = 'F') AND (o.data_conclusao_expedicao IS NOT NULL)))
         ORDER BY O.id_ordem_venda DESC
     )
/
select * from(
select codigo_empresa,
       uf,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,
       razao_social desc_empresa_faturamento,
       nome_fantasia
from duvka_fis.empresa
where duvka.permissao_empresa(empresa.codigo_empresa) = 1
)order by razao_social
/
select /*PRG #7314 */ id_contrato_cambio, codigo_banco, numero_contrato from duvka_fin.contrato_cambio
  where numero_contrato = :numero_contrato
   and codigo_empresa in ( SELECT codigo_empresa
                             FROM duvka_fis.empresa
                            WHERE codigo_empresa = :codigo_empresa
                            UNION
                           SELECT codigo_empresa_filial
                             FROM duvka_fis.filial
                            WHERE codigo_empresa IN (SELECT codigo_empresa
                                                       FROM duvka_fis.filial
                                                      WHERE codigo_empresa_filial = :codigo_empresa ))
 and codigo_banco = :codigo_banco
/
SELECT (quantidade_ov - quantidade_distribuida) quantidade
  FROM (SELECT (SELECT sum(quantidade)
            FROM duvka_ven.ordem_venda_item
            WHERE id_ordem_venda = ov.id_ordem_venda) quantidade_ov,
            (SELECT sum(quantidade)
            FROM duvka_ven.item_distribuicao_producao
            WHERE id_ordem_venda = ov.id_ordem_venda) quantidade_distribuida
          FROM duvka_ven.ordem_venda ov
         WHERE id_ordem_venda = :id_ordem_venda)
/
SELECT /*PRG# 0263*/ TIPO FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE
 WHERE ID_HISTORICO_BLOQUEIO = DECODE(
                              (SELECT COUNT(ID_HISTORICO_BLOQUEIO)
                                FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE
                               WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE
                                 AND DATA = (SELECT MAX(DATA) FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE
                                              WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE )
                              ),1, (SELECT ID_HISTORICO_BLOQUEIO
                                      FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                                     WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE
                                       AND DATA = (SELECT MAX(DATA) FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE
                                                    WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE )
                                   )
                              ,(SELECT MAX(ID_HISTORICO_BLOQUEIO) FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE
                                       WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE
                                         AND DATA = (SELECT MAX(DATA) FROM DUVKA_FIN.HISTORICO_BLOQUEIO_CLIENTE
                                                      WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE )
                               ))
/
SELECT /*PRG #8048*/
       O.id_ordem_venda,
       O.id_ordem_venda "N° OV",
       PF.Numero_Proforma "N°. Proforma",
       O.Numero_Referencia_Frigorifico "N° Ref. Frigorifico",
       O.Numero_Referencia_Cliente "N° Ref. Importador",
       O.Shipping_Marks "Shipping Marks",
       O.codigo_banco "Cód Banco OV",
       O.Banco_Brasil "Dados Bancários OV",
       O.Banco_Exterior "Dados Bancários Ext",
       O.Id_Destino_Abate "Cód. Destino Abate",
       O.Codigo_Empresa "Cód. Empresa OV",
       C.razao_social "Razão Social Importador",
       N.razao_social "Razão Social Consignatário",
       T.razao_social "Razão Social Notificado",
       P.codigo_pais "Código Pais",
       P.descricao "Descricao Pais",
       R.descricao "Descrição Porto",
       I.codigo_incoterms "Cód. Incoterms",
       I.descricao "Descrição Incoterms",
       F.codigo_forma_pagamento "Cód. Forma Pagto",
       F.descricao "Descrição Forma Pagto",
       M.descricao "Descrição Moeda",
       A.razao_social "Razão Social Agente",
       D.razao_social "Razão Social Despachante",
       decode(O.tipo_consignatario, 'N', 'Nominal', 'Ao Portador') "Tipo Consignatário",
       decode(O.tipo_comissao, 'G', 'Conta Gráfica', 'R', 'Remeter', 'S','Sem Comissão', 'P', 'Pago em Território Nacional', 'D', 'Deduzido da Fatura') "Tipo Comissão",
       B.nome "Nome Banco OV",
       CB.numero_contrato "Número Contrato Preferência",
       CB.codigo_banco "Cód. Banco Preferência",
       CBB.nome "Nome Banco Preferência",
       DEST.descricao "Descrição Destino Abate",
       DEST.Sigla "Sigla Destino Abate",
       nvl((SELECT COUNT(1) FROM duvka_ven.invoice IV WHERE IV.id_ordem_venda = O.id_ordem_venda),0) "Qtd Invoices",
       nvl((SELECT COUNT(1) FROM duvka_ven.container CO, duvka_ven.invoice IV WHERE CO.id_invoice = IV.id_invoice AND IV.ID_ORDEM_VENDA = O.Id_Ordem_Venda),0) "Qtd Container",
       E.razao_social "Razão Social Empresa OV"
    FROM duvka_fin.indice IG,
         duvka.config_duvka G,
         duvka_fin.cliente C,
         duvka_fin.cliente N,
         duvka_fin.cliente T,
         duvka_fis.pais P,
         duvka_ven.porto R,
         duvka_ven.incoterms I,
         duvka_ven.forma_pagamento_exportacao F,
         duvka_fin.indice M,
         duvka_fin.representante A,
         duvka_mat.fornecedor D,
         duvka_fin.banco B,
         duvka_fin.banco CBB,
         duvka_fin.contrato_cambio CB,
         duvka_pec.destino_abate DEST,
         duvka_fis.empresa E,
         duvka_ven.ordem_venda O,
         duvka_ven.proforma PF,
         duvka_ven.ordem_venda_proforma OVP
   WHERE IG.codigo_indice = G.moeda_nacional
     AND C.codigo_cliente (+) = O.codigo_cliente
     AND N.codigo_cliente (+) = O.codigo_consignatario
     AND T.codigo_cliente (+) = O.codigo_notificado
     AND P.id_pais (+) = O.pais_destino
     AND R.sequencial_porto (+) = O.porto_destino
     AND I.id_incoterms (+) = O.id_incoterms
     AND F.id_forma_pagamento_exportacao (+) = O.id_forma_pagamento_exportacao
     AND M.codigo_indice (+) = O.codigo_moeda
     AND A.codigo_representante (+) = O.codigo_agente
     AND D.codigo_fornecedor (+) = O.codigo_despachante
     AND B.codigo_banco (+) = O.codigo_banco
     AND CB.id_contrato_cambio (+) = O.id_contrato_cambio_preferencia
     AND DEST.id_destino_abate(+) = O.id_destino_abate
     AND CBB.codigo_banco (+) = CB.codigo_banco
     AND E.codigo_empresa (+) = O.codigo_empresa
     AND O.codigo_empresa = :codigo_empresa
     AND OVP.Id_Ordem_Venda(+) = O.Id_Ordem_Venda
     AND PF.Id_Proforma(+) = OVP.Id_Proforma
     /*AB Ambas, A Aberta, F Fechada*/
     AND (((:Situacao = 'AB')OR(:Situacao = 'F')) OR ((:Situacao = 'A') AND (o.data_conclusao_expedicao IS NULL)))
     AND (((:Situacao = 'AB')OR(:Situacao = 'A')) OR ((:Situacao = 'F') AND (o.data_conclusao_expedicao IS NOT NULL)))
order by PF.Numero_Proforma,
         O.id_ordem_venda
/
SELECT /*PRG #8048*/
       ov.id_ordem_venda,
       i.id_invoice,
       ov.id_ordem_venda "N° OV",
       pf.numero_proforma "Nº Proforma",
       ov.Codigo_Empresa "Cód. Empresa OV",
       i.numero_invoice "N° Invoice",
       i.numero_reserva "N° Reserva",
       decode(i.modo_transporte,'M','Marítimo','A','Aéreo','R','Rodoviário') "Modo de Transporte",
       i.id_companhia_transporte "Cód. Companhia",
       ct.descricao "Descrição Companhia Transp.",
       i.porto_origem "Cód. Porto Origem",
       po.descricao "Descrição Porto Origem",
       i.porto_destino "Cód. Porto Destino",
       pd.descricao "Descrição Porto Destino",
       i.codigo_empresa_faturamento "Empresa Faturamento",
       e.razao_social "Razão Social Emp. Faturamento",
       i.nome_navio "Nome Navio",
       i.dead_line_carga "Data Dead Line Carga",
       i.data_bl "Data BL",
       i.data_expectativa_saida "Data Expectativa Saída",
       i.data_expectativa_chegada "Data Expectativa Chegada",
       i.data_sd "Data SD",
       i.data_averbacao_sd "Data Averbação SD",
       i.numero_bl "N° BL",
       i.numero_sd "N° SD",
       i.numero_re "N° RE",
       i.codigo_despachante "Despachante",
       d.razao_social "Razão Social Despachante"
  FROM duvka_ven.invoice i,
       duvka_ven.ordem_venda ov,
       duvka_mat.fornecedor d,
       duvka_ven.companhia_transporte ct,
       duvka_fis.empresa e,
       duvka_ven.porto po,
       duvka_ven.porto pd,
       duvka_ven.proforma_invoice pi,
       duvka_ven.proforma pf
 WHERE ov.id_ordem_venda = i.id_ordem_venda
   AND i.id_companhia_transporte = ct.Id_Companhia_Transporte (+)
   AND i.porto_origem = po.sequencial_porto (+)
   AND i.porto_destino = pd.sequencial_porto (+)
   AND i.codigo_empresa_faturamento = e.codigo_empresa (+)
   AND i.codigo_despachante = d.codigo_fornecedor (+)
   AND OV.codigo_empresa = :codigo_empresa
   AND i.id_invoice = pi.id_invoice(+)
   AND pi.id_proforma = pf.id_proforma(+)
   /*AB Ambas, A Aberta, F Fechada*/
   AND (((:Situacao = 'AB')OR(:Situacao = 'F')) OR ((:Situacao = 'A') AND (ov.data_conclusao_expedicao IS NULL)))
   AND (((:Situacao = 'AB')OR(:Situacao = 'A')) OR ((:Situacao = 'F') AND (ov.data_conclusao_expedicao IS NOT NULL)))
/
SELECT /*PRG #8048*/
       c.id_container,
       ov.id_ordem_venda,
       i.id_invoice,
       ov.id_ordem_venda "N° OV",
       pr.numero_proforma "N° Proforma",
       ov.Codigo_Empresa "Cód. Empresa OV",
       c.Numero_Container "N° Container",
       c.Data_Carregamento "Data Estufagem",
       c.Data_Saida_Armazem "Data Saída Armazém",
       c.sequencial_transportadora "Cód. Transportadora",
       c.placa_veiculo "Placa Veículo",
       c.Lacre "N° Lacre",
       c.Lacre_Sif "N° Lacre Sif",
       decode(c.sd_re_diferente_invoice, 1, c.numero_sd, i.numero_sd) "N° SD",
       decode(c.sd_re_diferente_invoice, 1, c.numero_re, i.numero_re) "N° RE",
       decode(C.cambio,'N','Negociado','M','Movimentação Índice') "Tipo Câmbio",
       decode(C.cambio,'N',c.valor_taxa_cambio,decode(p.data_faturamento,null,0,duvka_fin.valor_indice(ov.codigo_moeda,p.data_faturamento))) "Valor Câmbio",
       c.numero_riex "N° RIEX",
       c.valor_frete "Valor Frete Primário",
       c.frete_companhia "Valor Frete Companhia",
       decode(C.sequencial_pedido, null, null, substr(duvka_ven.notas_pedido(C.sequencial_pedido),1,100)) "N° NF Faturamento",
       a.nome "Descrição Armazém",
       n.nota_saida "N° NF Remessa",
       tr.razao_social "Razão Social Transportadora",
       decode(c.tipo_estufagem, 'L', 'Local', 'Terceirizado') "Tipo Estufagem",
       f.Nome "Motorista"
  FROM
       duvka_mat.nota_saida n,
       duvka_ven.pedido p,
       duvka_ven.romaneio r,
       duvka_ven.ordem_venda ov,
       duvka_ven.invoice i,
       duvka_ven.proforma_invoice pi ,
       duvka_ven.proforma pr ,
       duvka_ven.container c,
       duvka_ven.transportadora tr,
       duvka_rh.funcionario f,
       duvka_ven.armazem_exportacao a
 WHERE ov.id_ordem_venda = i.id_ordem_venda
   AND c.id_invoice = i.id_invoice
   AND i.id_invoice = pi.id_invoice(+)
   AND pi.id_proforma = pr.id_proforma(+)
   AND c.Id_Armazem_Exportacao = a.id_armazem_exportacao (+)
   AND c.sequencial_nota_remessa = n.sequencial_nota_saida (+)
   AND c.sequencial_transportadora = tr.sequencial_transportadora (+)
   AND c.sequencial_pedido = p.sequencial_pedido (+)
   AND p.sequencial_romaneio = r.sequencial_romaneio (+)
   AND r.codigo_motorista = f.codigo_funcionario (+)
   AND OV.codigo_empresa = :codigo_empresa
   /*AB Ambas, A Aberta, F Fechada*/
   AND (((:Situacao = 'AB')OR(:Situacao = 'F')) OR ((:Situacao = 'A') AND (ov.data_conclusao_expedicao IS NULL)))
   AND (((:Situacao = 'AB')OR(:Situacao = 'A')) OR ((:Situacao = 'F') AND (ov.data_conclusao_expedicao IS NOT NULL)))
/
select tmp.*,
       0 SELECIONADO
 from (
        select p.codigo_produto,
               p.descricao,
               i.id_ordem_venda,
               i.id_ordem_venda_item
         from duvka_ven.ordem_venda_item i,
              duvka_ven.produto p
        where i.sequencial_produto = p.sequencial_produto
          and i.id_ordem_venda =:id_ordem_venda
      )tmp
/
SELECT * FROM(
SELECT M.ID_MOVIMENTO_CONTRATO_CAMBIO,
       M.ID_CONTRATO_CAMBIO,
       M.ID_INVOICE,
       M.CODIGO_EMPRESA,
       M.DATA_CRIACAO,
       M.USUARIO_CRIACAO,
       NVL(M.DATA_MOVIMENTO, TRUNC(M.DATA_CRIACAO)) DATA_MOVIMENTO,
       M.VALOR,
       M.ADIANTAMENTO,
       M.OBSERVACAO,
       M.DATA_LIQUIDACAO,
       I.NUMERO_INVOICE,
       IND.CIFRA,
       DECODE(C.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE') || ' - ' || C.NUMERO_CONTRATO NUMERO_CONTRATO,
       O.NUMERO_REFERENCIA_FRIGORIFICO ORDEM_VENDA,
       IND.CODIGO_INDICE,
       DECODE(M.TAXA_CONVERSAO, NULL, (SELECT MI.VALOR FROM DUVKA_FIN.MOVIMENTO_INDICE MI WHERE MI.CODIGO_INDICE = IND.CODIGO_INDICE AND MI.DATA = M.DATA_LIQUIDACAO), M.TAXA_CONVERSAO) TAXA_CONVERSAO,
       M.SEQUENCIAL_NOTA_SAIDA,
       NS.NOTA_SAIDA,
       decode(nvl(NS.NOTA_SAIDA,0),0,'','NF: '||NS.NOTA_SAIDA||' Serie: '||NS.SERIE||' Valor: '||TO_CHAR(NS.VALOR_TOTAL, 'fm9G999G999G999D99')) DESC_NOTA_SAIDA
  FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO M,
       DUVKA_VEN.INVOICE I,
       DUVKA_FIN.CONTRATO_CAMBIO C,
       DUVKA_FIN.INDICE IND,
       DUVKA_VEN.ORDEM_VENDA O,
       DUVKA_MAT.NOTA_SAIDA NS
 WHERE M.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, M.CODIGO_EMPRESA, :CODIGO_EMPRESA)
   AND NVL(M.DATA_MOVIMENTO, TRUNC(M.DATA_CRIACAO)) BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND M.ID_INVOICE = I.ID_INVOICE
   AND C.MOEDA = IND.CODIGO_INDICE (+)
   AND M.ID_CONTRATO_CAMBIO = C.ID_CONTRATO_CAMBIO
   AND M.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA(+)
   AND I.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA
  )
/
select * from(
select codigo_empresa,
       uf,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from duvka_fis.empresa
where duvka.permissao_empresa(empresa.codigo_empresa) = 1
)order by razao_social
/
SELECT /*PRG# 7548*/ c.ID_CONTRATO_CAMBIO "Código", DECODE(C.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE')  || ' - ' || C.NUMERO_CONTRATO "Contrato" FROM DUVKA_FIN.Contrato_Cambio c
  where c.codigo_empresa = decode(:codigo_empresa, 0, c.codigo_empresa, :codigo_empresa) and c.ID_CONTRATO_CAMBIO = :ID_CONTRATO_CAMBIO
/
SELECT NS.SEQUENCIAL_NOTA_SAIDA,
       NS.NOTA_SAIDA,
       'NF: '||NS.NOTA_SAIDA||' Serie: '||NS.SERIE||' Valor: '||NS.VALOR_TOTAL DESC_NOTA_SAIDA,
       NS.VALOR_TOTAL,
       C.VALOR_TAXA_CAMBIO
  FROM DUVKA_MAT.NOTA_SAIDA NS,
       DUVKA_VEN.PEDIDO P,
       DUVKA_VEN.CONTAINER C,
       DUVKA_VEN.INVOICE I
 WHERE I.ID_INVOICE = C.ID_INVOICE
   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
   AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND I.ID_INVOICE = :ID_INVOICE
   AND NS.NOTA_SAIDA = :NOTA_SAIDA
/
SELECT I.NUMERO_INVOICE
      ,CASE WHEN :CADASTRO_INVOICE = 1 THEN 1 ELSE ROUND(DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_INVOICE(:ID_MOVIMENTO_CONTRATO_CAMBIO,
            I.ID_INVOICE,
            :DATA,
            :OPERCAO) ,2) END SALDO
  FROM DUVKA_VEN.INVOICE I,
       DUVKA_VEN.ORDEM_VENDA O
 WHERE I.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA
   AND I.ID_INVOICE = :ID_INVOICE
/
SELECt p.utiliza_integracao_osgt ,
       P.OSGT_PERMITE_EDITAR_CONTRATO
  FROM duvka_ven.parametro_exportacao p
 WHERE p.codigo_empresa = :codigo_empresa
/
SELECT DECODE(CC.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE')  || ' - ' || CC.NUMERO_CONTRATO NUMERO_CONTRATO,
       I.CIFRA, I.CODIGO_INDICE
  FROM DUVKA_FIN.CONTRATO_CAMBIO CC,
       DUVKA_FIN.INDICE I
 WHERE I.CODIGO_INDICE (+) = CC.MOEDA
   AND CC.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND CC.ID_CONTRATO_CAMBIO = :ID_CONTRATO_CAMBIO
/
SELECT T.ID_CONTRATO_CAMBIO "Código"
     , T.CONTRATO "Contrato"
     , TO_CHAR(TRUNC(T.SALDO,2),'FM9999999999999990.00') "Saldo"
  FROM (
        SELECT /*PRG# 7549*/ c.ID_CONTRATO_CAMBIO
              ,DECODE(C.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE') || ' - ' || C.NUMERO_CONTRATO CONTRATO
              ,DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_CONTRATO(1, C.ID_CONTRATO_CAMBIO) Saldo
          FROM DUVKA_FIN.Contrato_Cambio c where c.codigo_empresa = 1
       ) T WHERE T.Saldo > 0
/
SELECT /*PRG# 7549*/ c.id_invoice "Código", c.Numero_Invoice "Invoice" FROM DUVKA_VEN.INVOICE c, duvka_ven.Ordem_Venda o
 WHERE c.id_ordem_venda = o.Id_Ordem_Venda
   AND O.CODIGO_EMPRESA = 1
/
select t.id_invoice "Código", Numero_Invoice "Invoice"
  from ( SELECT /*PRG# 7549*/ c.id_invoice, c.Numero_Invoice
           FROM DUVKA_VEN.INVOICE c, DUVKA_VEN.ORDEM_VENDA O
          WHERE O.ID_ORDEM_VENDA = C.ID_ORDEM_VENDA
            AND O.CODIGO_EMPRESA = 1
       ) t
 order by Numero_Invoice
/
SELECT /*PRG #7309*/
       (e.codigo_empresa || ' - ' || e.razao_social) empresa,
       o.codigo_empresa,
       o.id_ordem_venda,
       o.descricao,
       o.numero_referencia_frigorifico,
       o.numero_referencia_cliente,
       o.shipping_marks
  from duvka_ven.ordem_venda o,
       duvka_fis.empresa e
 where o.codigo_empresa = e.codigo_empresa
   and o.id_ordem_venda = :id_ordem_venda
/
SELECT DISTINCT /*PRG #7309*/ *
 FROM(
      SELECT c.id_container, c.numero_container, ns.nota_saida, p.data_emissao, p.sequencial_romaneio, cp.codigo_empresa,  cp.sequencial_pedido, rep.codigo_representante, rep.razao_social razao_social_representante, cl.codigo_cliente, cl.razao_social razao_social_cliente, cp.sequencial_item_pedido, cp.sequencial_produto, pr.codigo_produto, pr.descricao descricao_produto, ip.quantidade, ip.quantidade_expedido, ip.quantidade_peso, ip.tipo_unidade_medida
        FROM duvka_ven.produto pr,
             duvka_ven.item_pedido ip,
             duvka_mat.nota_saida ns,
             duvka_fin.cliente cl,
             duvka_fin.representante rep,
             duvka_ven.pedido p,
             duvka_ven.container_produto cp,
             duvka_ven.container c,
             duvka_ven.invoice i
       WHERE i.id_invoice              = c.id_invoice
         AND c.id_container            = cp.id_container
         AND cp.sequencial_pedido      = p.sequencial_pedido
         AND p.sequencial_pedido       = ip.sequencial_pedido
         AND ip.sequencial_item_pedido = cp.sequencial_item_pedido
         AND p.sequencial_pedido       = ns.sequencial_pedido(+)
         AND ip.sequencial_produto     = pr.sequencial_produto
         AND p.codigo_cliente          = cl.codigo_cliente
         AND p.codigo_representante    = rep.codigo_representante
         AND i.id_invoice              = :ID_INVOICE
      UNION ALL
      SELECT c.id_container, c.numero_container, ns.nota_saida, p.data_emissao, p.sequencial_romaneio, p.codigo_empresa, c.sequencial_pedido, rep.codigo_representante, rep.razao_social razao_social_representante, cl.codigo_cliente, cl.razao_social razao_social_cliente, ip.sequencial_item_pedido, ip.sequencial_produto, pr.codigo_produto, pr.descricao descricao_produto, ip.quantidade, ip.quantidade_expedido, ip.quantidade_peso, ip.tipo_unidade_medida
        FROM duvka_mat.nota_saida ns,
             duvka_fin.cliente cl,
             duvka_fin.representante rep,
             duvka_ven.pedido p,
             duvka_ven.produto pr,
             duvka_ven.item_pedido ip,
             duvka_ven.container c,
             duvka_ven.invoice i
       WHERE i.id_invoice           = c.id_invoice
         AND p.sequencial_pedido    = ns.sequencial_pedido(+)
         AND c.sequencial_pedido    = p.sequencial_pedido
         AND p.sequencial_pedido    = ip.sequencial_pedido
         AND ip.sequencial_produto  = pr.sequencial_produto
         AND p.codigo_cliente       = cl.codigo_cliente
         AND p.codigo_representante = rep.codigo_representante
         AND i.id_invoice           = :ID_INVOICE
     )
ORDER BY data_emissao
/
SELECT /*PRG #7309*/ i.id_situacao_invoice, s.descricao   FROM duvka_ven.invoice i                ,duvka_ven.situacao_invoice s  WHERE i.id_invoice          = :id_invoice              AND i.id_situacao_invoice = s.id_situacao_invoice
/
SELECT /*PRG# 7309*/ F.codigo_fornecedor "Código", F.razao_social "Razão Social" FROM duvka_mat.fornecedor F, duvka_ven.v_entidade e where F.id_entidade = e.id_entidade
/
select /*PROG# 7309*/ codigo_empresa, razao_social from duvka_fis.empresa where duvka.permissao_empresa(empresa.codigo_empresa) = 1 order by razao_social
/
SELECT /*PRG# 7313*/ R.codigo_representante "Código", R.razao_social "Razão Social"  FROM duvka_fin.representante R, duvka_ven.v_entidade e where r.id_entidade = e.id_entidade  ORDER BY razao_social
/
SELECT NVL(:valor_adiantamento,0) valor_adiantamento,
       NVL((:valor_invoice - :valor_adiantamento),0) valor_liquido,
       NVL(((:valor_invoice - :valor_adiantamento) * (:percentual_comissao / 100)),0) valor_comissao,
       NVL((
            (:valor_invoice - :valor_adiantamento) -
            ((:valor_invoice - :valor_adiantamento) * (:percentual_comissao / 100))
           ),0) valor_total,
       NVL((
            (:valor_invoice - :valor_adiantamento) -
            ((:valor_invoice - :valor_adiantamento) * (:percentual_comissao / 100)) -
            (:valor_aplicacao)
          ),0) valor_saldo
  FROM DUAL
/
SELECT T.ID_MOVIMENTO_CONTRATO_CAMBIO
      ,T.ID_CONTRATO_CAMBIO
      ,T.ID_INVOICE
      ,T.CODIGO_EMPRESA
      ,T.DATA_CRIACAO
      ,T.USUARIO_CRIACAO
      ,T.VALOR
      ,T.ADIANTAMENTO
      ,T.OBSERVACAO
      ,T.DATA_LIQUIDACAO
      ,NVL(T.DATA_MOVIMENTO, TRUNC(T.DATA_CRIACAO)) DATA_MOVIMENTO
      ,C.NUMERO_CONTRATO
      ,B.CODIGO_BANCO
      ,B.NOME NOME_BANCO
      ,MIN(NVL(T.DATA_MOVIMENTO, TRUNC(T.DATA_CRIACAO))) OVER() MENOR_DATA_MOVIMENTO
      ,MAX(NVL(T.DATA_MOVIMENTO, TRUNC(T.DATA_CRIACAO))) OVER() MAIOR_DATA_MOVIMENTO
  FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO T
      ,DUVKA_FIN.BANCO                     B
      ,DUVKA_FIN.CONTRATO_CAMBIO           C
 WHERE B.CODIGO_BANCO = C.CODIGO_BANCO
   AND C.ID_CONTRATO_CAMBIO = T.ID_CONTRATO_CAMBIO
   AND T.ADIANTAMENTO = 1
   AND T.ID_INVOICE = :ID_INVOICE
/
SELECT /*PRG# 7309*/ codigo_banco "Código", nome "Nome" FROM duvka_fin.banco
/
select /*PRG# 7309*/ C.id_contrato_cambio, C.valor_cambio, B.nome nome_banco 
 from duvka_fin.contrato_cambio C, duvka_fin.banco B 
where B.codigo_banco    = C.codigo_banco 
  and C.numero_contrato = :numero_contrato 
  and C.codigo_banco  = :codigo_banco
/
select /*PRG# 7309*/ C.id_contrato_cambio, C.valor_cambio, B.nome nome_banco 
 from duvka_fin.contrato_cambio C, duvka_fin.banco B 
where B.codigo_banco    = C.codigo_banco 
  and C.numero_contrato = :numero_contrato 
  and c.codigo_empresa in (SELECT codigo_empresa  
                             FROM duvka_fis.empresa  
                            WHERE codigo_empresa = :codigo_empresa 
                            UNION 
                           SELECT codigo_empresa_filial 
                             FROM duvka_fis.filial 
                            WHERE codigo_empresa IN (SELECT codigo_empresa 
                                                       FROM duvka_fis.filial 
                                                      WHERE codigo_empresa_filial = :codigo_empresa ))
/
SELECT /*PRG# 7309*/ id_contrato_cambio FROM duvka_fin.contrato_cambio 
 WHERE codigo_banco    = :codigo_banco 
   AND numero_contrato = :numero_contrato 
   and codigo_empresa in ( SELECT codigo_empresa  
                             FROM duvka_fis.empresa  
                            WHERE codigo_empresa = :codigo_empresa 
                            UNION 
                           SELECT codigo_empresa  
                             FROM duvka_fis.filial  
                            WHERE codigo_empresa_filial = :codigo_empresa 
                            UNION 
                           SELECT codigo_empresa_filial 
                             FROM duvka_fis.filial 
                            WHERE codigo_empresa IN (SELECT codigo_empresa 
                                                       FROM duvka_fis.filial 
                                                      WHERE codigo_empresa_filial = :codigo_empresa ))
/
select /*PRG# 7309*/ C.id_contrato_cambio, C.valor_cambio 
 from duvka_fin.contrato_cambio C 
where C.numero_contrato = :numero_contrato 
  and C.codigo_banco    = :codigo_banco 
  and c.codigo_empresa in (SELECT codigo_empresa  
                             FROM duvka_fis.empresa  
                            WHERE codigo_empresa = :codigo_empresa 
                            UNION 
                           SELECT codigo_empresa  
                             FROM duvka_fis.filial  
                            WHERE codigo_empresa_filial = :codigo_empresa 
                            UNION 
                           SELECT codigo_empresa_filial 
                             FROM duvka_fis.filial 
                            WHERE codigo_empresa IN (SELECT codigo_empresa 
                                                       FROM duvka_fis.filial 
                                                      WHERE codigo_empresa_filial = :codigo_empresa ))
/
SELECT * FROM(
 SELECT /*PRG #7309*/ n.*,
        cc.codigo_conta_contabil || ' - ' || cc.descricao conta_contabil ,
        e.RAZAO_SOCIAL ,
        cc.conta,
        cc.descricao  descricao_conta_contabil
   FROM duvka_ven.INVOICE_DESPESA_PREVISAO n,
        duvka_fis.conta_contabil cc,
        duvka_fis.empresa e
  WHERE n.codigo_conta_contabil    = cc.codigo_conta_contabil
    and n.codigo_empresa           = e.codigo_empresa
    AND n.Id_Invoice               = :id_invoice
)
ORDER BY codigo_conta_contabil
/
SELECT * FROM(
 SELECT /*PRG #7309*/ ne.codigo_empresa,
        ne.nota_entrada,
        ne.sequencial_nota_entrada ,
        ne.data_entrada,
        f.razao_social,        
        NVL(DUVKA_VEN.PKG_INVOICE.RATEIO_DESPESAS_INVOICE(N.ID_INVOICE,CC.CODIGO_CONTA_CONTABIL,NE.SEQUENCIAL_NOTA_ENTRADA),0) VALOR,
        cc.codigo_conta_contabil || ' - ' || cc.descricao conta_contabil ,
        cc.codigo_conta_contabil
   FROM duvka_mat.nota_entrada_invoice n,
        duvka_mat.nota_entrada ne,
        duvka_mat.fornecedor f,        
        duvka_mat.nota_entrada_custo nec,
        duvka_fis.conta_contabil cc
  WHERE n.sequencial_nota_entrada    = ne.sequencial_nota_entrada
    AND ne.codigo_fornecedor         = f.codigo_fornecedor
    AND nec.sequencial_nota_entrada  = ne.sequencial_nota_entrada
    AND nec.codigo_conta_contabil    = cc.codigo_conta_contabil 
    AND n.Id_Invoice                 = :id_invoice
)
ORDER BY codigo_conta_contabil
/
SELECT codigo_conta_contabil, descricao 
  FROM duvka_fis.conta_contabil         
 WHERE conta          = :conta          
   AND ativa          = 1 
   AND (     (codigo_empresa = :codigo_empresa)                               
          OR (codigo_empresa IN (SELECT e.codigo_empresa                      
                                   FROM duvka_fis.filial e                    
                                  WHERE e.codigo_empresa_filial = :codigo_empresa))  
       )
   AND duvka_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0
/
SELECT /*PROG# 7309*/ * FROM(
SELECT i.*
  FROM duvka_ven.invoice_envio_banco i
 WHERE i.Id_Invoice = :Id_Invoice
  )
/
SELECT /*PRG #7309*/ ovh.*,
       s.descricao descricao_situacao
  FROM duvka_ven.ordem_venda_historico ovh
      ,duvka_ven.situacao_invoice s
 WHERE ovh.id_situacao_invoice = s.id_situacao_invoice(+)
   AND ovh.id_invoice          = :id_invoice
 ORDER BY ovh."DATA"
/
SELECT PI.ID_PROFORMA_INVOICE,
       P.NUMERO_PROFORMA,
       P.DATA_EMISSAO
  FROM DUVKA_VEN.PROFORMA P,
       DUVKA_VEN.PROFORMA_INVOICE PI
 WHERE P.ID_PROFORMA = PI.ID_PROFORMA
   AND PI.ID_INVOICE = :ID_INVOICE
/
SELECT /*PRG #8120*/ s.id_situacao_invoice "Código", s.descricao "Descrição" FROM duvka_ven.situacao_invoice s
/
SELECT /*PROG# 7313*/ D.*,
       I.numero_invoice,
       T.numero_titulo,
       (D.valor * D.valor_taxa_cambio) valor_moeda_nacional
  FROM duvka_ven.invoice I,
       duvka_fin.titulo_receber T,
       duvka_ven.ordem_venda_desconto D
 WHERE I.id_invoice                = D.id_invoice
   AND T.sequencial_titulo_receber = D.sequencial_titulo_receber
   AND D.id_ordem_venda            = :id_ordem_venda
/
SELECT  /*PRG# 7312*/  C.*,
       DECODE(C.TIPO,'SA','Sanitário') DESCRICAO_TIPO
  FROM DUVKA_VEN.CONTAINER_CERTIFICADO C
 WHERE C.ID_CONTAINER = :ID_CONTAINER
/
select *
  from duvka_ven.container_shiping
 where id_container = :id_container
/
select /*prg #7312*/ e.*,
       n.especie,
       n.serie,
       n.nota_entrada,
       n.data_entrada,
       decode(f.cgc, null, n.codigo_cliente, n.codigo_fornecedor) codigo_cliente_fornecedor,
       decode(f.cgc, null, c.razao_social, f.razao_social)        nome_cliente_fornecedor
  from duvka_ven.container_export_indireta e,
       duvka_mat.nota_entrada n,
       duvka_mat.fornecedor f,
       duvka_fin.cliente c
 where e.sequencial_nota_entrada = n.sequencial_nota_entrada
   and n.codigo_fornecedor       = f.codigo_fornecedor(+)
   and n.codigo_cliente          = c.codigo_cliente   (+)
   and e.id_container            = :id_container
/
SELECT /*PRG #7312*/ c.titulo_pagar_frete,
       t.numero_titulo,
       t.data_vencimento
  FROM duvka_ven.container c,
       duvka_fin.titulo_pagar t
 WHERE c.Id_Container = :id_container
   AND c.titulo_pagar_frete = t.sequencial_titulo_pagar
/
SELECT /*PRG #7312*/ c.sequencial_pedido,
       p.situacao
  FROM duvka_ven.container c,
       duvka_ven.pedido p
 WHERE c.sequencial_pedido = p.sequencial_pedido
   AND c.id_container = :id_container
/
SELECT 'L' codigo ,
            'Local' descricao
  FROM DUAL
union all
SELECT 'A' codigo ,
            'Armazem' descricao
  FROM DUAL
/
SELECT /*PROG #7313*/ i.codigo_empresa_faturamento FROM duvka_ven.invoice i, duvka_ven.container c WHERE c.id_invoice = i.id_invoice AND c.id_container = :id_container
/
Select /*PRG #7312*/ DISTINCT cp.sequencia_embarque FROM duvka_ven.container_produto cp WHERE cp.id_container = :id_container AND cp.codigo_empresa = :codigo_empresa
/
select /*PRG# 7313*/ 1
  from duvka_ven.ordem_venda_item
 where id_ordem_venda     = :id_ordem_venda
   and sequencial_produto = :sequencial_produto
/
Select /*PRG# 7313*/ permite_carregar_producao_dia from duvka_ven.produto
 Where sequencial_produto = :sequencial_produto
/
SELECT /*PRG# 7313*/ (e.codigo_empresa || ' - ' || e.razao_social) empresa
  FROM duvka_ven.container_produto cp, duvka_fis.empresa e
 WHERE cp.codigo_empresa = e.codigo_empresa
   AND cp.id_container = :id_Container
   AND cp.codigo_empresa <> :codigo_empresa
   AND cp.sequencia_embarque = :sequencia_embarque
/
select /*PRG #8209*/ oi.sequencial_produto, oi.tipo_unidade, oi.valor_unitario, oi.valor_unitario_fob, oi.valor_frete
 , ( select descricao
       from duvka_ven.produto_pcp pcp
      where p.sequencial_produto = pcp.sequencial_produto
        and pcp.id_idioma = :id_idioma ) descricao_produto_idioma
  from duvka_ven.ordem_venda_item oi, duvka_ven.produto p
 where p.sequencial_produto = oi.sequencial_produto
   and oi.id_ordem_venda    = :id_ordem_venda
   and p.codigo_produto     = :codigo_produto
/
SELECT /*PRG #8209*/ 1
  FROM duvka_ven.ordem_venda_item oi,
       duvka_ven.produto p
 WHERE p.sequencial_produto  = oi.sequencial_produto
   AND oi.id_ordem_venda     = :id_ordem_venda
   AND p.codigo_produto      = :codigo_produto
   AND oi.campo          = :campo
/
SELECT *
 FROM(
      SELECT C.*
        FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER C
       WHERE C.ID_CONTAINER_PRODUTO       = :ID_CONTAINER_PRODUTO
      )
/
SELECT /*PROG# 7537*/ SUM(C.QUANTIDADE) QUANTIDADE
  FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER C
 WHERE C.ID_CONTAINER_PRODUTO      = :ID_CONTAINER_PRODUTO
   AND C.ID_CRITERIO_EXP_CONTAINER <> :ID_CRITERIO_EXP_CONTAINER
/
select id_invoice from duvka_ven.invoice
 where numero_invoice = :numero_invoice
/
SELECT /*PROG# 7521*/ I.ID_INVOICE,
      I.NUMERO_INVOICE,
      DECODE(COUNT(L.ID_INVOICE),0,1,0) ENVIAR
 FROM DUVKA_VEN.INVOICE I,
      DUVKA_VEN.LOG_IMPRESSAO_DOC_INVOICE L
WHERE I.ID_ORDEM_VENDA = :ID_ORDEM_VENDA
  AND I.ID_INVOICE = L.ID_INVOICE (+)
  GROUP BY I.ID_INVOICE,
           I.NUMERO_INVOICE
/
SELECT /*PROG# 7521*/ q.comando_sql,
       m.nome_arquivo,
       m.modelo,
       m.descricao
  FROM duvka.Modelo_Documento_Query q,
       duvka.Modelo_Documento m
 WHERE q.Id_Modelo_Documento = m.Id_Modelo_Documento
   AND q.id_modelo_documento = :id_modelo_documento
/
SELECT  /*PROG# 7521*/ M.* FROM DUVKA.MODELO_DOCUMENTO M
WHERE M.DESCRICAO = :NOME
/
SELECT * FROM(
SELECT  /*PROG# 7521*/Q.ID_MODELO_DOCUMENTO_QUERY,
       Q.NOME,
       Q.COMANDO_SQL,
       QM.NOME MASTER_NAME,
       NVL(Q.ID_QUERY_MASTER,0) ID_QUERY_MASTER
  FROM DUVKA.MODELO_DOCUMENTO_QUERY Q,
       DUVKA.MODELO_DOCUMENTO_QUERY QM
 WHERE Q.ID_MODELO_DOCUMENTO =  :ID_MODELO_DOCUMENTO
   AND QM.ID_MODELO_DOCUMENTO_QUERY(+) = Q.ID_QUERY_MASTER
   AND Q.PESQUISA = 0
) ORDER BY ID_QUERY_MASTER
/
SELECT /*PRG# 7491*/ M.*
   FROM DUVKA.MODELO_DOCUMENTO_PARAMETRO M
WHERE M.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO
/
SELECT  /*PROG# 7463*/ codigo_produto "Código", descricao "Descrição" FROM duvka_ven.produto
/
SELECT  /*PROG# 7463*/  DISTINCT I.NOME
  FROM DUVKA_VEN.ORDEM_VENDA_ITEM I
 WHERE I.ID_ORDEM_VENDA = :ID_ORDEM_VENDA
/
SELECT PL.*,
       PR.CODIGO_PRODUTO,
       PR.DESCRICAO DESC_PRODUTO,
       FT.CODIGO_FICHA_TECNICA,
       FT.DESCRICAO DESC_FICHA_TECNICA,
       NVL(PL.NOME_ARQUIVO_ETIQUETA, '<nenhum>') ARQUIVO,
       IE.DESCRICAO DESC_IMAGEM_ETIQUETA,
       LT.DESCRICAO DESCRICAO_LAYOUT_TESTEIRA,
       LI.DESCRICAO DESCRICAO_LAYOUT_INTERNA
  FROM DUVKA_VEN.PRODUTO_TEMPLATE_EXPORTACAO PL,
       DUVKA_VEN.PRODUTO PR,
       DUVKA_PCP.FICHA_TECNICA FT,
       DUVKA_VEN.LAYOUT_EXP LT,
       DUVKA_VEN.LAYOUT_EXP LI,
       DUVKA_VEN.IMAGEM_ETIQUETA IE
 WHERE PL.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
   AND PL.ID_FICHA_TECNICA   = FT.ID_FICHA_TECNICA(+)
   AND PL.LAYOUT_TESTEIRA    = LT.ID_LAYOUT_EXP(+)
   AND PL.LAYOUT_INTERNA     = LI.ID_LAYOUT_EXP(+)
   AND PL.ID_IMAGEM_ETIQUETA = IE.ID_IMAGEM_ETIQUETA(+)
   AND PR.CODIGO_PRODUTO     = :CODIGO_PRODUTO
/
SELECT /*PROG# 7463*/ I.ARQUIVO_IMAGEM_JPG, I.DESCRICAO_ARQUIVO_IMAGEM_JPG
  FROM DUVKA_VEN.IMAGEM_ETIQUETA I
 WHERE I.ID_IMAGEM_ETIQUETA = :ID_IMAGEM_ETIQUETA
/
SELECT /*PROG# 7463*/ OI.NOME_ARQUIVO_ETIQUETA, oi.arquivo_etiqueta
  FROM duvka_ven.ordem_venda_item OI
 WHERE Oi.Id_Ordem_Venda_Item = :Id_Ordem_Venda_Item
/
SELECT TMP.*
       ,(SELECT MAX(F.NOME)
           FROM DUVKA_RH.FUNCIONARIO F,
                DUVKA_MAT.HISTORICO_BLOQUEIO_MATERIAL HBM
          WHERE UPPER(F.USERNAME) =  UPPER(HBM.USUARIO_APROVACAO)
            AND HBM.ID_HISTORICO_BLOQUEIO_MATERIAL = TMP.ID_HISTORICO_BLOQUEIO_MATERIAL
            AND HBM.SITUACAO_APROVACAO = 'A'
            AND HBM.TIPO = 'D') NOME_USUARIO_APROVA
  FROM (
SELECT P.CODIGO_PRODUTO
      ,P.SEQUENCIAL_PRODUTO
      ,P.SIF
      ,P.REGISTRO_ROTULO
      ,P.DESCRICAO
      ,P.DESCRICAO_MINISTERIO
      ,P.QUANTIDADE_MINIMA_PECAS || ' à ' || P.QUANTIDADE_MAXIMA_PECAS || ' pças' QTDE_PECAS_CAIXA
      ,P.QUANTIDADE_MINIMA_PECAS
      ,P.QUANTIDADE_MAXIMA_PECAS
      ,P.PESO_PECA_MINIMO || ' kg à ' || P.PESO_PECA_MAXIMO || ' kg' CLASSIFICACAO_PESO_PECA
      ,P.LIMITE_PESO_MINIMO
      ,P.LIMITE_PESO_MAXIMO
      ,P.DIAS_VALIDADE
      ,P.ID_FICHA_TECNICA
      ,P.PESO_BRUTO
      ,P.PESO_BRUTO || ' kg' PESO_MEDIO_CAIXA
      ,'N/A' CONTRA_MARCA_CLIENTE
      ,'N/A' INFORMACOES_ADICIONAIS
      ,P.TIPO_EMBALAGEM_PRIMARIA
      ,P.CARACTERISTICA_PRODUTO
      ,P.DESCRITIVO_EMBALAGEM_PRIMARIA
      ,P.OBS_ADIC_EMBALAGEM_PRIMARIA
      ,P.DESCRITIVO_EMB_SECUNDARIA
      ,P.OBS_ADIC_EMB_SECUNDARIA
      ,P.INF_ADICIONAIS_FICHA
      ,P.TEMPERATURA_CONSERVACAO
      ,(SELECT EAN.CODIGO_EAN
          FROM DUVKA_VEN.PRODUTO_EAN EAN
         WHERE EAN.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND EAN.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND EAN.PADRAO = '13'
           AND ROWNUM = 1) GTIM_13
      ,(SELECT EAN.CODIGO_EAN
          FROM DUVKA_VEN.PRODUTO_EAN EAN
         WHERE EAN.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND EAN.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND EAN.PADRAO = '14'
           AND ROWNUM = 1) GTIM_14
      ,TRUNC(SYSDATE) DATA_EMISSAO
      ,TO_CHAR(NVL((SELECT MAX(RFT.NUMERO_REVISAO) FROM DUVKA_PCP.REVISAO_FICHA_TECNICA RFT WHERE RFT.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), 0), '000') NUMERO_REVISAO
      ,NVL(NVL((SELECT MAX(RFT.DATA_REVISAO) FROM DUVKA_PCP.REVISAO_FICHA_TECNICA RFT WHERE RFT.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), P.DATA_CRIACAO), P.DATA_ALTERACAO) DATA_REVISAO
      ,(SELECT MAX(F.NOME) FROM DUVKA_RH.FUNCIONARIO F WHERE UPPER(F.USERNAME) =  UPPER(P.USUARIO_CRIACAO)) NOME_USUARIO_PD
      ,(SELECT MAX(HB.ID_HISTORICO_BLOQUEIO_MATERIAL)
            FROM DUVKA_MAT.HISTORICO_BLOQUEIO_MATERIAL HB
          WHERE HB.CODIGO_MATERIAL = P.CODIGO_MATERIAL
            AND HB.DATA = (SELECT MAX(HB2.DATA)
                            FROM DUVKA_MAT.HISTORICO_BLOQUEIO_MATERIAL HB2
                           WHERE HB2.CODIGO_MATERIAL = HB.CODIGO_MATERIAL)) ID_HISTORICO_BLOQUEIO_MATERIAL
  FROM DUVKA_VEN.PRODUTO P
 WHERE P.SEQUENCIAL_PRODUTO IN ( SELECT C.NUMERO
                                   FROM DUVKA.CLAUSULA_IN C
                                  WHERE C.CHAVE = 1
                                 UNION ALL
                                 SELECT  :SEQUENCIAL_PRODUTO
                                   FROM DUAL )) TMP
 ORDER BY TMP.CODIGO_PRODUTO
/
SELECT *
  FROM (SELECT InitCap('Descrição ' || I.DESCRICAO) NOME_COLUNA
              ,P.DESCRICAO_MINISTERIO
          FROM DUVKA_VEN.PRODUTO_PCP P
              ,DUVKA_PCP.IDIOMA      I
         WHERE P.ID_IDIOMA = I.ID_IDIOMA
           AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
           )
/
SELECT PP.DESCRICAO,
       PP.REFERENCIA
  FROM DUVKA_PCP.PADRAO_PRODUTO PP
 WHERE PP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND PP.TIPO_PADRAO = 'Q'
   ORDER BY PP.ID_PADRAO_PRODUTO ASC
/
SELECT IFT.ARQUIVO
      ,IFT.DESCRICAO
      ,IFT.NOME_ARQUIVO
  FROM DUVKA_PCP.IMAGENS_FICHA_TECNICA IFT
 WHERE IFT.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND IFT.TIPO_IMAGEM = 'PR'
/
SELECT M.CODIGO_MATERIAL, M.NOME
  FROM (SELECT FTI.*
          FROM DUVKA_PCP.FICHA_TECNICA_ITEM FTI
         CONNECT BY PRIOR FTI.ID_FICHA_TECNICA_COMPONENTE = FTI.ID_FICHA_TECNICA
         START WITH FTI.ID_FICHA_TECNICA = :ID_FICHA_TECNICA
        ) TMP, DUVKA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL = TMP.CODIGO_MATERIAL
   AND TMP.ESPECIE = 'E'
   AND TMP.TIPO_EMBALAGEM = 'P'
/
SELECT TMP.*
  FROM (SELECT '000' NUMERO_REVISAO
              ,'INCLUSÃO' DESCRITIVO
          FROM DUAL
        UNION ALL
        SELECT TO_CHAR(RFT.NUMERO_REVISAO, 'fm000') NUMERO_REVISAO
              ,REPLACE(REPLACE(TO_CHAR(WM_CONCAT(RFT.DESCRITIVO)), ',', ';'), ';;', ';') DESCRITIVO
          FROM DUVKA_PCP.REVISAO_FICHA_TECNICA RFT
         WHERE RFT.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
           AND RFT.NUMERO_REVISAO IS NOT NULL
         GROUP BY RFT.NUMERO_REVISAO ) TMP
 ORDER BY TO_NUMBER(TMP.NUMERO_REVISAO) ASC
/
SELECT V.SEQUENCIAL_PRODUTO
      ,V.CODIGO_PRODUTO || ' - ' || V.DESCRICAO PRODUTO
      ,V.CODIGO_CLASSIFICACAO_FISCAL || ' - ' || V.DESCRICAO_CLASSIFICACAO CLASSIFICACAO_FISCAL
      ,V.CODIGO_NCM NCM
      ,V.CODIGO_GRUPO_ICMS || ' - ' || V.DESCRICAO_GRUPO_ICMS GRUPO_ICMS
      ,V.DESTACA_IPI_BASE_CALCULO_ICMS
      ,V.SUBSTITUICAO_PIS_COFINS
      ,V.DESCONTA_DIFERENCA_ICMS
      ,V.SUBSTITUICAO_RETENCAO
      ,V.PAPEL_IMUNE
      ,V.NUMERO_RECOPI
      ,V.DESCRICAO_FATURAMENTO
      ,V.DESCRICAO_MINISTERIO
      ,V.TIPO_FRETE
      ,DECODE(V.TIPO_PECA, 1, 'Traseiro', 2, 'PA', 3, 'Dianteiro', 4, 'TR+PA', 5, 'Corte Menor', 6, 'DI+TR+PA') TIPO_PECA
      ,V.NBM
      ,V.CODIGO_INAC
      ,V.HAM
      ,V.CREDITO_PRESUMIDO
      ,V.COMESTIVEL
      ,V.UTILIZA_PAGAMENTO_ICMS
      ,V.PRINCIPAL
      ,V.CODIGO_TIPO_EFD || ' - ' || V.DESC_TIPO_EFD TIPO_EFD
      ,V.CODIGO_GENERO || ' - ' || V.DESC_GENERO GENERO_EFD
      ,V.CODIGO_CLASSIFICACAO || ' - ' || V.DESC_CLASSIFICACAO CLASSIFICACAO_EFD
      ,V.CODIGO_EX_IPI
      ,V.CODIGO_LST
      ,V.ALIQUOTA_ICMS_INTERNO
      ,V.CODIGO_PRODUTO_ANP
      ,V.DESCRICAO_PRODUTO_ANP
      ,V.ANP_PERCENTUAL_MIXGN
  FROM DUVKA_VEN.V_PRODUTO V
 WHERE V.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
/
SELECT LPF.*
  FROM DUVKA_VEN.LOG_PRODUTO_FISCAL LPF
 WHERE LPF.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND NVL(LPF.SITUACAO_APROVACAO, 'A') = 'P'
/
SELECT /*PRG# 8212*/ * FROM(
 SELECT O.*,
        B.NOME NOME_BANCO
   FROM DUVKA_VEN.ORDEM_VENDA_OBS_BANCO O,
        DUVKA_FIN.BANCO B
  WHERE O.CODIGO_BANCO = B.CODIGO_BANCO
)
/
select * from duvka.duvka_session where name like '*BDE*%' order by n_value
/
select RAZAO_SOCIAL NOME from DUVKA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
/
SELECT LOGOTIPO FROM DUVKA_FIS.EMPRESA
/
select DUVKA.PKG_DUVKA.Get_Empresa EMPRESA from dual
/
select duvka.pkg_erro.mensagem_erro(:1) mensagem from dual
/
SELECT NVL(duvka.pkg_duvka.get_NO_INSERT,0) NO_INSERT, NVL(duvka.pkg_duvka.get_NO_UPDATE,0) NO_UPDATE, NVL(duvka.pkg_duvka.get_NO_DELETE,0) NO_DELETE from DUAL
/
SELECT SYSDATE "Data" FROM DUAL
/
 select ativa 
   from duvka_ven.entidade 
  where id_entidade = :id_entidade
/
SELECT r.razao_social, r.id_tipo_comissao FROM duvka_fin.tipo_comissao t ,duvka_fin.representante r WHERE r.id_tipo_comissao = t.id_tipo_comissao(+) AND r.codigo_representante = :codigo_representante
/
SELECT 1 from duvka_pcp.item_tabela_pcp itp WHERE itp.id_ordem_venda = :id_ordem_venda
/
Select Razao_Social
  from duvka_fis.empresa
/
select /*PROG# 7314*/  I.cifra from duvka.config_duvka C, duvka_fin.indice I
 where I.codigo_indice = C.moeda_nacional
/
select mascara_referencia_frigorifico, 
       DECODE(mascara_contrato_cambio,null,'',mascara_contrato_cambio||';0') MASCARA_CONTRATO_CAMBIO 
  from duvka_ven.parametro_exportacao 
 where codigo_empresa = :codigo_empresa
/
SELECT COUNT(1) QTD_EMPRESA FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO
 WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA
/
SELECT count(1) QTD_ETQ FROM DUVKA_PCP.LOTE_ENTRADA L WHERE L.ID_ORDEM_VENDA = :ID_ORDEM_VENDA
/
select habilitado_ue from duvka_pec.parametros t 
 where codigo_empresa = :codigo_empresa
/
select nvl(OBRIGA_COMPRADOR_ORDEM_VENDA,0) OBRIGA_COMPRADOR_ORDEM_VENDA from DUVKA_VEN.PARAMETRO_EXPORTACAO t 
 where codigo_empresa = :codigo_empresa
/
SELECT DUVKA_FIN.VALOR_INDICE(:INDICE, :DATA_LIQUIDACAO) VALOR FROM DUAL
/
SELECT PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO FROM DUVKA_VEN.PRODUTO PR WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
/
select /*PRG# 7313*/ nvl(duvka_fin.valor_indice(:codigo_indice, trunc(sysdate)),0) valor_taxa, trunc(sysdate) data_atual from dual
/
SELECT /*PROG# 7313*/ COUNT(1) QUANTIDADE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = :ID_CONTAINER
/
 SELECT /*PRG# 7313*/ 1 
   FROM DUVKA_VEN.IMAGEM_ETIQUETA 
  WHERE ID_IMAGEM_ETIQUETA = :ID_IMAGEM_ETIQUETA 
    AND TIPO = 'PR'
/
select /*PRG# 7313*/ tipo, id_ficha_tecnica from duvka_pcp.ficha_tecnica
/
SELECT 1 /*PRG #7313*/   FROM duvka_ven.item_distribuicao_producao i   WHERE i.codigo_empresa = :codigo_empresa     AND i.id_ordem_venda = :id_ordem_venda
/
select /*PRG# 6312*/ imprime_empresa from duvka_pcp.parametro_numero_etiqueta 
 where codigo_empresa = :codigo_empresa
/
select o.id_ordem_venda "Código", o.descricao "Descrição" from duvka_ven.ordem_venda o
 where o.codigo_empresa = 1
   and o.id_ordem_venda <> 2
 order by o.id_ordem_venda desc
/
SELECT NS.NOTA_SAIDA "Número",
       NS.SERIE "Série",
       NS.VALOR_TOTAL "Valor Nota",
       C.VALOR_TAXA_CAMBIO "Valor Taxa Cambio"
  FROM DUVKA_MAT.NOTA_SAIDA NS,
       DUVKA_VEN.PEDIDO P,
       DUVKA_VEN.CONTAINER C,
       DUVKA_VEN.INVOICE I
 WHERE I.ID_INVOICE = C.ID_INVOICE
   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
   AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND I.ID_INVOICE = 1
/
SELECT /*PRG# 7309*/ c.numero_contrato "Número", DECODE(C.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE') "Operação"
  FROM DUVKA_FIN.Contrato_Cambio C
 where c.codigo_empresa in (SELECT codigo_empresa FROM duvka_fis.empresa WHERE codigo_empresa = 1
                             UNION
                            SELECT codigo_empresa FROM duvka_fis.filial WHERE codigo_empresa_filial = 1
                             UNION
                            SELECT codigo_empresa_filial FROM duvka_fis.filial
                             WHERE codigo_empresa IN (SELECT codigo_empresa FROM duvka_fis.filial
                                                       WHERE codigo_empresa_filial = 1))
   AND C.codigo_banco = 1
/
SELECT Conta "Conta", Classificacao "Classificação", Descricao "Descrição"   FROM duvka_fis.conta_contabil  WHERE Ativa          = 1    AND (     (codigo_empresa = 1)
          OR (codigo_empresa IN (SELECT e.codigo_empresa                      
                                   FROM duvka_fis.filial e                    
                                  WHERE e.codigo_empresa_filial = 1))  
       )
   AND duvka_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 
 ORDER BY Classificacao
/
SELECT /*PROG# 7309*/ P.NUMERO_PROFORMA "Número Proforma", P.DATA_EMISSAO "Data Emissão"
  FROM DUVKA_VEN.PROFORMA P,        DUVKA_VEN.ORDEM_VENDA_PROFORMA OP
 WHERE P.ID_PROFORMA = OP.ID_PROFORMA
   AND NOT EXISTS (SELECT 1
                     FROM duvka_ven.proforma_invoice pi
                    WHERE p.id_proforma     = pi.id_proforma
                      AND pi.id_invoice = 1)
   AND OP.ID_ORDEM_VENDA = 1
/
SELECT numero_invoice "Invoice", numero_reserva "Reserva", nome_navio "Navio", numero_bl "No. BL" FROM duvka_ven.invoice WHERE id_ordem_venda = 1
/
SELECT T.numero_titulo "Número", T.data_emissao "Emissão", T.data_vencimento "Vencimento", T.valor "Valor"
  FROM duvka_fin.titulo_receber T, duvka_fin.relacionamento_titulo_receber R, duvka_ven.container C, duvka_ven.invoice I
 WHERE T.sequencial_titulo_receber = R.sequencial_titulo_receber
   AND R.sequencial_pedido         = C.sequencial_pedido
   AND C.id_invoice                = I.id_invoice
   AND I.id_ordem_venda            = 1
   AND I.numero_invoice            = 1
/
SELECT /*PRG# 7522*/ EMP.CODIGO_EMPRESA,
       EMP.SMTP HOST_SMTP,
       EMP.PORTA PORTA_SMTP,
       EMP.POSSUI_CONEXAO_SEGURA_SSL,
       EMP.E_MAIL,
       EMP.SMTP HOST_POP3,
       EMP.POP3 PORTA_POP3,
       EMP.UTILIZA_AUTENTICACAO_SERVIDOR,
       EN.SENHA_AUTENTICACAO_MAIL SENHA_AUTENTICACAO,
       EN.GRAVAR_SENHA_AUTENTICACAO_MAIL GRAVAR_SENHA_AUTENTICACAO,
       EMP.FONE FONE_EMPRESA,
       EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       EMP.ENDERECO||' '||EMP.NUMERO ENDERECO_EMPRESA,
       EN.ID_ENTIDADE,
       EN.NOME NOME_FUNCIONARIO,
       EN.E_MAIL E_MAIL_FUNCIONARIO,
       EMP.E_MAIL
     FROM DUVKA_FIS.EMPRESA EMP,
          DUVKA_VEN.ENTIDADE EN,
          DUVKA_RH.FUNCIONARIO FU
     WHERE EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA
      AND EN.ID_ENTIDADE     = FU.ID_ENTIDADE
      AND FU.USERNAME        = USER
/
select /*PRG# 7312*/ t.id_armazem_exportacao "Código", t.Nome "Armazem Exportação" from duvka_ven.armazem_exportacao t
/
SELECT /*PRG# 7312*/ t.sequencial_transportadora "Transportadora", t.razao_social "Razão Social" FROM duvka_ven.transportadora t, duvka_ven.v_entidade e where t.id_entidade = e.id_entidade
/
SELECT /*PRG# 7312*/ f.codigo_fornecedor "Fornecedor", f.razao_social "Razão Social" FROM duvka_mat.fornecedor f, duvka_ven.v_entidade e where f.id_entidade = e.id_entidade
/
SELECT /*PRG #8209*/ codigo_empresa "Código", razao_social "Razão Social" FROM duvka_fis.Empresa E
/
SELECT /*PRG #8209*/ codigo_produto "Código", descricao "Descrição" FROM duvka_ven.produto P WHERE EXISTS (select 1 from duvka_ven.ordem_venda_item OI where OI.sequencial_produto = P.sequencial_produto and OI.id_ordem_venda = 1 )
/
SELECT /*PRG #8209*/ oi.valor_unitario "Valor Unitário", p.codigo_produto "Código", p.descricao "Descrição" FROM duvka_ven.ordem_venda_item oi ,duvka_ven.produto p WHERE oi.sequencial_produto = p.sequencial_produto AND oi.sequencial_produto = 1 AND oi.id_ordem_venda = 1
/
SELECT V.*, 0 SELECIONADO,
       V.CODIGO_EMPRESA || ' - ' || V.RAZAO_SOCIAL_EMPRESA DESCRICAO_EMPRESA,
       '(' || V.CIFRA || ') ' || V.DESCRICAO_MOEDA DESCRICAO_MOEDA_CIFRA
  FROM DUVKA_MAT.V_ORDEM_COMPRA_DIRETA V
 WHERE ((V.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)
        AND V.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
        AND :ORIGEM = 'C')
    OR (:ORIGEM = 'O'
        AND (V.ID_ORDEM_VENDA = :ID_ORDEM_VENDA
             OR (NVL(:ID_ORDEM_VENDA, 0) = 0 AND V.ID_ORDEM_VENDA IS NOT NULL)))
 ORDER BY V.ANO_ORDEM_COMPRA DESC, V.NUMERO_ORDEM_COMPRA DESC
/
