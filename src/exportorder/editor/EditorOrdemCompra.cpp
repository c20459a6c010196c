// The "Ordem Compra" tab of the order editor: the direct purchase orders
// bought for the order with their situation. New, changed and deleted
// purchase orders go through the purchase order list (its header editor),
// which works on the library's second connection and is never shown here;
// a company that creates its purchase orders elsewhere ties them to the order
// and unties them, one purchase order at a time by its key.
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/GravaJunto.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/windows/PendingInput.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// Delivery place and carrier are optional. Situation, supplier, category, currency and company are
// inner joins, so a purchase order lacking one of them does not appear; a missing category is read
// as category 2 to keep its row. Missing surcharge and discount types are read as 'P'.
constexpr const char* kOrdemCompra =
    "SELECT OC.SEQUENCIAL_ORDEM_COMPRA, OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.NUMERO_ORDEM,\n"
    "       OC.DATA_CRIACAO, OC.DATA_EMISSAO, OC.DATA_FATURAMENTO, OC.USUARIO_CRIACAO, OC.PREVISAO_ENTREGA,\n"
    "       OC.CODIGO_EMPRESA, OC.DIRETA, OC.OBSERVACAO, OC.CODIGO_FORNECEDOR, OC.ID_CATEGORIA_COMPRA_DIRETA,\n"
    "       OC.CODIGO_INDICE, OC.SEQUENCIAL_LOCAL_ENTREGA, OC.SEQUENCIAL_TRANSPORTADORA, OC.FRETE, OC.VALOR_TOTAL,\n"
    "       OC.ENVIADA, OC.TIPO_FRETE, OC.DESCONTO, OC.DESCONTO2, OC.APROVADO, OC.DATA_BAIXA, OC.ACRESCIMOS, OC.IPI,\n"
    "       OC.WORKFLOW, OC.PRAZO_ENTREGA, OC.ID_CONDICAO_PAGAMENTO_COMPRA, OC.ID_ORDEM_VENDA, OC.ORIGEM,\n"
    "       DECODE(OC.ORIGEM, 'O', 'Ordem Venda', 'Cadastro') ORIGEM_DESCRICAO,\n"
    "       NVL(OC.TIPO_ACRESCIMO, 'P') TIPO_ACRESCIMO, NVL(OC.TIPO_DESCONTO, 'P') TIPO_DESCONTO,\n"
    "       S.SITUACAO_COMPRA, TRIM(F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,\n"
    "       CAT.CODIGO CODIGO_CATEGORIA, CAT.DESCRICAO DESCRICAO_CATEGORIA, CAT.APLICACAO, CAT.SOLICITA_JUSTIFICATIVA,\n"
    "       I.DESCRICAO DESCRICAO_MOEDA, I.CIFRA, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
    "       LE.DESCRICAO_LOCAL LOCAL_ENTREGA, T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       NVL(OC.REDESPACHO, 0) REDESPACHO,\n"
    "       OC.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL DESCRICAO_EMPRESA,\n"
    "       '(' || I.CIFRA || ') ' || I.DESCRICAO DESCRICAO_MOEDA_CIFRA\n"
    "  FROM duvka_mat.ordem_compra OC, duvka_mat.v_situacao_ordem_compra S, duvka_mat.fornecedor F,\n"
    "       duvka_mat.categoria_compra_direta CAT, duvka_fin.indice I, duvka_fis.empresa EMP,\n"
    "       duvka_mat.local_entrega LE, duvka_ven.transportadora T\n"
    " WHERE OC.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "   AND S.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND S.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA\n"
    "   AND F.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR\n"
    "   AND CAT.ID_CATEGORIA_COMPRA_DIRETA = NVL(OC.ID_CATEGORIA_COMPRA_DIRETA, 2)\n"
    "   AND I.CODIGO_INDICE = OC.CODIGO_INDICE\n"
    "   AND EMP.CODIGO_EMPRESA = OC.CODIGO_EMPRESA\n"
    "   AND LE.SEQUENCIAL_LOCAL_ENTREGA (+) = OC.SEQUENCIAL_LOCAL_ENTREGA\n"
    "   AND T.SEQUENCIAL_TRANSPORTADORA (+) = OC.SEQUENCIAL_TRANSPORTADORA\n"
    " ORDER BY OC.ANO_ORDEM_COMPRA DESC, OC.NUMERO_ORDEM_COMPRA DESC";

// The purchase orders no sales order has yet, newest first; the last column,
// the purchase order's key, is what the search gives back.
constexpr const char* kOrdensSemVenda =
    "SELECT OC.ANO_ORDEM_COMPRA \"Ano\", OC.NUMERO_ORDEM_COMPRA \"Número O.C\", OC.DATA_EMISSAO \"Data Emissão\",\n"
    "       OC.CODIGO_FORNECEDOR \"Fornecedor\", F.RAZAO_SOCIAL \"Razão Social\", CI.NOME \"Cidade\", CI.UF \"UF\",\n"
    "       OC.PREVISAO_ENTREGA \"Data Entrega\", OC.VALOR_TOTAL \"Valor Total\", OC.NUMERO_ORDEM \"Número Ordem\",\n"
    "       OC.SEQUENCIAL_ORDEM_COMPRA \"Sequencial\"\n"
    "  FROM duvka_mat.ordem_compra OC, duvka_mat.fornecedor F, duvka_fin.cep CEP, duvka_fin.cidade CI\n"
    " WHERE OC.ID_ORDEM_VENDA IS NULL\n"
    "   AND F.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR\n"
    "   AND CEP.CEP (+) = F.CEP\n"
    "   AND CI.ID_CIDADE (+) = CEP.ID_CIDADE\n"
    " ORDER BY OC.DATA_EMISSAO DESC";
// The position counts from one in the select list above, where "Ano" is 1 and "Sequencial" is 11.
// Adding or removing a column there means changing this number, or the search returns another
// column as the key.
constexpr int kColunaSequencial = 11;

// The null test is repeated at the write: if someone tied the purchase order to another sales
// order after the search was opened, no row matches and that tie is kept.
constexpr const char* kVincula =
    "update duvka_mat.ordem_compra set id_ordem_venda = :id_ordem_venda\n"
    " where sequencial_ordem_compra = :sequencial_ordem_compra and id_ordem_venda is null";
// Naming the sales order as well means that a purchase order tied elsewhere in the meantime is not
// untied from there.
constexpr const char* kDesvincula =
    "update duvka_mat.ordem_compra set id_ordem_venda = null\n"
    " where sequencial_ordem_compra = :sequencial_ordem_compra and id_ordem_venda = :id_ordem_venda";

}  // namespace

void TF_OrdemVendaExportacaoDetalhe::PreparaOrdemCompra() {
  Q_OrdemCompra.SQL.SetText(kOrdemCompra);
  Q_OrdemCompra.CachedUpdates = true;
  Q_OrdemCompra.AfterOpen = [this](dataset::DataSet&) { Q_OrdemCompraAfterOpen(); };
  // The grid only displays; changes are made through the three buttons, each of which reopens the
  // query afterwards.
  cxgOrdemCompraTB->SetReadOnly(true);
  cxgOrdemCompraTBView = cxgOrdemCompraTB->AddView("cxgOrdemCompraTBView", &DS_OrdemCompra);
  cxgOrdemCompraTBView->OptionsView.ColumnAutoWidth = true;
  // The order of the pairs is the order of the columns. Each field name must be a column or alias
  // of kOrdemCompra.
  const std::pair<const char*, const char*> colunas[] = {
      {"ANO_ORDEM_COMPRA", "Ano"},       {"NUMERO_ORDEM_COMPRA", "Número"},
      {"NUMERO_ORDEM", "Documento"},     {"REDESPACHO", "Redespacho"},
      {"DATA_EMISSAO", "Emissão"},       {"USUARIO_CRIACAO", "Usuário"},
      {"SITUACAO_COMPRA", "Situação"},   {"PREVISAO_ENTREGA", "Previsão Entrega"},
      {"LOCAL_ENTREGA", "Local Entrega"}, {"FRETE", "Frete"},
      {"VALOR_TOTAL", "Valor Total"}};
  for (const auto& [campo, titulo] : colunas) {
    // The column's object name is the grid prefix followed by the field name, for example
    // cxgOrdemCompraTBFRETE.
    ui::ViewColumn* coluna =
        cxgOrdemCompraTBView->AddColumn(QString("cxgOrdemCompraTB") + campo, campo, QString::fromUtf8(titulo));
    // The query turns a null here into 0, so the check box has a definite value to show.
    if (QString(campo) == "REDESPACHO") coluna->Properties.Kind = ui::EditorKind::CheckBox;
  }
  connect(b_IncluirOrdemCompra, &QToolButton::clicked, this, dataset::Dispatched([this] { b_IncluirOrdemCompraClick(); }));
  connect(b_AlteraOrdemCompra, &QToolButton::clicked, this, dataset::Dispatched([this] { b_AlteraOrdemCompraClick(); }));
  connect(B_ExcluirOrdemCompra, &QToolButton::clicked, this, dataset::Dispatched([this] { B_ExcluirOrdemCompraClick(); }));
}

void TF_OrdemVendaExportacaoDetalhe::ReabreOrdemCompra() {
  // The key is taken from the order at the moment of the call, so this has to run after the order
  // has received its key.
  Reabre(Q_OrdemCompra, {{"ID_ORDEM_VENDA", Campo("ID_ORDEM_VENDA").Value()}});
}

void TF_OrdemVendaExportacaoDetalhe::Q_OrdemCompraAfterOpen() {
  // The formats are set at each opening. They change only how the amounts are displayed, not the
  // values, and use two decimals.
  for (const char* campo : {"FRETE", "VALOR_TOTAL", "ACRESCIMOS", "DESCONTO", "DESCONTO2"})
    Q_OrdemCompra.FieldByName(campo).DisplayFormat = "###,###,##0.00";
}

bool TF_OrdemVendaExportacaoDetalhe::InformaOrdemCompra() {
  // This parameter decides between two ways of working: with 1 the buttons tie and untie existing
  // purchase orders, with any other value they create and delete them.
  return Parametro(Q_ParametroExportacao, "INFORMAR_ORDEM_COMPRA").AsFloat() == 1;
}

// The frame shared by the three buttons: check, save the order, run the operation, reopen the
// list. An exception in the save or in the operation skips the steps after it.
void TF_OrdemVendaExportacaoDetalhe::OperacaoOrdemCompra(QAbstractButton* botao, bool precisaLinha,
                                                       const std::function<void()>& operacao) {
  // The test also covers a call that does not come from a click, where the toolkit would not have
  // blocked a disabled button.
  if (!botao->isEnabled()) return;
  // Changing and deleting need a current row, as their operations read its key without testing
  // again.
  if (precisaLinha && (!Q_OrdemCompra.Active() || Q_OrdemCompra.IsEmpty())) return;
  // The buttons take no focus: what is still being typed in the order goes
  // into the save.
  ui::WriteTypedValue(*this);
  // The order is saved before the operation, since the purchase order refers to it and may be
  // written over another connection that sees only committed data. Edit then puts the order back
  // into the state the user was working in.
  if (OrdemEditando()) {
    Grava();
    MainTable->Edit();
  }
  operacao();
  // The list is reopened even if the user gave up inside the operation, because the operation
  // reports no result.
  ReabreOrdemCompra();
}

// Runs an operation against a hidden purchase order list that exists only for the length of the
// call. The list connects with the parameters of the library's Database1.
void TF_OrdemVendaExportacaoDetalhe::ComListaOrdemCompra(const std::function<void()>& operacao) {
  const data::TDatabase& database1 = data::DataModule_Library->Database1;
  auto* lista = new TF_OrdemCompraDireta(this, database1.ParamValue("SERVER NAME"), database1.ParamValue("USER NAME"),
                                         database1.ParamValue("PASSWORD"), database1.ParamValue("DEFAULT COMPANY"));
  // The global is set before the operation runs, as the operations reach the list and its table
  // through it and not through a parameter.
  F_OrdemCompraDireta = lista;
  try {
    DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
    lista->OrigemOrdemCompra = "O";
    DUVKA_FALSE_WARNING_END
    lista->IdOrdemVenda = Campo("ID_ORDEM_VENDA").AsFloat();
    lista->vCodEmpresa = static_cast<int>(Campo("CODIGO_EMPRESA").AsInteger());
    // The form is never displayed, so its show handler is called by hand. Origin, sales order and
    // company are assigned before it, so that they are in place for whatever the handler does and
    // for the operation.
    lista->FormShow();
    operacao();
  } catch (...) {
    // The list is released on both paths, here before the exception goes on to the caller, so a
    // failed operation leaves no hidden form behind.
    lista->Release();
    throw;
  }
  lista->Release();
}

void TF_OrdemVendaExportacaoDetalhe::b_IncluirOrdemCompraClick() {
  OperacaoOrdemCompra(b_IncluirOrdemCompra, false, [this] {
    // Where purchase orders are created here, the header editor gets a new record on the list's
    // table, and the origin and sales order set on the list mark where it comes from.
    if (!InformaOrdemCompra()) {
      ComListaOrdemCompra([] { F_OrdemCompraDiretaDetalhe->NovoRegistro(F_OrdemCompraDireta->MainTable); });
      return;
    }
    const Variant escolhida =
        forms::F_PesquisaGlobal5->Open(kOrdensSemVenda, kColunaSequencial, 2, 3, forms::pgWordSearch, "");
    // A null key means nothing was chosen. Leaving here changes no tie, though the caller still
    // reopens the list.
    if (escolhida.IsNull()) return;
    // The tie is written inside GravaJunto together with the order's table, on the main session
    // and not on the list's connection. Both keys are bound as parameters, so their types are
    // kept.
    forms::GravaJunto(*this, *MainTable, nullptr, [&] {
      dataset::Query vincula(&data::DatabaseSession(), "qryVinculaOrdemCompra");
      vincula.SQL.SetText(kVincula);
      vincula.ParamByName("id_ordem_venda").SetValue(Campo("ID_ORDEM_VENDA").Value());
      vincula.ParamByName("sequencial_ordem_compra").SetValue(escolhida);
      vincula.ExecSQL();
    });
  });
}

void TF_OrdemVendaExportacaoDetalhe::b_AlteraOrdemCompraClick() {
  OperacaoOrdemCompra(b_AlteraOrdemCompra, true, [this] {
    // Year and number are copied before the hidden list is opened; together they identify the same
    // purchase order in the list's own table, which is a different dataset from the grid's.
    const Variant ano = Q_OrdemCompra.FieldByName("ANO_ORDEM_COMPRA").Value();
    const Variant numero = Q_OrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").Value();
    ComListaOrdemCompra([&] {
      // The editor opens only if the list contains the purchase order. If it was removed in the
      // meantime or falls outside the list, nothing is opened and the grid is simply refreshed.
      if (F_OrdemCompraDireta->MainTable.Locate("ANO_ORDEM_COMPRA;NUMERO_ORDEM_COMPRA", {ano, numero}))
        F_OrdemCompraDiretaDetalhe->AlteraRegistro(F_OrdemCompraDireta->MainTable);
    });
  });
}

void TF_OrdemVendaExportacaoDetalhe::B_ExcluirOrdemCompraClick() {
  OperacaoOrdemCompra(B_ExcluirOrdemCompra, true, [this] {
    // Here the button only clears the tie: the purchase order itself stays and can be picked again
    // in the search for those without a sales order.
    if (InformaOrdemCompra()) {
      forms::GravaJunto(*this, *MainTable, nullptr, [&] {
        dataset::Query desvincula(&data::DatabaseSession(), "qryDesvinculaOrdemCompra");
        desvincula.SQL.SetText(kDesvincula);
        // The key comes from the current grid row, which OperacaoOrdemCompra has checked to exist.
        // The query is reopened only after the update, so the row is still the one selected.
        desvincula.ParamByName("sequencial_ordem_compra")
            .SetValue(Q_OrdemCompra.FieldByName("SEQUENCIAL_ORDEM_COMPRA").Value());
        desvincula.ParamByName("id_ordem_venda").SetValue(Campo("ID_ORDEM_VENDA").Value());
        desvincula.ExecSQL();
      });
      return;
    }
    // In the other way of working the purchase order is really deleted, through the header editor
    // and not by a statement here, after being located by year and number as for a change.
    const Variant ano = Q_OrdemCompra.FieldByName("ANO_ORDEM_COMPRA").Value();
    const Variant numero = Q_OrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").Value();
    ComListaOrdemCompra([&] {
      if (F_OrdemCompraDireta->MainTable.Locate("ANO_ORDEM_COMPRA;NUMERO_ORDEM_COMPRA", {ano, numero}))
        F_OrdemCompraDiretaDetalhe->ExcluiRegistro(F_OrdemCompraDireta->MainTable, true, 0);
    });
  });
}

}  // namespace duvka::exportorder
