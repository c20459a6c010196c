/*
 * Moves the editor's current container by changing the invoice on its own row and posting it, so
 * the checks attached to that dataset decide whether the move stands. The destination comes from
 * the base class, and the lists are read again only once the post has succeeded.
 */
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheMoverContainer.h"

#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

TF_OrdemVendaExportacaoDetalheMoverContainer::TF_OrdemVendaExportacaoDetalheMoverContainer(
    TF_OrdemVendaExportacaoDetalhe& editor)
    : InvoiceDestino(editor, "F_OrdemVendaExportacaoDetalheMoverContainer", "Mover Container...") {
  resize(405, 110);
  Body->addStretch();
  OnShow = [this] { FormShow(); };
  SpeedButton2->OnClick([this] { SpeedButton2Click(); });
}

void TF_OrdemVendaExportacaoDetalheMoverContainer::FormShow() { edInvoice->clear(); }

void TF_OrdemVendaExportacaoDetalheMoverContainer::SpeedButton2Click() {
  const dataset::Variant destino = Destino();
  dataset::Query& container = editor_.Q_Container;
  // Stops before Edit, so the row is never put into editing for a move to the same invoice.
  if (destino.AsFloat() == container.FieldByName("ID_INVOICE").AsFloat()) {
    ui::MessageDlg("Este container já pertence a esta invoice !", ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
  container.Edit();
  container.FieldByName("ID_INVOICE").SetValue(destino);
  try {
    container.Post();
  } catch (...) {
    // A refused move keeps the container in its own invoice.
    if (Editing(container)) container.Cancel();
    // Rethrowing skips the refresh, the success message and the base class's OK handling.
    throw;
  }
  // Invoices come first, then containers, then products, from the outer level to the inner.
  for (dataset::Query* lista : {&editor_.Q_Invoice, &editor_.Q_Container, &editor_.Q_ContainerProduto}) {
    lista->Close();
    lista->Open();
  }
  ui::MessageDlg("Container movido de invoice com sucesso !", ui::mtInformation, {ui::mbOK});
  TFilter5::SpeedButton2Click();
}

}  // namespace duvka::exportorder
