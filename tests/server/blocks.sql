BEGIN
FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA
              FROM DUVKA_FIS.EMPRESA E,
                   DUVKA_VEN.PEDIDO P,
                   DUVKA_VEN.ITEM_PEDIDO IP,
                   DUVKA_VEN.ITEM_PEDIDO_LOTE IPL,
                   DUVKA_PCP.LOTE_ENTRADA LE
             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF
               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)
 LOOP
   UPDATE DUVKA_PCP.LOTE_ENTRADA
      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;
 END LOOP;
END;
/
BEGIN
FOR REG IN (SELECT LE.ID_LOTE_ENTRADA
              FROM DUVKA_FIS.EMPRESA E,
                   DUVKA_VEN.PEDIDO P,
                   DUVKA_VEN.ITEM_PEDIDO IP,
                   DUVKA_VEN.ITEM_PEDIDO_LOTE IPL,
                   DUVKA_PCP.LOTE_ENTRADA LE
             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF
               AND IP.SEQUENCIAL_PEDIDO IN (select numero from duvka.clausula_in where chave = 0))
 LOOP
   UPDATE DUVKA_PCP.LOTE_ENTRADA
      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;
 END LOOP;
END;
/
begin
for reg in ( select t.sequencial_produto ,
            t.id_ordem_venda,
            t.codigo_empresa ,
            t.qtd_empresa ,
            sum(t.quantidade) quantidade
            from(
            select /*PRG #7314*/
            o.id_ordem_venda,
            p.sequencial_produto,
            oi.quantidade ,
            (select codigo_empresa
            from duvka_ven.ordem_venda_linha_producao o1
            where o1.id_ordem_venda = o.id_ordem_venda
            and rownum = 1) codigo_empresa,
            (select count(1)
            from duvka_ven.ordem_venda_linha_producao o1
            where o1.id_ordem_venda = o.id_ordem_venda) qtd_empresa
            from duvka_ven.ordem_venda o,
            duvka_ven.ordem_venda_item oi,
            duvka_ven.produto p
            where o.id_ordem_venda = oi.id_ordem_venda
            and oi.sequencial_produto = p.sequencial_produto
            and o.id_ordem_venda = :id_ordem_venda
            order by p.descricao
            )T
            group by t.sequencial_produto,
            t.id_ordem_venda,
            t.codigo_empresa,
            t.qtd_empresa
           )
  loop
    begin
      if reg.qtd_empresa = 1 then
        if reg.quantidade = 0 then
           delete /*PRG #7314*/ duvka_ven.item_distribuicao_producao i
            where i.codigo_empresa = reg.codigo_empresa
            and i.id_ordem_venda = reg.id_ordem_venda
            and i.sequencial_produto = reg.sequencial_produto;
           commit;
        else
           update /*PRG #7314*/ duvka_ven.item_distribuicao_producao i
            set i.quantidade = reg.quantidade
            where i.sequencial_produto = reg.sequencial_produto
            and i.id_ordem_venda = reg.id_ordem_venda
            and i.codigo_empresa = reg.codigo_empresa;
           if sql%notfound THEN
            insert into /*PRG #7314*/ duvka_ven.item_distribuicao_producao(id_item_distribuicao_producao,
            id_ordem_venda,
            sequencial_produto,
            quantidade,
            codigo_empresa)
            values(duvka_ven.sq_item_distribuicao_producao.nextval,
            reg.id_ordem_venda,
            reg.sequencial_produto,
            reg.quantidade,
            reg.codigo_empresa);
           end if;
        end if;
        commit;
      end if;
    end;
  end loop;
end;
/
BEGIN
  FOR REG IN (SELECT PI.SEQUENCIAL_PRODUTO
            FROM DUVKA_VEN.PROFORMA_ITEM PI,
            DUVKA_VEN.PROFORMA P
            WHERE PI.ID_PROFORMA = P.ID_PROFORMA
            AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
            AND P.NUMERO_PROFORMA = :NUMERO_PROFORMA_OLD
            ) LOOP
     DELETE FROM DUVKA_VEN.ORDEM_VENDA_ITEM I
       WHERE I.SEQUENCIAL_PRODUTO = REG.SEQUENCIAL_PRODUTO
        AND I.ID_ORDEM_VENDA = :ID_ORDEM_VENDA ;
  END LOOP ;
  FOR REG IN (SELECT PI.SEQUENCIAL_PRODUTO ,
            PR.ID_FICHA_TECNICA ,
            PR.TIPO_UNIDADE_EXPEDICAO ,
            (pi.peso_liquido * 1000) peso_liquido ,
            (pi.valor / 1000) valor ,
            pi.descricao_produto
            FROM DUVKA_VEN.PROFORMA_ITEM PI ,
            DUVKA_VEN.PROFORMA P,
            DUVKA_VEN.PRODUTO PR
            WHERE PR.SEQUENCIAL_PRODUTO = PI.SEQUENCIAL_PRODUTO
            AND PI.ID_PROFORMA = P.ID_PROFORMA
            AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
            AND P.NUMERO_PROFORMA = :NUMERO_PROFORMA
            AND NOT EXISTS ( SELECT 1
            FROM duvka_ven.ordem_venda_item IV
            WHERE IV.ID_ORDEM_VENDA = :ID_ORDEM_VENDA
            AND IV.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO ) ) LOOP
          insert into duvka_ven.ordem_venda_item
            (id_ordem_venda_item, id_ordem_venda, sequencial_produto, tipo_unidade, quantidade,
             valor_unitario, valor_unitario_fob, valor_frete, resumido, nome,
             embalagem_primaria, embalagem_secundaria, etiqueta_interna, etiqueta_externa, testeira,
             quantidade_pecas, tara, validade, padrao_limpeza, previsao_inicio_producao,
             arquivo_etiqueta, nome_arquivo_etiqueta, layout_testeira, layout_interna, peso_padrao,
             descricao_produto, previsao_embarque, id_imagem_etiqueta, id_ficha_tecnica, sif_dipoa)
            values
            (duvka_ven.sq_ordem_venda_item.nextval, :id_ordem_venda, reg.sequencial_produto, 'P', reg.peso_liquido,
             reg.valor, reg.valor, 0, 0, reg.descricao_produto,
             null, null, null, null, null,
             null, null, null, null, null,
             null, null, null, null, null,
             null, null, null, reg.id_ficha_tecnica, null );
  END LOOP ;
  commit ;
END ;
/
BEGIN
  FOR REG IN (SELECT DUVKA_VEN.SQ_CONTAINER_PRODUTO.NEXTVAL NOVO_ID,
                     CP.CODIGO_EMPRESA,
                     CP.SEQUENCIAL_PRODUTO,
                     CP.ID_CONTAINER,
                     CP.LOCAL_EXPEDICAO
                FROM DUVKA_VEN.CONTAINER_PRODUTO CP
               WHERE CP.ID_CONTAINER = :ID_CONTAINER
                 AND CP.ID_CONTAINER_PRODUTO IS NULL) LOOP
    UPDATE DUVKA_VEN.CONTAINER_PRODUTO
       SET ID_CONTAINER_PRODUTO = REG.NOVO_ID
     WHERE SEQUENCIAL_PRODUTO = REG.SEQUENCIAL_PRODUTO
       AND ID_CONTAINER = REG.ID_CONTAINER
       AND CODIGO_EMPRESA = REG.CODIGO_EMPRESA
       AND LOCAL_EXPEDICAO = REG.LOCAL_EXPEDICAO;
    UPDATE DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER
       SET ID_CONTAINER_PRODUTO = REG.NOVO_ID
       WHERE ID_CONTAINER = REG.ID_CONTAINER
         AND SEQUENCIAL_PRODUTO = REG.SEQUENCIAL_PRODUTO
         AND CODIGO_EMPRESA = REG.CODIGO_EMPRESA;
  END LOOP;
  COMMIT;
END;
/
BEGIN DUVKA.SET_NLS_PARAMETERS; END;
/
BEGIN DUVKA.PKG_DUVKA.SET_EMPRESA(:empresa); END;
/
BEGIN
  DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;
END;
/
BEGIN
  DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;
  DELETE DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO;
END;
/
Begin
   UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO 
      SET ULTIMO_NUMERO_INVOICE = NVL(ULTIMO_NUMERO_INVOICE, 0) + 1
    WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA;
Commit;
end;
/
BEGIN DELETE FROM DUVKA_MAT.ITEM_COMPRA_CUSTO IT WHERE ID_ITEM_COMPRA = :ID_ITEM_COMPRA; COMMIT; END;
/
