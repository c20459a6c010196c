/*
 * Edits one direct purchase order: its header, items, payment instalments and the divergences
 * found at goods receipt. The header controls work on the current record of the list's own table,
 * while the items, instalments, lookups and divergences come from queries this form holds on the
 * second connection. The constructor builds controls, queries, bindings and handlers in that
 * order, and each showing then reloads the state in FormShow and decides whether the order may be
 * changed. Order totals are computed in SQL and repeated on every row, so the current row is
 * enough to read them. Saving goes through ValidaOrdemCompra, which refuses an order whose
 * instalments do not add up to its total.
 */
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"

#include <QKeySequence>
#include <QShortcut>

#include "data/U_Global_Library.h"
#include "exportorder/purchase/PurchaseAmounts.h"
#include "exportorder/purchase/PurchaseGrid.h"
#include "exportorder/purchase/PurchaseMessages.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItem.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "ui_U_OrdemCompraDiretaDetalhe.h"

namespace duvka::exportorder {
namespace {

// Shared by the instalment value column and its footer sum, so that both always show two decimals
// and at least one digit before them.
const char* const kFormatoValor = "###,###,##0.00";
// Characters the order's OBSERVACAO column holds.
constexpr qsizetype kMaximoJustificativa = 4000;

}  // namespace

// The second connection must already be held when this runs, because every query is constructed on
// its session. The list is both the owner of this form and the source of the order record, so it
// has to outlive the form.
TF_OrdemCompraDiretaDetalhe::TF_OrdemCompraDiretaDetalhe(TF_OrdemCompraDireta* lista)
    : forms::TCF_DetailGridXE(lista),
      Q_ItemCompra(&data::SecondConnectionSession(), "Q_ItemCompra"),
      dsItemCompra(&Q_ItemCompra),
      Q_FornecedorHomologBRC(&data::SecondConnectionSession(), "Q_FornecedorHomologBRC"),
      Q_TipoMaterialHomologBRC(&data::SecondConnectionSession(), "Q_TipoMaterialHomologBRC"),
      Q_ListaCondicaoPagamento(&data::SecondConnectionSession(), "Q_ListaCondicaoPagamento"),
      dsListaCondicaoPagamento(&Q_ListaCondicaoPagamento),
      Q_TipoAcrescimoDesconto(&data::SecondConnectionSession(), "Q_TipoAcrescimoDesconto"),
      dsTipoAcrescimoDesconto(&Q_TipoAcrescimoDesconto),
      Q_CondicaoPagamento(&data::SecondConnectionSession(), "Q_CondicaoPagamento"),
      dsCondicaoPagamento(&Q_CondicaoPagamento),
      Q_GeraParcelasPagamento(&data::SecondConnectionSession(), "Q_GeraParcelasPagamento"),
      Q_ItensOcorencias(&data::SecondConnectionSession(), "Q_ItensOcorencias"),
      dsItensOcorencias(&Q_ItensOcorencias),
      Q_Historico(&data::SecondConnectionSession(), "Q_Historico"),
      dsHistorico(&Q_Historico),
      lista_(lista) {
  // The order of these steps matters: Build sets the control pointers that BindControls and
  // ConnectHandlers dereference, and the data sources bound in BindControls refer to the queries
  // that BuildDatasets prepares.
  Build();
  BuildDatasets();
  BindControls();
  ConnectHandlers();
  FormCreate();
  // The item editor receives this form, so it is created last, when the controls, queries and
  // handlers are in place. The global pointer holds the only reference kept here, and the
  // destructor deletes through it.
  F_OrdemCompraDiretaDetalheItem = new TF_OrdemCompraDiretaDetalheItem(this);
}

// The item editor goes first: the destructor body runs before the members are destroyed, so this
// form's queries and data sources still exist while the item editor is torn down.
TF_OrdemCompraDiretaDetalhe::~TF_OrdemCompraDiretaDetalhe() { delete F_OrdemCompraDiretaDetalheItem; }

// Sets up the Designer form inside a child widget and copies its control pointers to members, so
// that the other methods need not go through ui_. The pointers are valid only after setupUi, and
// the widgets belong to their Qt parents, so they are not deleted here.
void TF_OrdemCompraDiretaDetalhe::Build() {
  setObjectName("F_OrdemCompraDiretaDetalhe");
  setWindowTitle("Detalhes Compra Direta");
  resize(900, 640);
  auto* body = new QWidget(this);
  ui_ = std::make_unique<Ui::TF_OrdemCompraDiretaDetalhe>();
  ui_->setupUi(body);
  Body->addWidget(body, 1);
  Ui::TF_OrdemCompraDiretaDetalhe& u = *ui_;
  edtFornecedor = u.edtFornecedor;
  btnFornecedor = u.btnFornecedor;
  edtCategoria = u.edtCategoria;
  btnCategoria = u.btnCategoria;
  edtEmissao = u.edtEmissao;
  edtFaturamento = u.edtFaturamento;
  edtMoeda = u.edtMoeda;
  btnMoeda = u.btnMoeda;
  DBCkB_Redespacho = u.DBCkB_Redespacho;
  lblDestino = u.lblDestino;
  txtDestino = u.txtDestino;
  txtSituacao = u.txtSituacao;
  lblOrdemVenda = u.lblOrdemVenda;
  txtOrdemVenda = u.txtOrdemVenda;
  imgBRCFOOD = u.imgBRCFOOD;
  PageControl1 = u.PageControl1;
  tabItens = u.tabItens;
  tabCondicoes = u.tabCondicoes;
  tabEntrega = u.tabEntrega;
  tabObservacao = u.tabObservacao;
  tabDivergencias = u.tabDivergencias;
  grdItens = u.grdItens;
  B_Adiciona = u.B_Adiciona;
  B_Altera = u.B_Altera;
  B_Exclui = u.B_Exclui;
  cmbPrazoPagamento = u.cmbPrazoPagamento;
  edtDesconto = u.edtDesconto;
  cmbTipoDesconto = u.cmbTipoDesconto;
  edtAcrescimo = u.edtAcrescimo;
  cmbTipoAcrescimo = u.cmbTipoAcrescimo;
  edtPrevisaoEntrega = u.edtPrevisaoEntrega;
  grdParcelas = u.grdParcelas;
  btnAlteraParcela = u.btnAlteraParcela;
  btnGeraParcelas = u.btnGeraParcelas;
  edtLocalEntrega = u.edtLocalEntrega;
  btnLocalEntrega = u.btnLocalEntrega;
  edtTransportadora = u.edtTransportadora;
  btnTransportadora = u.btnTransportadora;
  edtValorFrete = u.edtValorFrete;
  edtJustificativa = u.edtJustificativa;
  grdOcorrencias = u.grdOcorrencias;
  grdHistorico = u.grdHistorico;
  B_FecharReabrir = AddToolBarButton("B_FecharReabrir", "&Fechar", "Fechar/Reabrir Compra Direta");
  // The radio group is made in code and placed in the Designer layout. Captions and stored values
  // pair by position: "Emitente" is stored as C, "Destinatário" as F and "A Retirar" as R.
  // Reordering one list without the other would change the meaning of saved orders.
  rgFretePorConta = new ui::DBRadioGroup(u.pnlFretePorConta, "rgFretePorConta", "Frete por Conta",
                                         {"Emitente", "Destinatário", "A Retirar"}, {"C", "F", "R"});
  u.layFretePorConta->addWidget(rgFretePorConta);
}

// Gives each query its SQL and events. The parameters are filled by whoever opens the query, so a
// query opened without setting them first would look for the wrong order or for none.
void TF_OrdemCompraDiretaDetalhe::BuildDatasets() {
  // Item changes stay in the client until they are applied. The SELECT joins materials and
  // computed totals, so the update table is named explicitly to direct the writes to ITEM_COMPRA.
  Q_ItemCompra.CachedUpdates = true;
  Q_ItemCompra.UpdateOptions.UpdateTableName = "DUVKA_MAT.ITEM_COMPRA";
  // Subquery T has no GROUP BY, so it yields exactly one row, whose order totals are repeated on
  // each item. VALOR_TOTAL_ITEM is therefore the whole order's amount, and TOTAL_ITEM is that of
  // the line. Freight, discount and surcharge arrive as parameters: items of 100 and 50 with IPI
  // 5, freight 20 and discount 10 give TOTAL_GERAL 150 + 20 - 10 + 0 + 5 + 0 = 165 on both rows. T
  // reads the table, so cached item changes count only once applied and the query is reopened.
  // COUNT skips nulls, so only materials with a BRC type are counted.
  Q_ItemCompra.SQL.SetText(
      "SELECT IC.ID_ITEM_COMPRA, IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.CODIGO_MATERIAL, IC.QUANTIDADE,\n"
      "       IC.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.PERCENTUAL_IPI, IC.TIPO_APLICACAO,\n"
      "       IC.QUANTIDADE_GERADA, IC.TIPO_FRETE,\n"
      "       NVL(IC.VALOR_IPI, 0) VALOR_IPI, NVL(IC.VALOR_ICMS_ST, 0) VALOR_ICMS_ST,\n"
      "       NVL(IC.DESCONTO_PERCENTUAL, 0) DESCONTO_PERCENTUAL, NVL(IC.DESCONTO_VALOR, 0) DESCONTO_VALOR,\n"
      "       NVL(IC.DESCONTO_PROMOCIONAL, 0) DESCONTO_PROMOCIONAL, NVL(IC.DESCONTO_OUTROS, 0) DESCONTO_OUTROS,\n"
      "       NVL(IC.ACRESCIMO_PERCENTUAL, 0) ACRESCIMO_PERCENTUAL, NVL(IC.ACRESCIMO_VALOR, 0) ACRESCIMO_VALOR,\n"
      "       NVL(IC.VALOR_TOTAL, 0) VALOR_TOTAL, NVL(IC.TIPO_IPI, 'P') TIPO_IPI,\n"
      "       DECODE(NVL(IC.TIPO_IPI, 'P'), 'P', IC.PERCENTUAL_IPI, NVL(IC.VALOR_IPI, 0)) IPI,\n"
      "       NVL(IC.MARCA, 'DEFAULT') MARCA,\n"
      "       NVL(IC.VALOR_TOTAL, 0) + NVL(IC.VALOR_IPI, 0) + NVL(IC.VALOR_ICMS_ST, 0) TOTAL_ITEM,\n"
      "       M.NOME DESCRICAO_MATERIAL,\n"
      "       T.SUBTOTAL, T.SUBTOTAL + T.TOTAL_IPI + T.TOTAL_ST VALOR_TOTAL_ITEM, T.TOTAL_ST, T.TOTAL_IPI,\n"
      "       NVL(:VALOR_FRETE, 0) TOTAL_FRETE, NVL(:DESCONTO_COMERCIAL, 0) TOTAL_DESCONTO,\n"
      "       NVL(:ACRESCIMO_COMERCIAL, 0) TOTAL_ACRESCIMO,\n"
      "       T.SUBTOTAL + NVL(:VALOR_FRETE, 0) - NVL(:DESCONTO_COMERCIAL, 0) + NVL(:ACRESCIMO_COMERCIAL, 0)\n"
      "         + T.TOTAL_IPI + T.TOTAL_ST TOTAL_GERAL,\n"
      "       T.ITENS_BRC_RASTREADO,\n"
      "       M.ID_TIPO_MATERIAL_BRC, B.DESCRICAO DESCRICAO_TIPO_MATERIAL_BRC, M.CODIGO_FAMILIA, M.CODIGO_GRUPO\n"
      "  FROM DUVKA_MAT.ITEM_COMPRA IC, DUVKA_MAT.MATERIAL M, DUVKA_MAT.BRC_TIPO_MATERIAL B,\n"
      "       (SELECT NVL(SUM(I.VALOR_TOTAL), 0) SUBTOTAL, NVL(SUM(I.VALOR_IPI), 0) TOTAL_IPI,\n"
      "               NVL(SUM(I.VALOR_ICMS_ST), 0) TOTAL_ST, COUNT(MI.ID_TIPO_MATERIAL_BRC) ITENS_BRC_RASTREADO\n"
      "          FROM DUVKA_MAT.ITEM_COMPRA I, DUVKA_MAT.MATERIAL MI\n"
      "         WHERE I.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
      "           AND MI.CODIGO_MATERIAL = I.CODIGO_MATERIAL) T\n"
      " WHERE IC.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
      "   AND M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL\n"
      "   AND B.ID_TIPO_MATERIAL_BRC(+) = M.ID_TIPO_MATERIAL_BRC");
  Q_ItemCompra.AfterOpen = [this](dataset::DataSet& d) { Q_ItemCompraAfterOpen(d); };
  Q_ItemCompra.AfterInsert = [this](dataset::DataSet& d) { Q_ItemCompraAfterInsert(d); };
  Q_ItemCompra.BeforePost = [this](dataset::DataSet& d) { Q_ItemCompraBeforePost(d); };

  // The approval that ends last comes first. Oracle puts nulls first in a descending sort, so an
  // approval without an end date precedes the dated ones.
  Q_FornecedorHomologBRC.SQL.SetText(
      "SELECT ID_HOMOLOG_FORNECEDOR, CODIGO_FORNECEDOR, DATA_INICIAL, DATA_FINAL, DESCRICAO_SITUACAO\n"
      "  FROM DUVKA_MAT.V_BRC_HOMOLOG_FORNCEDOR\n"
      " WHERE CODIGO_FORNECEDOR = :codigo_fornecedor\n"
      " ORDER BY DATA_FINAL DESC");
  // Returns a row only when the given approval covers the given material type, so an empty result
  // means the type is not covered.
  Q_TipoMaterialHomologBRC.SQL.SetText(
      "SELECT HM.ID_HOMOLOG_FORNECEDOR, HM.ID_TIPO_MATERIAL_BRC, T.DESCRICAO\n"
      "  FROM DUVKA_MAT.BRC_HOMOLOG_FORNEC_MATERIAL HM, DUVKA_MAT.BRC_TIPO_MATERIAL T\n"
      " WHERE HM.ID_HOMOLOG_FORNECEDOR = :id_homolog_fornecedor\n"
      "   AND HM.ID_TIPO_MATERIAL_BRC = :id_tipo_material_brc\n"
      "   AND T.ID_TIPO_MATERIAL_BRC = HM.ID_TIPO_MATERIAL_BRC");

  // Offers the conditions open to every supplier plus those of the order's own supplier; with a
  // null supplier only the general ones remain. The join to the condition's lines leaves out
  // conditions that have none, and DISTINCT brings a condition with three lines back to one entry.
  Q_ListaCondicaoPagamento.SQL.SetText(
      "SELECT DISTINCT C.ID_CONDICAO_PAGAMENTO_COMPRA, C.DESCRICAO_CONDICAO_PAGAMENTO, C.DESCONTO, C.CODIGO_FORNECEDOR\n"
      "  FROM DUVKA_MAT.CONDICAO_PAGAMENTO_COMPRA C, DUVKA_MAT.CONDICAO_PAGAMENTO_COMPRA_ITEM CI,\n"
      "       DUVKA_MAT.FORMA_PAGAMENTO F\n"
      " WHERE CI.ID_CONDICAO_PAGAMENTO_COMPRA = C.ID_CONDICAO_PAGAMENTO_COMPRA\n"
      "   AND F.CODIGO_FORMA_PAGAMENTO = CI.CODIGO_FORMA_PAGAMENTO\n"
      "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)\n"
      " ORDER BY C.DESCRICAO_CONDICAO_PAGAMENTO");
  // A constant two-row list, so that the discount and surcharge combos can use the same lookup
  // mechanism as the other combos: P is a percentage and V an amount.
  Q_TipoAcrescimoDesconto.SQL.SetText(
      "SELECT 'P' TIPO, '%' DESCRICAO FROM DUAL\n"
      "UNION ALL\n"
      "SELECT 'V' TIPO, '$' DESCRICAO FROM DUAL");

  // As with the items, edits are cached and directed to a single table, because the SELECT also
  // reads the payment forms and computes columns.
  Q_CondicaoPagamento.CachedUpdates = true;
  Q_CondicaoPagamento.UpdateOptions.UpdateTableName = "DUVKA_MAT.PAGAMENTO_ORDEM";
  // MEDIA and TOTAL_PARCELAS cover the whole order and are the same on every row; forms of 30, 60
  // and 90 days give a MEDIA of 60. Both are worked out by the database on opening, so an edited
  // instalment changes them only after it is saved and the query is reopened. The outer join keeps
  // an instalment whose payment form is not found, with 0 days.
  Q_CondicaoPagamento.SQL.SetText(
      "SELECT PO.ANO_ORDEM_COMPRA, PO.NUMERO_ORDEM_COMPRA, PO.CODIGO_FORMA_PAGAMENTO, PO.DATA,\n"
      "       PO.PERCENTUAL_PAGAMENTO, PO.ID_PAGAMENTO_ORDEM, PO.DATA_VENCIMENTO, PO.VALOR_PARCELA,\n"
      "       NVL(F.DIAS, 0) DIAS,\n"
      "       (SELECT AVG(NVL(F2.DIAS, 0))\n"
      "          FROM DUVKA_MAT.PAGAMENTO_ORDEM P2, DUVKA_MAT.FORMA_PAGAMENTO F2\n"
      "         WHERE P2.ANO_ORDEM_COMPRA = PO.ANO_ORDEM_COMPRA AND P2.NUMERO_ORDEM_COMPRA = PO.NUMERO_ORDEM_COMPRA\n"
      "           AND F2.CODIGO_FORMA_PAGAMENTO(+) = P2.CODIGO_FORMA_PAGAMENTO) MEDIA,\n"
      "       (SELECT SUM(P3.VALOR_PARCELA) FROM DUVKA_MAT.PAGAMENTO_ORDEM P3\n"
      "         WHERE P3.ANO_ORDEM_COMPRA = PO.ANO_ORDEM_COMPRA\n"
      "           AND P3.NUMERO_ORDEM_COMPRA = PO.NUMERO_ORDEM_COMPRA) TOTAL_PARCELAS\n"
      "  FROM DUVKA_MAT.PAGAMENTO_ORDEM PO, DUVKA_MAT.FORMA_PAGAMENTO F\n"
      " WHERE PO.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND PO.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
      "   AND F.CODIGO_FORMA_PAGAMENTO(+) = PO.CODIGO_FORMA_PAGAMENTO\n"
      " ORDER BY PO.DATA_VENCIMENTO");
  Q_CondicaoPagamento.AfterOpen = [this](dataset::DataSet& d) { Q_CondicaoPagamentoAfterOpen(d); };
  Q_CondicaoPagamento.AfterPost = [this](dataset::DataSet& d) { Q_CondicaoPagamentoAfterPost(d); };

  // Replaces all instalments of the order, manual changes included, with those of the chosen
  // condition. Each is rounded to cents and the last takes the remainder: 100.00 in three lines of
  // 33.33% gives 33.33, 33.33 and 33.34, so the sum matches the total as ValidaOrdemCompra
  // requires. The due date comes down to expected delivery plus the form's days, or today plus the
  // days without a delivery date: 10 March and 30 days give 9 April, before VENCIMENTO_PRORROGADO
  // adjusts it. The COMMIT also makes permanent whatever else is pending in the session's
  // transaction.
  Q_GeraParcelasPagamento.SQL.SetText(
      "DECLARE\n"
      "  V_TOTAL_LINHAS NUMBER;\n"
      "  V_LINHA NUMBER := 0;\n"
      "  V_SOMA NUMBER := 0;\n"
      "  V_VALOR NUMBER;\n"
      "BEGIN\n"
      "  DELETE FROM DUVKA_MAT.PAGAMENTO_ORDEM\n"
      "   WHERE ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA;\n"
      "  SELECT COUNT(*) INTO V_TOTAL_LINHAS FROM DUVKA_MAT.CONDICAO_PAGAMENTO_COMPRA_ITEM\n"
      "   WHERE ID_CONDICAO_PAGAMENTO_COMPRA = :ID_CONDICAO_PAGAMENTO_COMPRA;\n"
      "  FOR R IN (SELECT CI.CODIGO_FORMA_PAGAMENTO, CI.DATA, CI.PERCENTUAL_PAGAMENTO, NVL(F.DIAS, 0) DIAS\n"
      "              FROM DUVKA_MAT.CONDICAO_PAGAMENTO_COMPRA_ITEM CI, DUVKA_MAT.FORMA_PAGAMENTO F\n"
      "             WHERE CI.ID_CONDICAO_PAGAMENTO_COMPRA = :ID_CONDICAO_PAGAMENTO_COMPRA\n"
      "               AND F.CODIGO_FORMA_PAGAMENTO(+) = CI.CODIGO_FORMA_PAGAMENTO\n"
      "             ORDER BY NVL(F.DIAS, 0), CI.ID_CONDICAO_PAGAMENTO_COMPRA_ITEM) LOOP\n"
      "    V_LINHA := V_LINHA + 1;\n"
      "    IF V_LINHA = V_TOTAL_LINHAS THEN\n"
      "      V_VALOR := :VALOR_TOTAL - V_SOMA;\n"
      "    ELSE\n"
      "      V_VALOR := ROUND(:VALOR_TOTAL * R.PERCENTUAL_PAGAMENTO / 100, 2);\n"
      "    END IF;\n"
      "    V_SOMA := V_SOMA + V_VALOR;\n"
      "    INSERT INTO DUVKA_MAT.PAGAMENTO_ORDEM (ID_PAGAMENTO_ORDEM, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,\n"
      "                                           CODIGO_FORMA_PAGAMENTO, DATA, PERCENTUAL_PAGAMENTO,\n"
      "                                           DATA_VENCIMENTO, VALOR_PARCELA)\n"
      "    VALUES (DUVKA_MAT.SQ_PAGAMENTO_ORDEM.NEXTVAL, :ANO_ORDEM_COMPRA, :NUMERO_ORDEM_COMPRA,\n"
      "            R.CODIGO_FORMA_PAGAMENTO, R.DATA, R.PERCENTUAL_PAGAMENTO,\n"
      "            DUVKA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:CODIGO_EMPRESA,\n"
      "              TRUNC(SYSDATE) + R.DIAS + (NVL(:PREVISAO_ENTREGA, TRUNC(SYSDATE)) - TRUNC(SYSDATE))),\n"
      "            V_VALOR);\n"
      "  END LOOP;\n"
      "  COMMIT;\n"
      "END;");

  // Used in both queries below, so each must give NOTA_ENTRADA_OCORRENCIA the alias O. Null or
  // unknown codes read as "Pendente".
  const char* const situacaoOcorrencia =
      "DECODE(O.SITUACAO, 'P', 'Pendente', 'A', 'Aguardando Aprovação', 'R', 'Resolvida', 'Pendente')";
  const char* const tipoDivergencia =
      "DECODE(%1.TIPO_DIVERGENCIA, 'NO', 'Nota Entrada x Ordem Compra', 'NF', 'Nota Entrada x Físico')";
  // The inner arg fills the alias before the outer one inserts both expressions. The same letter
  // differs by level: A is "Aguardando Aprovação" for an occurrence but "Aprovada" for an item,
  // where N is the one awaiting approval. The outer joins keep items that have no divergence or no
  // resolution recorded.
  Q_ItensOcorencias.SQL.SetText(
      QString("SELECT O.ID_NOTA_ENTRADA_OCORRENCIA, %1 SITUACAO_OCORRENCIA,\n"
              "       OC.DESCRICAO DESCRICAO_OCORRENCIA, O.JUSTIFICATIVA,\n"
              "       NVL(OC.NECESSITA_JUSTIFICATIVA, 0) NECESSITA_JUSTIFICATIVA,\n"
              "       NVL(OC.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO, OC.OPERACAO,\n"
              "       O.USUARIO_CRIACAO, O.DATA_CRIACAO, O.USUARIO_APROVACAO, O.DATA_APROVACAO,\n"
              "       D.DESCRICAO DESCRICAO_DIVERGENCIA, %2 TIPO_DIVERGENCIA, I.DESCRICAO,\n"
              "       DECODE(I.SITUACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovada',\n"
              "              'R', 'Reprovada') SITUACAO_ITEM\n"
              "  FROM DUVKA_MAT.NOTA_ENTRADA_OCORR_ITEM I, DUVKA_MAT.NOTA_ENTRADA_OCORRENCIA O,\n"
              "       DUVKA_MAT.NOTA_ENTRADA_DIVERGENCIA D, DUVKA_MAT.OCORRENCIAS_COMPRAS OC\n"
              " WHERE O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA\n"
              "   AND O.ANO_ORDEM_COMPRA = :ano_ordem_compra AND O.NUMERO_ORDEM_COMPRA = :numero_ordem_compra\n"
              "   AND D.ID_NOTA_ENTRADA_DIVERGENCIA(+) = I.ID_NOTA_ENTRADA_DIVERGENCIA\n"
              "   AND OC.ID_OCORRENCIAS_COMPRAS(+) = O.ID_OCORRENCIAS_COMPRAS\n"
              " ORDER BY O.ID_NOTA_ENTRADA_OCORRENCIA")
          .arg(situacaoOcorrencia, QString(tipoDivergencia).arg("I"))
          .toStdString());
  // The log lists the newest entry first. The situation is read from the occurrence, not from the
  // log, so every entry of an occurrence shows its present situation and not the one it had at
  // that moment.
  Q_Historico.SQL.SetText(
      QString("SELECT L.ID_NOTA_ENTRADA_OCORRENCIA, %1 SITUACAO_OCORRENCIA, L.DATA, L.USUARIO,\n"
              "       %2 TIPO_DIVERGENCIA, L.OPERACAO, L.NOME_ESTACAO, L.DESCRICAO\n"
              "  FROM DUVKA_MAT.NOTA_ENTRADA_OCORR_LOG L, DUVKA_MAT.NOTA_ENTRADA_OCORRENCIA O\n"
              " WHERE O.ID_NOTA_ENTRADA_OCORRENCIA = L.ID_NOTA_ENTRADA_OCORRENCIA\n"
              "   AND O.ANO_ORDEM_COMPRA = :ano_ordem_compra AND O.NUMERO_ORDEM_COMPRA = :numero_ordem_compra\n"
              " ORDER BY L.DATA DESC")
          .arg(situacaoOcorrencia, QString(tipoDivergencia).arg("L"))
          .toStdString());
  // Affects only how the two dates are displayed; a time of day stored in them stays in the data.
  Q_ItensOcorencias.AfterOpen = [](dataset::DataSet& d) {
    for (const char* name : {"DATA_CRIACAO", "DATA_APROVACAO"}) d.FieldByName(name).DisplayFormat = "dd/mm/yyyy";
  };
}

// Connects the controls to their fields. The header goes to the list's own data source, so typing
// here edits the list's current record directly and there is no copy to write back when the form
// closes.
void TF_OrdemCompraDiretaDetalhe::BindControls() {
  ui::DataSource* ordem = &lista_->dsMainTable;
  Ui::TF_OrdemCompraDiretaDetalhe& u = *ui_;
  const std::pair<ui::DataAware*, const char*> bindings[] = {
      {u.txtEmpresa, "DESCRICAO_EMPRESA"},
      {edtFornecedor, "CODIGO_FORNECEDOR"},
      {u.txtFornecedor, "RAZAO_SOCIAL_FORNECEDOR"},
      {edtCategoria, "CODIGO_CATEGORIA"},
      {u.txtCategoria, "DESCRICAO_CATEGORIA"},
      {edtEmissao, "DATA_EMISSAO"},
      {edtFaturamento, "DATA_FATURAMENTO"},
      {edtMoeda, "CODIGO_INDICE"},
      {u.txtMoeda, "DESCRICAO_MOEDA_CIFRA"},
      {DBCkB_Redespacho, "REDESPACHO"},
      {u.txtTotal, "VALOR_TOTAL"},
      {u.txtOrdemCompra, "NUMERO_ORDEM"},
      {txtSituacao, "SITUACAO_COMPRA"},
      {u.txtOrigem, "ORIGEM_DESCRICAO"},
      {txtOrdemVenda, "ID_ORDEM_VENDA"},
      {cmbPrazoPagamento, "ID_CONDICAO_PAGAMENTO_COMPRA"},
      {edtDesconto, "DESCONTO"},
      {cmbTipoDesconto, "TIPO_DESCONTO"},
      {edtAcrescimo, "ACRESCIMOS"},
      {cmbTipoAcrescimo, "TIPO_ACRESCIMO"},
      {u.txtDesconto2, "DESCONTO2"},
      {edtPrevisaoEntrega, "PREVISAO_ENTREGA"},
      {edtLocalEntrega, "SEQUENCIAL_LOCAL_ENTREGA"},
      {u.txtLocalEntrega, "LOCAL_ENTREGA"},
      {edtTransportadora, "SEQUENCIAL_TRANSPORTADORA"},
      {u.txtTransportadora, "RAZAO_SOCIAL_TRANSPORTADORA"},
      {rgFretePorConta, "TIPO_FRETE"},
      {edtValorFrete, "FRETE"},
      {edtJustificativa, "OBSERVACAO"},
  };
  for (const auto& [control, field] : bindings) control->Bind(ordem, field);
  // REDESPACHO stores 1 for checked and 0 for unchecked.
  DBCkB_Redespacho->SetValues("1", "0");
  // The combo shows the description but stores the condition's id. Its entries come from a query
  // filtered by supplier, so the list depends on that query being open for the order's supplier.
  cmbPrazoPagamento->SetList(&dsListaCondicaoPagamento, "ID_CONDICAO_PAGAMENTO_COMPRA", "DESCRICAO_CONDICAO_PAGAMENTO");
  cmbTipoDesconto->SetList(&dsTipoAcrescimoDesconto, "TIPO", "DESCRICAO");
  cmbTipoAcrescimo->SetList(&dsTipoAcrescimoDesconto, "TIPO", "DESCRICAO");

  // The totals are bound to the items source and not to the order. This works because each item
  // row carries the order's totals, whichever row is current; an order without items has no row to
  // supply them.
  const std::pair<ui::DBEdit*, const char*> totais[] = {
      {u.txtSubTotal, "SUBTOTAL"},          {u.txtTotalFrete, "TOTAL_FRETE"}, {u.txtTotalDesconto, "TOTAL_DESCONTO"},
      {u.txtTotalAcrescimo, "TOTAL_ACRESCIMO"}, {u.txtTotalIPI, "TOTAL_IPI"},  {u.txtTotalST, "TOTAL_ST"},
      {u.txtTotalGeral, "TOTAL_GERAL"}};
  for (const auto& [control, field] : totais) control->Bind(&dsItemCompra, field);

  // The grid only displays items. Changes go through the buttons beside it, or a double-click,
  // which does the same as B_Altera.
  grdItens->SetDataSource(&dsItemCompra);
  grdItens->SetReadOnly(true);
  grdItens->SetColumns({Coluna("CODIGO_MATERIAL", "Material", 70),
                        Coluna("DESCRICAO_MATERIAL", "Descrição", 220),
                        Coluna("MARCA", "Marca", 80),
                        Coluna("QUANTIDADE", "Qtde", 70),
                        Coluna("CODIGO_UNIDADE_MEDIDA", "Und", 40),
                        Coluna("VALOR_UNITARIO", "Vlr. Unit.", 90),
                        Coluna("PERCENTUAL_IPI", "% IPI", 60),
                        Coluna("VALOR_ICMS_ST", "ST", 70),
                        Coluna("TOTAL_ITEM", "Valor Total", 100)});
  grdParcelas->SetReadOnly(true);
  // Instalments can be changed but not added or removed one by one, since the set of them is
  // produced by Q_GeraParcelasPagamento. The grid starts read-only, and HabilitaEdicao unlocks it
  // when the order may be edited.
  tvParcelas = grdParcelas->AddView("tvParcelas", &dsCondicaoPagamento);
  tvParcelas->OptionsView.Footer = true;
  tvParcelas->OptionsData.Inserting = false;
  tvParcelas->OptionsData.Appending = false;
  tvParcelas->OptionsData.Deleting = false;
  ui::ViewColumn* dataPagamento = tvParcelas->AddColumn("tvParcelasDATA_VENCIMENTO", "DATA_VENCIMENTO", "Data Pagamento");
  dataPagamento->Properties.Kind = ui::EditorKind::Date;
  dataPagamento->SetWidth(110);
  ui::ViewColumn* valorParcela = tvParcelas->AddColumn("tvParcelasVALOR_PARCELA", "VALOR_PARCELA", "Valor Parcela");
  valorParcela->Properties.DisplayFormat = kFormatoValor;
  valorParcela->SetWidth(120);
  tvParcelas->AddFooterSummary("VALOR_PARCELA", ui::SummaryKind::Sum, kFormatoValor);
  struct ColunaBanda {
    const char* field;
    const char* caption;
    int band;
  };
  // A read-only banded view grouped by the occurrence and its situation.
  const auto divergencias = [](ui::Grid* grid, ui::DataSource* source, const char* name, const QStringList& bands,
                               std::initializer_list<ColunaBanda> colunas) {
    grid->SetReadOnly(true);
    ui::GridView* view = grid->AddView(name, source);
    view->Bands = bands;
    const ColunaBanda grupos[] = {{"ID_NOTA_ENTRADA_OCORRENCIA", "ID Ocorrências", -1},
                             {"SITUACAO_OCORRENCIA", "Situação", -1}};
    // Group indexes follow the array order, so the occurrence is the outer level (0) and its
    // situation the inner one (1). These columns carry band -1 because they appear as groups and
    // belong to no band.
    int grupo = 0;
    for (const ColunaBanda& coluna : grupos)
      view->AddColumn(QString(name) + coluna.field, coluna.field, coluna.caption)->SetGroupIndex(grupo++);
    // The view name is put in front of the field name so that the two views, which share fields
    // such as DESCRICAO, get different column names. The band is a zero-based position in the
    // bands list.
    for (const ColunaBanda& coluna : colunas)
      view->AddColumn(QString(name) + coluna.field, coluna.field, coluna.caption)->Band = coluna.band;
    return view;
  };
  // The band tells apart columns with the same caption: "Usuário" and "Data" in band 2 refer to
  // the creation, in band 3 to the approval. Inserting a band in the middle means renumbering the
  // columns after it.
  tvOcorrencias = divergencias(grdOcorrencias, &dsItensOcorencias, "tvOcorrencias",
                               {"Divergência", "Ocorrência de Resolução", "Criação", "Aprovação"},
                               {{"DESCRICAO_DIVERGENCIA", "Divergência", 0},
                                {"TIPO_DIVERGENCIA", "Tipo", 0},
                                {"DESCRICAO", "Descrição", 0},
                                {"SITUACAO_ITEM", "Situação", 0},
                                {"DESCRICAO_OCORRENCIA", "Ocorrência", 1},
                                {"JUSTIFICATIVA", "Justificativa", 1},
                                {"USUARIO_CRIACAO", "Usuário", 2},
                                {"DATA_CRIACAO", "Data", 2},
                                {"USUARIO_APROVACAO", "Usuário", 3},
                                {"DATA_APROVACAO", "Data", 3}});
  tvHistorico = divergencias(grdHistorico, &dsHistorico, "tvHistorico", {"Ocorrência", "Estação de Trabalho"},
                             {{"DATA", "Data", 0},
                              {"USUARIO", "Usuário", 0},
                              {"NOME_ESTACAO", "Nome", 1},
                              {"DESCRICAO", "Descrição", 1}});
}

// Meant to run once, from the constructor: a second run would connect the Qt signals again and
// each click would be handled twice.
void TF_OrdemCompraDiretaDetalhe::ConnectHandlers() {
  OnShow = [this] { FormShow(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  // "Grava", "Novo" and "Sim" to the close question check the order alike.
  ConfereGravacao = [this] { return ValidaOrdemCompra(); };
  B_FecharReabrir->OnClick([this] { B_FecharReabrirClick(); });
  // Each row ties a code field to its search button and to the two handlers that serve them. A new
  // lookup needs only a new row here to get the click, the check on leaving the field and the F3
  // key.
  const std::tuple<QToolButton*, ui::DBEdit*, void (TF_OrdemCompraDiretaDetalhe::*)(),
                   void (TF_OrdemCompraDiretaDetalhe::*)()>
      lookups[] = {
          {btnFornecedor, edtFornecedor, &TF_OrdemCompraDiretaDetalhe::btnFornecedorClick,
           &TF_OrdemCompraDiretaDetalhe::edtFornecedorExit},
          {btnCategoria, edtCategoria, &TF_OrdemCompraDiretaDetalhe::btnCategoriaClick,
           &TF_OrdemCompraDiretaDetalhe::edtCategoriaExit},
          {btnMoeda, edtMoeda, &TF_OrdemCompraDiretaDetalhe::btnMoedaClick, &TF_OrdemCompraDiretaDetalhe::edtMoedaExit},
          {btnLocalEntrega, edtLocalEntrega, &TF_OrdemCompraDiretaDetalhe::btnLocalEntregaClick,
           &TF_OrdemCompraDiretaDetalhe::edtLocalEntregaExit},
          {btnTransportadora, edtTransportadora, &TF_OrdemCompraDiretaDetalhe::btnTransportadoraClick,
           &TF_OrdemCompraDiretaDetalhe::edtTransportadoraExit},
      };
  for (const auto& [button, edit, click, exit] : lookups) {
    // The member pointer is copied into the lambda by an init capture. The table is local to this
    // method, so a reference to it would dangle by the time of the first click; C++17 also does
    // not let a lambda capture a structured binding by its plain name.
    connect(button, &QToolButton::clicked, this, dataset::Dispatched([this, click = click] { (this->*click)(); }));
    edit->OnExit = [this, exit = exit] { (this->*exit)(); };
    // F3 in the edit clicks its search button: edtFornecedorKeyDown, edtCategoriaKeyDown,
    // edtMoedaKeyDown, edtLocalEntregaKeyDown, edtTransportadoraKeyDown.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), edit, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut has widget scope, so F3 acts only while its own edit has the focus and the five
    // shortcuts do not compete. On a locked order the button is disabled and F3 does nothing.
    connect(f3, &QShortcut::activated, button, [button = button] {
      if (button->isEnabled()) button->click();
    });
  }
  // These four fields enter into the order total, so leaving any of them recalculates it.
  edtDesconto->OnExit = [this] { CalculaTotalCompra(); };  // edtDescontoExit
  edtAcrescimo->OnExit = [this] { CalculaTotalCompra(); };  // edtAcrescimoExit
  cmbTipoDesconto->OnExit = [this] { CalculaTotalCompra(); };  // cmbTipoDescontoExit
  cmbTipoAcrescimo->OnExit = [this] { CalculaTotalCompra(); };  // cmbTipoAcrescimoExit
  cmbPrazoPagamento->OnEnter = [this] { cmbPrazoPagamentoEnter(); };
  // QComboBox emits activated only when the user picks an entry, even the same one again, and not
  // when code or a record change moves the combo. Loading an order therefore does not pass for a
  // choice of condition.
  connect(cmbPrazoPagamento, &QComboBox::activated, this, dataset::Dispatched([this] { cmbPrazoPagamentoCloseUp(); }));
  connect(btnGeraParcelas, &QToolButton::clicked, this, dataset::Dispatched([this] { btnGeraParcelasClick(); }));
  connect(btnAlteraParcela, &QToolButton::clicked, this, dataset::Dispatched([this] { btnAlteraParcelaClick(); }));
  // The popup menu of the instalment grid repeats the two buttons: its add entry generates the
  // instalments anew and its modify entry changes the current one. Its delete entry stays
  // disabled, in line with the view, which does not allow deleting.
  connect(Adiciona1, &QAction::triggered, this, dataset::Dispatched([this] { btnGeraParcelasClick(); }));
  connect(Modifica1, &QAction::triggered, this, dataset::Dispatched([this] { btnAlteraParcelaClick(); }));
  Exclui1->setEnabled(false);
  Child_PopupMenu->AttachTo(grdParcelas);
  connect(B_Adiciona, &QToolButton::clicked, this, dataset::Dispatched([this] { B_AdicionaClick(); }));
  connect(B_Altera, &QToolButton::clicked, this, dataset::Dispatched([this] { B_AlteraClick(); }));
  connect(B_Exclui, &QToolButton::clicked, this, dataset::Dispatched([this] { B_ExcluiClick(); }));
  grdItens->OnDblClick = [this] { B_AlteraClick(); };
  // The clicked signal comes from the user only, not from loading a record, which is why FormShow
  // calls this handler itself.
  connect(DBCkB_Redespacho, &QCheckBox::clicked, this, dataset::Dispatched([this] { DBCkB_RedespachoClick(); }));
  connect(PageControl1, &QTabWidget::currentChanged, this, dataset::Dispatched([this] { PageControl1Change(); }));
}

// Returns the list's live table, so moving, editing or posting through it affects the list as
// well.
dataset::Query& TF_OrdemCompraDiretaDetalhe::Ordem() const { return lista_->MainTable; }

dataset::Field& TF_OrdemCompraDiretaDetalhe::Campo(const char* name) const { return Ordem().FieldByName(name); }

// Insert counts as editing too, so a new order that has not been posted yet is treated like an
// existing one under change.
bool TF_OrdemCompraDiretaDetalhe::Editando() const {
  const dataset::DataSetState state = Ordem().State();
  return state == dataset::DataSetState::Edit || state == dataset::DataSetState::Insert;
}

// Saves the pending changes and puts the record back in edit state, so the user can carry on. It
// does nothing when no edit is under way, so it never opens an edit of its own.
void TF_OrdemCompraDiretaDetalhe::GravaOrdemEmEdicao() {
  if (!Editando()) return;
  Grava();
  Ordem().Edit();
}

// Prepares the form for the list's current order at every showing. The change and exit handlers
// called here do not fire merely because a record was loaded, so whatever they display has to be
// brought up to date by hand.
void TF_OrdemCompraDiretaDetalhe::FormShow() {
  FirstTabField = edtFornecedor;
  forms::TCF_DetailGridXE::FormShow();
  dataset::Query& parametros = lista_->Q_Parametros;
  // The parameters belong to a company, so they are reloaded for the one now selected in the list.
  // The last step of this method reads them to decide on the divergences tab.
  parametros.Close();
  parametros.ParamByName("CODIGO_EMPRESA").SetValue(lista_->qryEmpresa.FieldByName("CODIGO_EMPRESA").Value());
  parametros.Open();
  FItensRastreados = -1;
  {
    // Selecting the tab would otherwise trigger PageControl1Change and calculate the total a first
    // time, just before the call below. That call is still needed, as no signal comes when the
    // items tab was already current. The braces end the blocking right after the switch.
    const QSignalBlocker quiet(PageControl1);
    PageControl1->setCurrentWidget(tabItens);
  }
  CalculaTotalCompra();
  AbreCondicoesPagamento();
  // The sales order is shown only for orders whose ORIGEM is O; for the others the label and field
  // are hidden.
  const bool origemVenda = Campo("ORIGEM").AsString() == "O";
  lblOrdemVenda->setVisible(origemVenda);
  txtOrdemVenda->setVisible(origemVenda);
  // Taken before the user can touch the combo, so it holds the payment condition the order had on
  // opening.
  condicaoPagamentoCompraOld = Campo("ID_CONDICAO_PAGAMENTO_COMPRA").AsFloat();
  AtualizaCorSituacao();
  DBCkB_RedespachoClick();
  edtCategoriaExit();
  Q_TipoAcrescimoDesconto.Close();
  Q_TipoAcrescimoDesconto.Open();
  AjustaFecharReabrir();
  // Reads permiteAlteracao, which must already reflect this order by the time of the call.
  HabilitaEdicao();
  // IsEmpty is tested first so that the field is not read without a record: a company with no
  // parameters row simply has no divergences tab. The tab is hidden rather than removed, so
  // indexOf still finds it at the next showing.
  PageControl1->setTabVisible(PageControl1->indexOf(tabDivergencias),
                              !parametros.IsEmpty() && parametros.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA").AsInteger() == 1);
}

// An open order is edited by a user who may change it; otherwise every
// control that writes to it, the search buttons included, is off.
void TF_OrdemCompraDiretaDetalhe::HabilitaEdicao() {
  // Both conditions are needed: an open order stays locked for a user without the update right,
  // and a closed one stays locked for everybody.
  const bool editavel = permiteAlteracao && Permite(forms::RecordChange::Update);
  for (ui::DataAware* control : std::initializer_list<ui::DataAware*>{
           edtFornecedor, edtCategoria, edtEmissao, edtFaturamento, edtMoeda, cmbPrazoPagamento, edtDesconto,
           cmbTipoDesconto, edtAcrescimo, cmbTipoAcrescimo, edtPrevisaoEntrega, edtLocalEntrega, edtTransportadora,
           rgFretePorConta, edtValorFrete, edtJustificativa, DBCkB_Redespacho})
    control->SetReadOnly(!editavel);
  // The radio group and the check box are in both lists, so they are disabled as well as
  // read-only. B_Altera and B_FecharReabrir are not listed, so their state is left alone here.
  for (QWidget* button : std::initializer_list<QWidget*>{btnFornecedor, btnCategoria, btnMoeda, btnLocalEntrega,
                                                         btnTransportadora, btnAlteraParcela, btnGeraParcelas,
                                                         B_Adiciona, B_Exclui, rgFretePorConta, DBCkB_Redespacho})
    button->setEnabled(editavel);
  grdParcelas->SetReadOnly(!editavel);
}

// Compares the displayed text, not a code, so the two words must match what SITUACAO_COMPRA
// returns, letter case included. Any other text, an empty one too, is shown in navy.
void TF_OrdemCompraDiretaDetalhe::AtualizaCorSituacao() {
  const std::string situacao = Campo("SITUACAO_COMPRA").AsString();
  const bool alerta = situacao == "Pendente" || situacao == "Reprovado";
  txtSituacao->setStyleSheet(alerta ? "color: red;" : "color: navy;");
}

// Shows the company's name as the destination only while redespacho is checked. The company query
// may be closed or empty, and the text is then left blank instead of reading a field without a
// record.
void TF_OrdemCompraDiretaDetalhe::DBCkB_RedespachoClick() {
  lblDestino->setVisible(false);
  txtDestino->setVisible(false);
  txtDestino->setText(QString::fromStdString(lista_->qryEmpresa.Active() && !lista_->qryEmpresa.IsEmpty()
                                                 ? lista_->qryEmpresa.FieldByName("RAZAO_SOCIAL").AsString()
                                                 : std::string()));
  if (DBCkB_Redespacho->isChecked()) {
    lblDestino->setVisible(true);
    txtDestino->setVisible(true);
  }
}

// Loads a tab's data on entering it. The divergences are queried anew at each visit, so they cost
// nothing until asked for and are current when shown; the tabs not tested here need no loading.
void TF_OrdemCompraDiretaDetalhe::PageControl1Change() {
  QWidget* page = PageControl1->currentWidget();
  if (page == tabItens) {
    CalculaTotalCompra();
  } else if (page == tabDivergencias) {
    // Both queries use the same two parameter names, so one loop serves them. They are closed
    // first because new parameter values take effect only on reopening.
    for (dataset::Query* query : {&Q_ItensOcorencias, &Q_Historico}) {
      query->Close();
      query->ParamByName("ano_ordem_compra").SetValue(Campo("ANO_ORDEM_COMPRA").Value());
      query->ParamByName("numero_ordem_compra").SetValue(Campo("NUMERO_ORDEM_COMPRA").Value());
      query->Open();
    }
    // The update lock keeps the view from redrawing at every step and must be released by
    // EndUpdate. The groups exist only once the rows are loaded, so expanding comes after the
    // queries are opened. Columns are fitted only in the occurrences view.
    for (ui::GridView* view : {tvOcorrencias, tvHistorico}) {
      view->BeginUpdate();
      if (view == tvOcorrencias)
        for (int column = 0; column < view->ColumnCount(); ++column) view->Column(column)->ApplyBestFit();
      view->FullExpand();
      view->EndUpdate();
    }
  }
}

// Checks the order before it is saved and returns whether it may proceed. After the length test
// the checks do not stop at the first failure: each shows its own message and clears the result,
// so the user learns of all problems in one attempt. An order that may not be changed passes at
// once, as there is nothing of the user's to check.
bool TF_OrdemCompraDiretaDetalhe::ValidaOrdemCompra() {
  if (!permiteAlteracao) return true;
  // A justification its column cannot hold is refused before anything is
  // saved, approved or released without it.
  if (QString::fromStdString(Campo("OBSERVACAO").AsString()).toUcs4().size() > kMaximoJustificativa) {
    // The length is counted in code points and not in QString's UTF-16 units, so a character
    // outside the basic plane counts as one. Exactly 4000 characters pass and 4001 are refused.
    ui::MessageDlg("ATENÇÃO! A justificativa pode ter no máximo 4000 caracteres. Por favor verifique.", ui::mtWarning,
                   {ui::mbOK});
    return false;
  }
  bool result = true;
  // The total is recalculated first and the instalments are then reopened, because TOTAL_PARCELAS
  // is computed only on opening. Without both steps the comparison below could use figures from
  // before the last change.
  CalculaTotalCompra();
  ReabreParcelas();
  // Without instalments there is no row to read, and the sum counts as 0. Such an order passes
  // only if its total is 0 as well.
  const double parcelas = Q_CondicaoPagamento.IsEmpty() ? 0.0 : Q_CondicaoPagamento.FieldByName("TOTAL_PARCELAS").AsFloat();
  const double total = Campo("VALOR_TOTAL").AsFloat();
  // Both sides are rounded to cents, since sums kept in floating point can differ by a tiny
  // fraction even when the money is equal.
  if (RoundCents(parcelas) != RoundCents(total)) {
    // The changes are saved although the check fails, and the order stays in edit, so the user can
    // correct the instalments without losing what was typed.
    GravaOrdemEmEdicao();
    ui::MessageDlg(QString::fromStdString("ATENÇÃO! O Valor Total das Parcelas das Condições Comerciais(R$ " +
                                          FormatMoney(parcelas) + ") está divergente do Valor Total da Compra(R$ " +
                                          FormatMoney(total) + "). Por favor verifique."),
                   ui::mtError, {ui::mbOK});
    result = false;
  }
  // Applies only when the order's category asks for a justification. Ten characters are refused
  // and eleven pass; spaces count, as the text is not trimmed.
  if (Campo("SOLICITA_JUSTIFICATIVA").AsInteger() == 1 && edtJustificativa->toPlainText().size() <= 10) {
    ui::MessageDlg(
        "ATENÇÃO! A Categoria da Compra solicita que seja informado uma justificativa com mais de 10 caracteres. "
        "Por favor verifique.",
        ui::mtWarning, {ui::mbOK});
    result = false;
  }
  // The delivery date is also the base of the due dates: generating instalments without it falls
  // back to today's date.
  if (!DataPreenchida(Campo("PREVISAO_ENTREGA"))) {
    ui::MessageDlg("ATENÇÃO! É obrigatório informar o Prazo Entrega. Por favor verifique", ui::mtError, {ui::mbOK});
    result = false;
  }
  return result;
}

}  // namespace duvka::exportorder
