// What a save of an order header keeps in step with it: the production
// distribution of its items when one company produces the order, and its
// items when its proforma changed. Both server blocks commit by themselves,
// inside the save: what they wrote stays when the save later fails. Each
// runs only once the order, as read, was compared with what is stored
// (dataset::SaveWith), so a save over another user's change is refused
// before either writes.
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/SaveWith.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/TypeRules.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

// For an order made by one company: that company's quantity of each product
// becomes the ordered sum, a product ordered at 0 loses its row.
constexpr const char* kAtualizaDistribuicao = R"(begin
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
end;)";

// What is ordered and not distributed.
constexpr const char* kVerificaDistribuicao = R"(SELECT (quantidade_ov - quantidade_distribuida) quantidade
  FROM (SELECT (SELECT sum(quantidade)
            FROM duvka_ven.ordem_venda_item
            WHERE id_ordem_venda = ov.id_ordem_venda) quantidade_ov,
            (SELECT sum(quantidade)
            FROM duvka_ven.item_distribuicao_producao
            WHERE id_ordem_venda = ov.id_ordem_venda) quantidade_distribuida
          FROM duvka_ven.ordem_venda ov
         WHERE id_ordem_venda = :id_ordem_venda))";

// The old proforma's products leave the order; the new proforma's products it
// lacks come in, by weight, with the proforma's price per kilo.
constexpr const char* kInseriProdutosProforma = R"(BEGIN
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
END ;)";

// The ordered sum of each product of the order, as the distribution keeps it.
constexpr const char* kSomaPorProduto =
    "SELECT P.CODIGO_PRODUTO, SUM(OI.QUANTIDADE) QUANTIDADE FROM DUVKA_VEN.ORDEM_VENDA_ITEM OI, DUVKA_VEN.PRODUTO P "
    " WHERE OI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND OI.ID_ORDEM_VENDA = :ID_ORDEM_VENDA "
    " GROUP BY P.CODIGO_PRODUTO ORDER BY P.CODIGO_PRODUTO";

// ORA-01438: a number beyond its column's digits.
constexpr int kValorAlemDaPrecisao = 1438;

// The distribution refused a product's ordered sum: the sentence names the
// items' "Quantidade", the product, the sum and the digits the distribution holds.
QString SomaAlemDaDistribuicao(const Variant& ordem) {
  sql::Connection& sessao = data::DatabaseSession(data::kDataBaseAlias);
  // The condition matches no row: only the column's description is wanted, so the limit quoted to
  // the user follows the table's definition instead of a number kept here.
  const sql::ColumnType coluna =
      sessao.Query("SELECT QUANTIDADE FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO WHERE 1 = 0").ColumnAt(0).type;
  // Precision less scale gives the digits before the decimal separator: a column of 12 digits with
  // 3 decimals would leave 9.
  const int digitos = coluna.size - coluna.scale;
  QString produto, soma;
  dataset::Query somas(&sessao);
  somas.SQL.SetText(kSomaPorProduto);
  Reabre(somas, {{"ID_ORDEM_VENDA", ordem}});
  // Stops at the first product, in code order, whose sum does not fit, so the message names one
  // product even when several are too large.
  for (; !somas.Eof() && produto.isEmpty(); somas.Next()) {
    const double quantidade = ValorOuZero(somas.FieldByName("QUANTIDADE"));
    if (sql::FitNumber(quantidade, coluna)) continue;
    produto = QString::fromStdString(somas.FieldByName("CODIGO_PRODUTO").AsString());
    // Grouped thousands and three decimals, so that the user can count the digits against the
    // limit.
    soma = QString::fromStdString(dataset::FormatFloat(",0.000", quantidade));
  }
  // The two texts go in with one call and the number with a second, which fills the marker still
  // left, %3.
  return QString("O campo \"Quantidade\" dos itens do produto %1 soma %2, e a distribuição da produção comporta no "
                 "máximo %3 dígitos antes da vírgula. Por favor verifique.")
      .arg(produto, soma)
      .arg(digitos);
}

}  // namespace

// Has to run before the first order is posted: the methods below bind and execute these three
// queries without giving them a text.
void TF_OrdemVendaExportacao::PreparaRegras() {
  Q_AtualizaDistribuicao.SQL.SetText(kAtualizaDistribuicao);
  Q_VerificaDistribuicao.SQL.SetText(kVerificaDistribuicao);
  Q_InseriProdutosProforma.SQL.SetText(kInseriProdutosProforma);
}

// Called by the header rules before the post, and only when the production line tab is visible. It
// counts the order's companies, lets the server block bring the distribution up to date, then
// compares ordered with distributed quantities. It never aborts by itself: a returned refusal is
// shown, focused and turned into an abort by MainTableBeforePost, while an empty result lets the
// post go on.
std::optional<RecusaCabecalho> TF_OrdemVendaExportacao::VerificaDistribuicaoProducao(dataset::DataSet& DataSet) {
  const Variant ordem = DataSet.FieldByName("ID_ORDEM_VENDA").Value();
  const auto empresas = Consulta(
      "SELECT COUNT(1) QTD_EMPRESA FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA",
      {{"ID_ORDEM_VENDA", ordem}});
  // Checked first because the server block writes only for an order with exactly one company and
  // would pass over an order with none in silence. No result at all counts as no company. The
  // focus value takes the user to the tab where companies are chosen.
  if (!empresas || empresas->FieldByName("QTD_EMPRESA").AsInteger() == 0)
    return RecusaCabecalho{"É necessário selecionar pelo menos uma empresa para liberar a produção!", ui::mtWarning,
                           std::nullopt, FocoCabecalho::LinhaProducao};
  try {
    dataset::SaveWith(MainTable, nullptr, [&] {
      if (!Q_AtualizaDistribuicao.Prepared()) Q_AtualizaDistribuicao.Prepare();
      Q_AtualizaDistribuicao.ParamByName("id_ordem_venda").SetValue(ordem);
      // Take one company and a product on two item rows of 300 and 200: the block sets that
      // company's row to 500, or inserts it when the update finds none. With two or more companies
      // it writes nothing, since it cannot tell how to split the sum, and the comparison further
      // down shows whether the user still has to. The block commits after each product, so those
      // handled before a failing one keep their new quantity.
      Q_AtualizaDistribuicao.ExecSQL();
      Q_AtualizaDistribuicao.UnPrepare();
    });
  } catch (const sql::OracleError& error) {
    // The error skipped the release inside the lambda, so it is repeated here, ahead of the
    // rethrow, and the next save prepares the query again.
    Q_AtualizaDistribuicao.UnPrepare();
    // Only a number too large for its column becomes a message about the user's data; other Oracle
    // errors go on to the caller unchanged.
    if (error.Code() != kValorAlemDaPrecisao) throw;
    // No focus target: the message already names the product, and Foca leaves the user where they
    // are.
    return RecusaCabecalho{SomaAlemDaDistribuicao(ordem), ui::mtWarning, std::nullopt, FocoCabecalho::Nenhum};
  }
  // Read after the block has run, so the difference includes what it has just written.
  Reabre(Q_VerificaDistribuicao, {{"id_ordem_venda", ordem}});
  // Ordered 500 and distributed 300 gives 200; distributed 550 gives -50. Both bring up the
  // notice, since any difference other than zero counts. It only informs: the save continues, so
  // an order can be stored while its distribution is still to be adjusted.
  if (!Q_VerificaDistribuicao.IsEmpty() && ValorOuZero(Q_VerificaDistribuicao.FieldByName("quantidade")) != 0)
    ui::MessageDlg("ATENÇÃO: É necessário ajustar a distribuição de volume a produzir.", ui::mtInformation,
                   {ui::mbOK});
  return std::nullopt;
}

// Second half of a pair: MainTableBeforePost keeps the earlier proforma number in
// vNumeroProformaOld, because it is read from the field's old value before the post, and this
// handler compares it with the number just stored.
void TF_OrdemVendaExportacao::MainTableAfterPost(dataset::DataSet& DataSet) {
  TF_EntryGrid5::MainTableAfterPost(DataSet);
  const std::string numero = DataSet.FieldByName("NUMERO_PROFORMA").AsString();
  // A null earlier number was kept as empty text, so an order that had no proforma and still has
  // none stops here. One that receives its first number goes on to the question, while one whose
  // number was erased keeps its items.
  if (vNumeroProformaOld == numero || numero.empty()) return;
  TrocaProdutosProforma(DataSet);
}

// Runs once the header is stored, so the question is about the items only. On yes, the server
// block exchanges the products of the two proformas; on no, the items stay untouched and the
// earlier number returns to the field.
void TF_OrdemVendaExportacao::TrocaProdutosProforma(dataset::DataSet& DataSet) {
  if (ui::MessageDlg("O número do proforma foi alterado, essa alteração irá alterar os produtos conforme a nova "
                     "Proforma, deseja continuar? ",
                     ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) {
    // The post has ended the edit state, and a field can be changed only while the dataset is in
    // edit. The header is left in edit with the earlier number; nothing here posts it.
    DataSet.Edit();
    // Reverses the conversion made before the post: empty text stood for null, so null goes back
    // into the field.
    DataSet.FieldByName("NUMERO_PROFORMA")
        .SetValue(vNumeroProformaOld.empty() ? Variant() : Variant::Text(vNumeroProformaOld));
    return;
  }
  GravaJa(MainTable, [&] {
    Q_InseriProdutosProforma.Close();
    Q_InseriProdutosProforma.ParamByName("NUMERO_PROFORMA")
        .SetAsString(DataSet.FieldByName("NUMERO_PROFORMA").AsString());
    // Selects the products to remove. A product found in both proformas is deleted first and
    // therefore comes back with the new proforma's weight and price, while an item found in
    // neither stays as it is.
    Q_InseriProdutosProforma.ParamByName("NUMERO_PROFORMA_OLD").SetAsString(vNumeroProformaOld);
    Q_InseriProdutosProforma.ParamByName("ID_ORDEM_VENDA").SetValue(DataSet.FieldByName("ID_ORDEM_VENDA").Value());
    // Both proforma numbers are looked up within the order's company, so the same number under
    // another company is not matched.
    Q_InseriProdutosProforma.ParamByName("CODIGO_EMPRESA").SetValue(DataSet.FieldByName("CODIGO_EMPRESA").Value());
    // A proforma line with net weight 12.5 and value 2400 becomes an item with quantity 12500 and
    // unit price 2.4. A product that only the new proforma lists but the order already holds is
    // not inserted again and keeps its quantity and price. The single commit at the end covers the
    // deletions and the insertions together.
    Q_InseriProdutosProforma.ExecSQL();
  });
}

}  // namespace duvka::exportorder
