// The tab "Envio de Documentos" of the invoice form: the courier shipments in
// which the invoice's documents went to the bank, typed in place in the grid.
// Every posted or deleted line is written at once, apart from the invoice's
// own save.
#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "platform/ui/grid/ViewTable.h"

namespace duvka::exportorder {

namespace {

// All columns of the table are read, so the key ID_INVOICE_ENVIO_BANCO is in the dataset although
// the grid has no column for it; the update and the delete find their row by it.
constexpr const char* kEnvioBanco =
    "SELECT /*PROG# 7309*/ * FROM(\n"
    "SELECT i.*\n"
    "  FROM duvka_ven.invoice_envio_banco i\n"
    " WHERE i.Id_Invoice = :Id_Invoice\n"
    "  )";

constexpr const char* kInsereEnvio =
    "insert /*PROG# 7309*/ into DUVKA_VEN.INVOICE_ENVIO_BANCO\n"
    "  (ID_INVOICE_ENVIO_BANCO, ID_INVOICE, NUMERO_COURRIER, DETALHES)\n"
    "values\n"
    "  (:ID_INVOICE_ENVIO_BANCO, :ID_INVOICE, :NUMERO_COURRIER, \n"
    ":DETALHES)";

// ID_INVOICE is not among the columns set, so editing a line cannot move a shipment to another
// invoice. The row is matched by its key alone.
constexpr const char* kAlteraEnvio =
    "update /*PROG# 7309*/ DUVKA_VEN.INVOICE_ENVIO_BANCO\n"
    "set\n"
    "  NUMERO_COURRIER = :NUMERO_COURRIER,\n"
    "  DETALHES = :DETALHES\n"
    "where\n"
    "  ID_INVOICE_ENVIO_BANCO = :OLD_ID_INVOICE_ENVIO_BANCO";

constexpr const char* kExcluiEnvio =
    "delete /*PROG# 7309*/ from DUVKA_VEN.INVOICE_ENVIO_BANCO\n"
    "where\n"
    "  ID_INVOICE_ENVIO_BANCO = :OLD_ID_INVOICE_ENVIO_BANCO";

struct ColunaEnvio {
  const char* campo;
  const char* titulo;
};
constexpr ColunaEnvio kColunasEnvio[] = {{"NUMERO_COURRIER", "No. Courrier"}, {"DETALHES", "Detalhes"}};

}  // namespace

void TF_OrdemVendaExportacaoDetalheInvoice::PreparaEnvioBanco() {
  Q_InvoiceEnvioBanco.SQL.SetText(kEnvioBanco);
  // With cached updates a post or delete changes the dataset only. The AfterPost and AfterDelete
  // handlers below send the change on, through the three statements of the update object.
  Q_InvoiceEnvioBanco.CachedUpdates = true;
  Q_InvoiceEnvioBanco.UpdateObject = &Upd_InvoiceEnvioBanco;
  Upd_InvoiceEnvioBanco.InsertSQL.SetText(kInsereEnvio);
  Upd_InvoiceEnvioBanco.ModifySQL.SetText(kAlteraEnvio);
  Upd_InvoiceEnvioBanco.DeleteSQL.SetText(kExcluiEnvio);
  Q_InvoiceEnvioBanco.AfterInsert = [this](dataset::DataSet&) { Q_InvoiceEnvioBancoAfterInsert(); };
  Q_InvoiceEnvioBanco.AfterPost = [this](dataset::DataSet&) { Q_InvoiceEnvioBancoAfterPost(); };
  Q_InvoiceEnvioBanco.AfterDelete = [this](dataset::DataSet&) { Q_InvoiceEnvioBancoAfterDelete(); };

  DTVEnvioBanco = cxGridEnvioBanco->AddView("DTVEnvioBanco", &DS_InvoiceEnvioBanco);
  DTVEnvioBanco->OptionsView.NewItemRow = true;
  DTVEnvioBanco->OptionsView.NewItemRowInfoText = "Clique aqui para incluir um novo registro";
  // Each column's name is the view's name followed by the field's, for example
  // DTVEnvioBancoNUMERO_COURRIER.
  for (const ColunaEnvio& coluna : kColunasEnvio)
    DTVEnvioBanco->AddColumn(QString("DTVEnvioBanco") + coluna.campo, coluna.campo, coluna.titulo);

  b_adiciona->OnClick([this] { b_adicionaClick(); });
  b_exclui->OnClick([this] { b_excluiClick(); });
  b_exclui->LeavesTypingToItsHandler();
  PopupMenuEnvio = new ui::PopupMenu(this, "PopupMenuEnvio");
  MenuDosBotoes(PopupMenuEnvio, {{"AdicionaEnvio1", "Adiciona", {}, b_adiciona},
                                 {"ExcluiEnvio1", "Exclui", {}, b_exclui}});
  PopupMenuEnvio->AttachTo(cxGridEnvioBanco);
}

// The query is bound to the key of the invoice current at this moment, so the grid follows another
// invoice only when this runs again.
void TF_OrdemVendaExportacaoDetalheInvoice::ReabreEnvioBanco() {
  Reabre(Q_InvoiceEnvioBanco, {{"Id_Invoice", Invoice("ID_INVOICE").Value()}});
  AjustaColunas(DTVEnvioBanco);
}

// An invoice already stored keeps its pending changes before the line is
// started; a new invoice is stored only by its own save.
void TF_OrdemVendaExportacaoDetalheInvoice::b_adicionaClick() {
  if (MainTable->State() == dataset::DataSetState::Edit) {
    Grava();
    // Back to edit state after the save, so that the user can go on changing the invoice while
    // adding shipments.
    MainTable->Edit();
  }
  // No result is looked at here, so a refused right can stop the click only by an exception. It
  // has to come before the Insert, which already draws a sequence number.
  ConfereDireito(forms::RecordChange::Insert);
  cxGridEnvioBanco->setFocus();
  cxGridEnvioBanco->SetFocusedView(DTVEnvioBanco);
  // Without a focused table or a valid current cell this step is skipped, and the new line is
  // started all the same.
  if (ui::ViewTable* tabela = cxGridEnvioBanco->FocusedTable(); tabela && tabela->currentIndex().isValid())
    tabela->FocusCell(tabela->currentIndex().row(), 1);
  // Fires Q_InvoiceEnvioBancoAfterInsert, so both keys are filled before the user types the
  // courier number.
  Q_InvoiceEnvioBanco.Insert();
}

void TF_OrdemVendaExportacaoDetalheInvoice::b_excluiClick() {
  ExcluiComPergunta(*this, Q_InvoiceEnvioBanco);
}

// Neither key is a grid column, so a line typed in place has no other source for them here. The
// sequence number is drawn when the line starts, not when it is posted, so an abandoned line
// leaves a gap in the numbering.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_InvoiceEnvioBancoAfterInsert() {
  Q_InvoiceEnvioBanco.FieldByName("ID_INVOICE_ENVIO_BANCO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_invoice_envio_banco"));
  Q_InvoiceEnvioBanco.FieldByName("ID_INVOICE").SetValue(Invoice("ID_INVOICE").Value());
}

void TF_OrdemVendaExportacaoDetalheInvoice::Q_InvoiceEnvioBancoAfterPost() { GravaMovimento(Q_InvoiceEnvioBanco); }
// The deleted row has left the dataset by now and remains only as a pending change, which this
// call writes.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_InvoiceEnvioBancoAfterDelete() {
  GravaMovimento(Q_InvoiceEnvioBanco);
}

}  // namespace duvka::exportorder
