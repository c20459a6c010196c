#pragma once
// "Mover Container...": moves the current container of the export order
// editor to another invoice of the order. "&OK" finds the invoice, refuses
// the container's own one, sets the container row's invoice and posts it,
// so the editor's container rules run and write it at once; a move the rules
// refuse leaves the row with its own invoice. After a move the editor's
// invoices, containers and container products are read again.
//
// The editor creates it once and shows it modally from
// "Mover container para outra invoice".
#include "exportorder/containers/InvoiceDestino.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalheMoverContainer : public InvoiceDestino {
 public:
  explicit TF_OrdemVendaExportacaoDetalheMoverContainer(TF_OrdemVendaExportacaoDetalhe& editor);

  void FormShow();
  void SpeedButton2Click();
};

}  // namespace duvka::exportorder
