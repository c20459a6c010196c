// The discounts of the "Financeiro" tab: each tied to an invoice of the order
// and to a receivable title of that invoice, typed in the grid (or in the
// discount form) and written as soon as it is posted.
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/ValoresSql.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::DataSet;
using dataset::Variant;

// Both joins are inner, so a discount shows only while its invoice and its title exist. The two
// numbers and VALOR_MOEDA_NACIONAL serve the display: the statements below do not write them, and
// the national value is worked out again whenever the query runs.
constexpr const char* kDesconto =
    "SELECT /*PRG# 7313*/ D.ID_ORDEM_VENDA_DESCONTO, D.ID_ORDEM_VENDA, D.ID_INVOICE, D.SEQUENCIAL_TITULO_RECEBER,\n"
    "       D.VALOR, D.DATA_TAXA_CAMBIO, D.VALOR_TAXA_CAMBIO, D.MOTIVO, I.NUMERO_INVOICE, T.NUMERO_TITULO,\n"
    "       D.VALOR * D.VALOR_TAXA_CAMBIO VALOR_MOEDA_NACIONAL\n"
    "  FROM duvka_ven.ordem_venda_desconto D, duvka_ven.invoice I, duvka_fin.titulo_receber T\n"
    " WHERE I.id_invoice = D.id_invoice\n"
    "   AND T.sequencial_titulo_receber = D.sequencial_titulo_receber\n"
    "   AND D.ID_ORDEM_VENDA = :id_ordem_venda\n"
    " ORDER BY D.ID_ORDEM_VENDA_DESCONTO";

// The row is found by the key it had before the edit (OLD_), as the key is itself among the
// columns set. TRUNC drops the time of day from the rate's date.
constexpr const char* kModificaDesconto =
    "UPDATE /*PROG# 7313*/ DUVKA_VEN.ORDEM_VENDA_DESCONTO\n"
    "   SET ID_ORDEM_VENDA_DESCONTO = :ID_ORDEM_VENDA_DESCONTO, ID_ORDEM_VENDA = :ID_ORDEM_VENDA,\n"
    "       ID_INVOICE = :ID_INVOICE, SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, VALOR = :VALOR,\n"
    "       DATA_TAXA_CAMBIO = TRUNC(:DATA_TAXA_CAMBIO), VALOR_TAXA_CAMBIO = :VALOR_TAXA_CAMBIO, MOTIVO = :MOTIVO\n"
    " WHERE ID_ORDEM_VENDA_DESCONTO = :OLD_ID_ORDEM_VENDA_DESCONTO";
constexpr const char* kIncluiDesconto =
    "INSERT /*PROG# 7313*/ INTO DUVKA_VEN.ORDEM_VENDA_DESCONTO\n"
    "  (ID_ORDEM_VENDA_DESCONTO, ID_ORDEM_VENDA, ID_INVOICE, SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_TAXA_CAMBIO,\n"
    "   VALOR_TAXA_CAMBIO, MOTIVO)\n"
    "VALUES (:ID_ORDEM_VENDA_DESCONTO, :ID_ORDEM_VENDA, :ID_INVOICE, :SEQUENCIAL_TITULO_RECEBER, :VALOR,\n"
    "        TRUNC(:DATA_TAXA_CAMBIO), :VALOR_TAXA_CAMBIO, :MOTIVO)";
constexpr const char* kExcluiDesconto =
    "DELETE /*PROG# 7313*/ FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO WHERE ID_ORDEM_VENDA_DESCONTO = :OLD_ID_ORDEM_VENDA_DESCONTO";

// Selecting from dual gives one row even when there is no rate, and nvl makes a missing rate 0, so
// the caller reads the result without testing it. The date is the database's, without the time.
constexpr const char* kTaxaDoDia =
    "select /*PRG# 7313*/ nvl(duvka_fin.valor_indice(:codigo_indice, trunc(sysdate)),0) valor_taxa, trunc(sysdate) "
    "data_atual from dual";

// The order is part of the test: a number that exists only on another order finds nothing.
constexpr const char* kInvoiceDaOrdem =
    "SELECT /*PRG# 7313*/ id_invoice FROM duvka_ven.invoice\n"
    " WHERE id_ordem_venda = :id_ordem_venda AND numero_invoice = :numero_invoice";

// The title is reached from the invoice through its containers: each container's sequencial_pedido
// leads to the titles related to it. Two containers with the same sequencial_pedido bring the same
// title twice; the caller reads a single row.
constexpr const char* kTituloDaInvoice =
    "SELECT /*PRG# 7313*/ T.sequencial_titulo_receber\n"
    "  FROM duvka_fin.titulo_receber T, duvka_fin.relacionamento_titulo_receber R, duvka_ven.container C\n"
    " WHERE R.sequencial_titulo_receber = T.sequencial_titulo_receber\n"
    "   AND C.sequencial_pedido = R.sequencial_pedido\n"
    "   AND C.id_invoice = :id_invoice\n"
    "   AND T.numero_titulo = :numero_titulo";

struct ColunaDesconto {
  const char* campo;
  const char* titulo;
  ui::EditorKind editor;
  // Null leaves the column without a mask of its own. In a two-part mask the second part is for
  // negatives: -1234.5 under ",0.00;(,0.00)" reads (1,234.50), with the separators of the locale.
  const char* formato;
};

constexpr ColunaDesconto kColunasDesconto[] = {
    {"NUMERO_INVOICE", "Invoice", ui::EditorKind::Button, nullptr},
    {"NUMERO_TITULO", "Título", ui::EditorKind::Button, nullptr},
    {"VALOR", "Valor", ui::EditorKind::Text, ",0.00;(,0.00)"},
    {"DATA_TAXA_CAMBIO", "Data Câmbio", ui::EditorKind::Date, nullptr},
    {"VALOR_TAXA_CAMBIO", "Valor Câmbio", ui::EditorKind::Text, ",0.00000;(,0.00000)"},
    {"VALOR_MOEDA_NACIONAL", "Valor Nacional", ui::EditorKind::Text, ",0.00;(,0.00)"},
    {"MOTIVO", "Motivo", ui::EditorKind::Memo, nullptr},
};

}  // namespace

// Ties the query, its update statements, the grid, the buttons and the menu together. A posted row
// passes BeforePost, which turns the typed numbers into keys, and then AfterPost, which writes it.
void TF_OrdemVendaExportacaoDetalhe::PreparaDescontos() {
  Q_Desconto.SQL.SetText(kDesconto);
  // With cached updates a post or a delete stays in memory until ApplyUpdates, so both AfterPost
  // and AfterDelete have to lead there.
  Q_Desconto.CachedUpdates = true;
  Q_Desconto.UpdateObject = &Upd_Desconto;
  Upd_Desconto.ModifySQL.SetText(kModificaDesconto);
  Upd_Desconto.InsertSQL.SetText(kIncluiDesconto);
  Upd_Desconto.DeleteSQL.SetText(kExcluiDesconto);
  Q_Desconto.AfterOpen = [this](DataSet&) { Q_DescontoAfterOpen(); };
  Q_Desconto.AfterInsert = [this](DataSet&) { Q_DescontoAfterInsert(); };
  Q_Desconto.BeforePost = [this](DataSet&) { Q_DescontoBeforePost(); };
  Q_Desconto.AfterPost = [this](DataSet&) { Q_DescontoAfterPost(); };
  Q_Desconto.AfterDelete = [this](DataSet&) { Q_DescontoAfterPost(); };

  DTV_Desconto = cxGrid2->AddView("DTV_Desconto", &DS_Desconto);
  DTV_Desconto->KeyField = "ID_ORDEM_VENDA_DESCONTO";
  DTV_Desconto->OptionsView.NewItemRow = true;
  DTV_Desconto->OptionsView.NewItemRowInfoText = "Clique aqui para incluir um novo registro";
  DTV_Desconto->OptionsView.Footer = true;
  DTV_Desconto->OptionsBehavior.GoToNextCellOnEnter = true;
  for (const ColunaDesconto& coluna : kColunasDesconto) {
    ui::ViewColumn* column =
        DTV_Desconto->AddColumn(QString("DTV_Desconto") + coluna.campo, coluna.campo, coluna.titulo);
    column->Properties.Kind = coluna.editor;
    if (coluna.formato) column->Properties.DisplayFormat = coluna.formato;
  }
  // This value is derived from two other columns, so it is shown but not typed.
  DTV_Desconto->ColumnByField("VALOR_MOEDA_NACIONAL")->SetEditing(false);
  DTV_Desconto->AddFooterSummary("VALOR", ui::SummaryKind::Sum, ",0.00");
  DTV_Desconto->AddFooterSummary("VALOR_MOEDA_NACIONAL", ui::SummaryKind::Sum, ",0.00");
  DTV_Desconto->ColumnByField("NUMERO_INVOICE")->OnButtonClick = [this](ui::ViewColumn&) {
    DTV_DescontoNUMERO_INVOICEPropertiesButtonClick();
  };
  DTV_Desconto->ColumnByField("NUMERO_TITULO")->OnButtonClick = [this](ui::ViewColumn&) {
    DTV_DescontoNUMERO_TITULOPropertiesButtonClick();
  };
  // A typed value or rate shows its national value at once.
  for (const char* field : {"VALOR", "VALOR_TAXA_CAMBIO"})
    // DTV_DescontoVALORPropertiesValidate, DTV_DescontoVALOR_TAXA_CAMBIOPropertiesValidate
    DTV_Desconto->ColumnByField(field)->OnChange = [this](ui::ViewColumn&) {
      // The product goes into a field of the row, which takes a value only while the row is being
      // edited or inserted.
      if (!Editing(Q_Desconto)) return;
      // This is the same product the query computes, so the row already shows what a reopen would:
      // 1000.00 at a rate of 5.25 gives 5250.00.
      Q_Desconto.FieldByName("VALOR_MOEDA_NACIONAL")
          .SetAsFloat(Q_Desconto.FieldByName("VALOR").AsFloat() * Q_Desconto.FieldByName("VALOR_TAXA_CAMBIO").AsFloat());
    };
  // The grid's own answer, the unnamed bool, is left as it came; the event is used just to hand
  // the record on.
  DTV_Desconto->OnCanFocusRecord = [this](ui::GridView&, const ui::GridRecord& record, bool&) {
    DTVInvoiceCanFocusRecord(record);
  };
  b_AdicionaDesconto->OnClick([this] { b_AdicionaDescontoClick(); });
  b_ModificaDesconto->OnClick([this] { b_ModificaDescontoClick(); });
  b_ExcluiDesconto->OnClick([this] { b_ExcluiDescontoClick(); });
  pmDesconto = new ui::PopupMenu(this, "pmDesconto");
  pmDesconto->AddItem("Adiciona2", "Adiciona", Qt::Key_Insert, [this] { Adiciona2Click(); });
  pmDesconto->AddItem("Modifica2", "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), [this] { Modifica2Click(); });
  pmDesconto->AddItem("Exclui2", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Exclui2Click(); });
  pmDesconto->AttachTo(cxGrid2);
}

// The menu's items click their buttons while these are enabled.
void TF_OrdemVendaExportacaoDetalhe::Adiciona2Click() {
  if (b_AdicionaDesconto->isEnabled()) b_AdicionaDesconto->Click();
}

void TF_OrdemVendaExportacaoDetalhe::Modifica2Click() {
  if (b_ModificaDesconto->isEnabled()) b_ModificaDesconto->Click();
}

void TF_OrdemVendaExportacaoDetalhe::Exclui2Click() {
  if (b_ExcluiDesconto->isEnabled()) b_ExcluiDesconto->Click();
}

void TF_OrdemVendaExportacaoDetalhe::Q_DescontoAfterOpen() {
  Q_Desconto.FieldByName("VALOR").DisplayFormat = ",0.00";
  Q_Desconto.FieldByName("VALOR_TAXA_CAMBIO").DisplayFormat = ",0.00000";
  Q_Desconto.FieldByName("VALOR_MOEDA_NACIONAL").DisplayFormat = ",0.00";
}

// Fills a new row before the user types: its key from the sequence, the order's key, a zero value,
// and the day's rate and date for the order's currency. The invoice and title keys are left to
// BeforePost.
void TF_OrdemVendaExportacaoDetalhe::Q_DescontoAfterInsert() {
  Q_Desconto.FieldByName("ID_ORDEM_VENDA_DESCONTO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_ordem_venda_desconto"));
  Q_Desconto.FieldByName("ID_ORDEM_VENDA").SetValue(Campo("ID_ORDEM_VENDA").Value());
  Q_Desconto.FieldByName("VALOR").SetAsInteger(0);
  // With no rate for the day the row starts at 0, not empty.
  const auto taxa = Consulta(kTaxaDoDia, {{"codigo_indice", Campo("CODIGO_MOEDA").Value()}});
  Q_Desconto.FieldByName("VALOR_TAXA_CAMBIO").SetValue(taxa->FieldByName("valor_taxa").Value());
  Q_Desconto.FieldByName("DATA_TAXA_CAMBIO").SetValue(taxa->FieldByName("data_atual").Value());
}

// The row is typed with numbers but stored with keys, so each post looks both up again, the
// invoice first because the title is sought within it. Changing only the invoice therefore tests
// the old title against the new invoice. A miss on either shows its message and aborts the post
// before anything is written.
void TF_OrdemVendaExportacaoDetalhe::Q_DescontoBeforePost() {
  const auto invoice = Consulta(kInvoiceDaOrdem, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()},
                                                  {"numero_invoice", Q_Desconto.FieldByName("NUMERO_INVOICE").Value()}});
  if (!invoice) {
    ui::MessageDlg("Invoice inexistente ou não pertence a esta ordem de venda !", ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
  Q_Desconto.FieldByName("ID_INVOICE").SetValue(invoice->FieldByName("id_invoice").Value());
  const auto titulo = Consulta(kTituloDaInvoice, {{"id_invoice", invoice->FieldByName("id_invoice").Value()},
                                                  {"numero_titulo", Q_Desconto.FieldByName("NUMERO_TITULO").Value()}});
  if (!titulo) {
    ui::MessageDlg("Título inexistente ou não pertence a invoice informada !", ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
  Q_Desconto.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(titulo->FieldByName("sequencial_titulo_receber").Value());
}

// Serves deletes as well as posts. ApplyUpdates sends the cached change through Upd_Desconto and
// CommitUpdates then clears the cache. The order matters: if ApplyUpdates throws, CommitUpdates is
// skipped and the change is not marked as written.
void TF_OrdemVendaExportacaoDetalhe::Q_DescontoAfterPost() {
  Q_Desconto.ApplyUpdates();
  Q_Desconto.CommitUpdates();
}

// Lists the invoices of this order. The order's key goes into the text as a literal, since the
// search is given a finished statement and no parameters. Only the chosen number is put in the
// row; its key is looked up when the row is posted.
void TF_OrdemVendaExportacaoDetalhe::DTV_DescontoNUMERO_INVOICEPropertiesButtonClick() {
  const std::string sql =
      "SELECT /*PRG# 7313*/ numero_invoice \"Invoice\", numero_reserva \"Reserva\", nome_navio \"Navio\", "
      "numero_bl \"No. BL\"\n  FROM duvka_ven.invoice\n WHERE id_ordem_venda = " +
      NumeroSql(Campo("ID_ORDEM_VENDA"));
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  // Edit mode starts after a choice is made, so a cancelled search leaves the row as it was. A row
  // already being edited or inserted is not switched again.
  if (!Editing(Q_Desconto)) Q_Desconto.Edit();
  Q_Desconto.FieldByName("NUMERO_INVOICE").SetValue(escolhido);
}

// The titles of the invoice of this order whose number the row holds; the
// number is looked up (bound), never written into the search.
void TF_OrdemVendaExportacaoDetalhe::DTV_DescontoNUMERO_TITULOPropertiesButtonClick() {
  const auto invoice = Consulta(kInvoiceDaOrdem, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()},
                                                  {"numero_invoice", Q_Desconto.FieldByName("NUMERO_INVOICE").Value()}});
  // Without a matching invoice the condition becomes "C.id_invoice = NULL", which SQL holds true
  // for no row, so the search opens empty and does not offer the titles of other invoices.
  const std::string idInvoice = invoice ? NumeroSql(invoice->FieldByName("id_invoice")) : "NULL";
  // DISTINCT folds the repeats that arise when several containers share a sequencial_pedido: a
  // title reached through three of them is listed once.
  const std::string sql =
      "SELECT DISTINCT /*PRG# 7313*/ T.numero_titulo \"Número\", T.data_emissao \"Emissão\", "
      "T.data_vencimento \"Vencimento\", T.valor \"Valor\"\n"
      "  FROM duvka_fin.titulo_receber T, duvka_fin.relacionamento_titulo_receber R, duvka_ven.container C\n"
      " WHERE R.sequencial_titulo_receber = T.sequencial_titulo_receber\n"
      "   AND C.sequencial_pedido = R.sequencial_pedido\n"
      "   AND C.id_invoice = " + idInvoice;
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  if (!Editing(Q_Desconto)) Q_Desconto.Edit();
  Q_Desconto.FieldByName("NUMERO_TITULO").SetValue(escolhido);
}

// The form is given Q_Desconto itself, so a row it posts there passes the same events as one typed
// in the grid. While the form pointer is null the click does nothing, as in the two handlers
// below.
void TF_OrdemVendaExportacaoDetalhe::b_AdicionaDescontoClick() {
  if (F_OrdemVendaExportacaoDetalheDesconto) F_OrdemVendaExportacaoDetalheDesconto->NovoRegistro(Q_Desconto);
}

void TF_OrdemVendaExportacaoDetalhe::b_ModificaDescontoClick() {
  if (F_OrdemVendaExportacaoDetalheDesconto) F_OrdemVendaExportacaoDetalheDesconto->AlteraRegistro(Q_Desconto);
}

void TF_OrdemVendaExportacaoDetalhe::b_ExcluiDescontoClick() {
  if (F_OrdemVendaExportacaoDetalheDesconto) F_OrdemVendaExportacaoDetalheDesconto->ExcluiRegistro(Q_Desconto, true, 0);
}

}  // namespace duvka::exportorder
