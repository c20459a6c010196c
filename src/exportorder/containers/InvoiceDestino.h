#pragma once
// What the container move and copy dialogs share: "Invoice Destino", the
// number of an invoice of the order being edited, typed or chosen with the
// search button (F3 in the edit clicks it). Destino looks the typed number
// up among the order's invoices and refuses, with "Invoice inválida !", a
// number that is none of them.
#include <QLabel>
#include <QLineEdit>

#include "forms/base/C_Filter5.h"
#include "platform/dataset/Query.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;

class InvoiceDestino : public forms::TFilter5 {
 public:
  // The dialog named `nome` with caption `titulo`, on the current container of `editor`.
  InvoiceDestino(TF_OrdemVendaExportacaoDetalhe& editor, const char* nome, const char* titulo);

  void b_invoiceClick();
  void edInvoiceKeyDown(int& Key);

  QLabel* lblInvoice;
  QLineEdit* edInvoice;
  ui::SpeedButton* b_invoice;

 protected:
  // The destination invoice's key; after the error dialog, a silent abort.
  dataset::Variant Destino();

  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
