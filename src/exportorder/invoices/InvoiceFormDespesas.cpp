// The tab "Despesas" of the invoice form: the expenses planned for the
// invoice by ledger account (kept through the planned-expense dialog and
// written at once), the share of the purchase invoices' costs the server
// apportions to it, and both side by side per account.
#include <memory>
#include <span>

#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// The inner joins to conta_contabil and empresa decide what is listed: a planned row whose account
// or company finds no match drops out. CONTA_CONTABIL, RAZAO_SOCIAL, CONTA and
// DESCRICAO_CONTA_CONTABIL exist only through the joins, so the three write statements below leave
// them out and touch invoice_despesa_previsao alone.
constexpr const char* kDespesasPrevisao =
    "SELECT * FROM(\n"
    " SELECT /*PRG #7309*/ n.*,\n"
    "        cc.codigo_conta_contabil || ' - ' || cc.descricao conta_contabil ,\n"
    "        e.RAZAO_SOCIAL ,\n"
    "        cc.conta,\n"
    "        cc.descricao  descricao_conta_contabil\n"
    "   FROM duvka_ven.INVOICE_DESPESA_PREVISAO n,\n"
    "        duvka_fis.conta_contabil cc,\n"
    "        duvka_fis.empresa e\n"
    "  WHERE n.codigo_conta_contabil    = cc.codigo_conta_contabil\n"
    "    and n.codigo_empresa           = e.codigo_empresa\n"
    "    AND n.Id_Invoice               = :id_invoice\n"
    ")\n"
    "ORDER BY codigo_conta_contabil";

// The parameters carry the names of the dataset's fields, which is how the update object pairs
// them with the posted row. A renamed field in the select therefore needs the same new name here.
// Key, invoice, company, user and creation date come from Q_DespesasPrevisaoAfterInsert, the rest
// from the user's entry.
constexpr const char* kInsereDespesa =
    "insert into duvka_ven.invoice_despesa_previsao\n"
    "  (id_invoice_despesa_previsao,\n"
    "   id_invoice,\n"
    "   codigo_empresa,\n"
    "   codigo_conta_contabil,\n"
    "   data_criacao,\n"
    "   data_previsao,\n"
    "   usuario_criacao,\n"
    "   valor)\n"
    "values\n"
    "  (:id_invoice_despesa_previsao,\n"
    "   :id_invoice,\n"
    "   :codigo_empresa,\n"
    "   :codigo_conta_contabil,\n"
    "   :data_criacao,\n"
    "   :data_previsao,\n"
    "   :usuario_criacao,\n"
    "   :valor)";

// data_criacao and usuario_criacao are left out on purpose of the set list, so an altered row
// keeps the stamp it got when inserted. The old_ prefix asks for the key as it was read, not as it
// may stand in the edited row.
constexpr const char* kAlteraDespesa =
    "update duvka_ven.invoice_despesa_previsao\n"
    "   set id_invoice                  = :id_invoice,\n"
    "       codigo_empresa              = :codigo_empresa,\n"
    "       codigo_conta_contabil       = :codigo_conta_contabil,\n"
    "       data_previsao               = :data_previsao,\n"
    "       valor                       = :valor\n"
    " where id_invoice_despesa_previsao = :old_id_invoice_despesa_previsao";

// Only the key is compared, so a row someone else changed in the meantime is deleted all the same.
constexpr const char* kExcluiDespesa =
    "delete from DUVKA_VEN.INVOICE_DESPESA_PREVISAO\n"
    "where\n"
    "  ID_INVOICE_DESPESA_PREVISAO = :OLD_ID_INVOICE_DESPESA_PREVISAO";

// The cost lines of the purchase invoices tied to the invoice, each valued
// at the invoice's share.
constexpr const char* kNotasDespesa =
    "SELECT * FROM(\n"
    " SELECT /*PRG #7309*/ ne.codigo_empresa,\n"
    "        ne.nota_entrada,\n"
    "        ne.sequencial_nota_entrada ,\n"
    "        ne.data_entrada,\n"
    "        f.razao_social,        \n"
    "        NVL(DUVKA_VEN.PKG_INVOICE.RATEIO_DESPESAS_INVOICE(N.ID_INVOICE,CC.CODIGO_CONTA_CONTABIL,NE.SEQUENCIAL_"
    "NOTA_ENTRADA),0) VALOR,\n"
    "        cc.codigo_conta_contabil || ' - ' || cc.descricao conta_contabil ,\n"
    "        cc.codigo_conta_contabil\n"
    "   FROM duvka_mat.nota_entrada_invoice n,\n"
    "        duvka_mat.nota_entrada ne,\n"
    "        duvka_mat.fornecedor f,        \n"
    "        duvka_mat.nota_entrada_custo nec,\n"
    "        duvka_fis.conta_contabil cc\n"
    "  WHERE n.sequencial_nota_entrada    = ne.sequencial_nota_entrada\n"
    "    AND ne.codigo_fornecedor         = f.codigo_fornecedor\n"
    "    AND nec.sequencial_nota_entrada  = ne.sequencial_nota_entrada\n"
    "    AND nec.codigo_conta_contabil    = cc.codigo_conta_contabil \n"
    "    AND n.Id_Invoice                 = :id_invoice\n"
    ")\n"
    "ORDER BY codigo_conta_contabil";

// One row per account with a planned expense or a realised cost line of the
// invoice: the planned rows and the realised rows (as the two lists show
// them) are put one under the other, so each counts once, and summed.
constexpr const char* kDespesas =
    "SELECT /*PRG #7309*/ d.codigo_conta_contabil,\n"
    "       d.codigo_conta_contabil || ' - ' || d.descricao conta_contabil,\n"
    "       SUM(d.previsto) previsto,\n"
    "       SUM(d.realizado) realizado,\n"
    "       SUM(d.previsto) - SUM(d.realizado) diferenca\n"
    "  FROM (SELECT cc.codigo_conta_contabil, cc.descricao, NVL(n.valor, 0) previsto, 0 realizado\n"
    "          FROM duvka_ven.invoice_despesa_previsao n,\n"
    "               duvka_fis.conta_contabil cc,\n"
    "               duvka_fis.empresa e\n"
    "         WHERE n.codigo_conta_contabil = cc.codigo_conta_contabil\n"
    "           AND n.codigo_empresa        = e.codigo_empresa\n"
    "           AND n.id_invoice            = :ID_INVOICE\n"
    "        UNION ALL\n"
    "        SELECT cc.codigo_conta_contabil, cc.descricao, 0 previsto,\n"
    "               NVL(DUVKA_VEN.PKG_INVOICE.RATEIO_DESPESAS_INVOICE(n.id_invoice, cc.codigo_conta_contabil,\n"
    "                                                                ne.sequencial_nota_entrada), 0) realizado\n"
    "          FROM duvka_mat.nota_entrada_invoice n,\n"
    "               duvka_mat.nota_entrada ne,\n"
    "               duvka_mat.fornecedor f,\n"
    "               duvka_mat.nota_entrada_custo nec,\n"
    "               duvka_fis.conta_contabil cc\n"
    "         WHERE n.sequencial_nota_entrada   = ne.sequencial_nota_entrada\n"
    "           AND ne.codigo_fornecedor        = f.codigo_fornecedor\n"
    "           AND nec.sequencial_nota_entrada = ne.sequencial_nota_entrada\n"
    "           AND nec.codigo_conta_contabil   = cc.codigo_conta_contabil\n"
    "           AND n.id_invoice                = :ID_INVOICE) d\n"
    " GROUP BY d.codigo_conta_contabil, d.descricao\n"
    " ORDER BY d.codigo_conta_contabil";

constexpr const char* kContaInvalida = "Informe uma conta contábil válida!";

// `campo` must be a column of the query behind the view, since it binds the grid column and also
// ends its name; `titulo` is only the caption.
struct ColunaDespesa {
  const char* campo;
  const char* titulo;
};
// The account is missing from all three lists because VisaoPorConta adds it to every view itself,
// as the grouping column.
constexpr ColunaDespesa kColunasPrevisao[] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"DATA_PREVISAO", "Data Prevista"}, {"VALOR", "Valor"}};
constexpr ColunaDespesa kColunasNotas[] = {{"CODIGO_EMPRESA", "Empresa"},      {"NOTA_ENTRADA", "Nota Entrada"},
                                    {"DATA_ENTRADA", "Data Entrada"},   {"RAZAO_SOCIAL", "Fornecedor"},
                                    {"VALOR", "Valor"}};
// This list serves three places: the columns of the summary, its footer sums and the display
// formats set in Q_DespesasAfterOpen. An entry added here must therefore be a numeric column of
// kDespesas.
constexpr ColunaDespesa kColunasResumo[] = {
    {"PREVISTO", "Valor Previsto"}, {"REALIZADO", "Valor Realizado"}, {"DIFERENCA", "Diferença"}};

// A read-only view of `source` grouped by account, with `colunas`.
ui::GridView* VisaoPorConta(ui::Grid* grid, const char* nome, ui::DataSource* source,
                            std::span<const ColunaDespesa> colunas) {
  ui::GridView* view = grid->AddView(nome, source);
  // The grid never writes to the dataset by itself; planned expenses change only through the
  // dialog, where the permission test comes first.
  view->OptionsData.Editing = view->OptionsData.Inserting = view->OptionsData.Appending = false;
  view->OptionsData.Deleting = false;
  view->OptionsView.ColumnAutoWidth = true;
  // The view's name goes in front of the field's, because the views share field names: VALOR
  // becomes "cxGridDBDespesasPrevisaoVALOR" in one and "cxGridDBNotasDespesaVALOR" in another.
  ui::ViewColumn* conta = view->AddColumn(QString(nome) + "CONTA_CONTABIL", "CONTA_CONTABIL", "Conta Contábil");
  // Grouped at the outermost level, the account is the heading of its rows, so its own column is
  // hidden to keep it from being shown twice.
  conta->SetGroupIndex(0);
  conta->SetVisible(false);
  for (const ColunaDespesa& coluna : colunas) view->AddColumn(QString(nome) + coluna.campo, coluna.campo, coluna.titulo);
  return view;
}

}  // namespace

// Has to run before ReabreDespesas, which opens the queries given their SQL here and expands the
// views created here. The handlers capture `this`, so the datasets and controls must not fire them
// once the form is gone.
void TF_OrdemVendaExportacaoDetalheInvoice::PreparaDespesas() {
  Q_DespesasPrevisao.SQL.SetText(kDespesasPrevisao);
  // The select is a join, so posted rows are held in the cache and written through the update
  // object's statements. Posting alone does not reach the database; the AfterPost and AfterDelete
  // handlers pass each change on to GravaMovimento.
  Q_DespesasPrevisao.CachedUpdates = true;
  Q_DespesasPrevisao.UpdateObject = &Upd_DespesasPrevisao;
  Upd_DespesasPrevisao.InsertSQL.SetText(kInsereDespesa);
  Upd_DespesasPrevisao.ModifySQL.SetText(kAlteraDespesa);
  Upd_DespesasPrevisao.DeleteSQL.SetText(kExcluiDespesa);
  Q_DespesasPrevisao.AfterInsert = [this](dataset::DataSet&) { Q_DespesasPrevisaoAfterInsert(); };
  Q_DespesasPrevisao.BeforePost = [this](dataset::DataSet&) { Q_DespesasPrevisaoBeforePost(); };
  Q_DespesasPrevisao.AfterPost = [this](dataset::DataSet&) { Q_DespesasPrevisaoAfterPost(); };
  Q_DespesasPrevisao.AfterDelete = [this](dataset::DataSet&) { Q_DespesasPrevisaoAfterDelete(); };
  Q_DespesasPrevisao.AfterOpen = [this](dataset::DataSet&) { Q_DespesasPrevisaoAfterOpen(); };
  Q_NotasDespesa.SQL.SetText(kNotasDespesa);
  Q_NotasDespesa.AfterOpen = [this](dataset::DataSet&) { Q_NotasDespesaAfterOpen(); };
  Q_Despesas.SQL.SetText(kDespesas);
  Q_Despesas.BeforeOpen = [this](dataset::DataSet&) { Q_DespesasBeforeOpen(); };
  Q_Despesas.AfterOpen = [this](dataset::DataSet&) { Q_DespesasAfterOpen(); };

  cxGridDBDespesasPrevisao =
      VisaoPorConta(cxGridDespesasPrevisao, "cxGridDBDespesasPrevisao", &DS_DespesasPrevisao, kColunasPrevisao);
  cxGridDBNotasDespesa = VisaoPorConta(cxGridNotasDespesa, "cxGridDBNotasDespesa", &DS_NotasDespesa, kColunasNotas);
  cxGridDBNotasDespesa->OptionsView.Footer = true;
  cxGridDBNotasDespesa->AddFooterSummary("VALOR", ui::SummaryKind::Sum, "0.00");
  cxGridDBResumoDespesas =
      VisaoPorConta(cxGridResumoDespesas, "cxGridDBResumoDespesas", &DS_Despesas, kColunasResumo);
  // The footers add up all accounts. With 100 planned and 130 realised on one account, and 50 and
  // 20 on another, the differences are -30 and 30 and the footer shows 0.00, although the first
  // account is overspent.
  cxGridDBResumoDespesas->OptionsView.Footer = true;
  for (const ColunaDespesa& coluna : kColunasResumo)
    cxGridDBResumoDespesas->AddFooterSummary(coluna.campo, ui::SummaryKind::Sum, "0.00");
  cxGridDBResumoDespesas->OnCustomDrawCell = [this](const ui::GridRecord& record, const ui::ViewColumn& column,
                                                   QColor& fontColor) {
    cxGridDBResumoDespesasCustomDrawCell(record, column, fontColor);
  };

  // One handler serves the three buttons and tells them apart by the pointer it receives. `botao`
  // is captured by value, since the loop variable is gone by the time of a click.
  for (ui::SpeedButton* botao : {btnInserirDespesasPrevisao, btnExcluirDespesasPrevisao, btnAlterarDespesasPrevisao})
    botao->OnClick([this, botao] { btnInserirDespesasPrevisaoClick(botao); });
  // A double click stands for the alter button, so it passes the same permission and empty-list
  // tests.
  cxGridDBDespesasPrevisao->OnDblClick = [this] { btnInserirDespesasPrevisaoClick(btnAlterarDespesasPrevisao); };
}

// Every opening reads the three lists again, with every account open.
void TF_OrdemVendaExportacaoDetalheInvoice::ReabreDespesas() {
  // These two get the invoice's key handed over with the reopening, while Q_Despesas fetches it in
  // its BeforeOpen handler.
  Reabre(Q_NotasDespesa, {{"id_invoice", Invoice("ID_INVOICE").Value()}});
  Reabre(Q_DespesasPrevisao, {{"id_invoice", Invoice("ID_INVOICE").Value()}});
  // Opening a dataset that is already open does nothing, so without the Close the summary would
  // keep the figures of the earlier invoice.
  Q_Despesas.Close();
  Q_Despesas.Open();
  // Expanding comes last because the groups are built from the rows just read.
  cxGridDBNotasDespesa->FullExpand();
  cxGridDBResumoDespesas->FullExpand();
}

// Without leave to change the invoice, whichever button was used, the
// current planned expense is only shown. The list is read again and the
// invoice's situation refreshed in every case; the realised list and the
// summary wait for the next opening.
void TF_OrdemVendaExportacaoDetalheInvoice::btnInserirDespesasPrevisaoClick(ui::SpeedButton* Sender) {
  auto dialogo = std::make_unique<TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao>(*this);
  // Published while the dialog lives, so that Q_DespesasPrevisaoBeforePost can put the focus back
  // on its account field.
  F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao = dialogo.get();
  // The order matters: the shared pointer is cleared before the dialog it points to is destroyed,
  // and the dialog is gone before the dataset it was given is closed. Reopening sets no parameter,
  // so the list relies on the invoice bound by the last ReabreDespesas.
  auto fim = [&] {
    F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao = nullptr;
    dialogo.reset();
    Q_DespesasPrevisao.Close();
    Q_DespesasPrevisao.Open();
    AtualizaSituacaoInvoice();
  };
  // `fim` has to run on both ways out. After a failure it cleans up first and the same exception
  // then goes on to the caller; otherwise the shared pointer would be left dangling.
  try {
    if (!PermiteEditarInvoice()) {
      dialogo->SomenteConsulta();
      if (!Q_DespesasPrevisao.IsEmpty()) dialogo->ConsultaRegistro(Q_DespesasPrevisao);
    } else if (Sender == btnInserirDespesasPrevisao) {
      dialogo->NovoRegistro(Q_DespesasPrevisao);
    } else if (Sender == btnAlterarDespesasPrevisao) {
      // With an empty list there is no current row to alter, so the click only ends in the reload.
      if (!Q_DespesasPrevisao.IsEmpty()) dialogo->AlteraRegistro(Q_DespesasPrevisao);
    } else if (Sender == btnExcluirDespesasPrevisao) {
      dialogo->ExcluiRegistro(Q_DespesasPrevisao, true, 0);
    }
  } catch (...) {
    fim();
    throw;
  }
  fim();
}

// Runs as soon as a new row is started, before the user enters anything. Account, planned date and
// value are left open; of these, only the account is checked when the row is posted.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_DespesasPrevisaoAfterInsert() {
  Q_DespesasPrevisao.FieldByName("ID_INVOICE_DESPESA_PREVISAO")
      .SetAsFloat(U_DUVKA::ProximoSequencial("duvka_ven.sq_invoice_despesa_previsao"));
  Q_DespesasPrevisao.FieldByName("CODIGO_EMPRESA").SetValue(Ordem("CODIGO_EMPRESA").Value());
  // In rows read from the database the company's name comes from the join. A new row has not been
  // through the query yet, so the name is copied in for display; the insert does not store it.
  Q_DespesasPrevisao.FieldByName("RAZAO_SOCIAL")
      .SetValue(Parametro(*editor_.DS_Empresa.DataSet(), "RAZAO_SOCIAL"));
  Q_DespesasPrevisao.FieldByName("ID_INVOICE").SetValue(Invoice("ID_INVOICE").Value());
  Q_DespesasPrevisao.FieldByName("USUARIO_CRIACAO").SetAsString(U_DUVKA::UsuarioBanco());
  Q_DespesasPrevisao.FieldByName("DATA_CRIACAO").SetAsDateTime(U_DUVKA::DataServidor());
}

// A row without an account would be stored and never listed again (the
// list joins the accounts).
void TF_OrdemVendaExportacaoDetalheInvoice::Q_DespesasPrevisaoBeforePost() {
  // Applies to inserted and altered rows alike, as both are posted through this dataset.
  if (!Vazio(Q_DespesasPrevisao.FieldByName("CODIGO_CONTA_CONTABIL"))) return;
  ui::MessageDlg(kContaInvalida, ui::mtWarning, {ui::mbOK});
  // The pointer is null when no dialog is open, and a control can take the focus only while its
  // window is visible, hence both tests.
  if (auto* dialogo = F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao; dialogo && dialogo->isVisible())
    U_DUVKA::FocaControle(dialogo->edtContaContabil);
  // Abort ends the post with an exception that shows no message of its own. The row stays in edit,
  // so the user can add the account and post again, and AfterPost is not reached.
  dataset::Abort();
}

// Writes the cached row right after each post, so no change waits for the invoice itself to be
// saved.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_DespesasPrevisaoAfterPost() { GravaMovimento(Q_DespesasPrevisao); }
void TF_OrdemVendaExportacaoDetalheInvoice::Q_DespesasPrevisaoAfterDelete() { GravaMovimento(Q_DespesasPrevisao); }

// The format is set after each opening, when the query's fields are there to be found. The leading
// comma asks for thousands separators: 1234.5 shows with its thousands set apart and two decimals,
// whereas the footers, with "0.00", show no separator.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_DespesasPrevisaoAfterOpen() {
  Q_DespesasPrevisao.FieldByName("VALOR").DisplayFormat = ",0.00";
}

void TF_OrdemVendaExportacaoDetalheInvoice::Q_NotasDespesaAfterOpen() {
  Q_NotasDespesa.FieldByName("VALOR").DisplayFormat = ",0.00";
}

// Binding here ties the key to every opening, whoever asks for it. The name stands in both halves
// of the union in kDespesas, so planned and realised rows are filtered by the same invoice.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_DespesasBeforeOpen() {
  Q_Despesas.ParamByName("ID_INVOICE").SetValue(Invoice("ID_INVOICE").Value());
}

void TF_OrdemVendaExportacaoDetalheInvoice::Q_DespesasAfterOpen() {
  for (const ColunaDespesa& coluna : kColunasResumo) Q_Despesas.FieldByName(coluna.campo).DisplayFormat = ",0.00";
}

// More spent than planned shows in red in "Diferença".
void TF_OrdemVendaExportacaoDetalheInvoice::cxGridDBResumoDespesasCustomDrawCell(const ui::GridRecord& record,
                                                                                 const ui::ViewColumn& column,
                                                                                 QColor& fontColor) {
  // Called for each cell drawn, so the other columns leave at once and keep their colour.
  if (column.FieldName() != "DIFERENCA") return;
  const Variant diferenca = record.Value("DIFERENCA");
  // The difference is planned minus realised: 100 planned and 130 realised give -30 and turn red,
  // while exactly 0 keeps the normal colour. The null test comes first so that a record without a
  // value is not read as a number.
  if (!diferenca.IsNull() && diferenca.AsFloat() < 0) fontColor = Qt::red;
}

}  // namespace duvka::exportorder
