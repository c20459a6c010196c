#pragma once
// "Copiar Container...": copies the current container of the export order
// editor, "Quantidade Ocorrências" times, into an invoice of the order (its
// own included) through the server's container package. After a copy the
// editor stands on the destination invoice with its totals worked out again
// and reads its containers and their products again; a copy the server
// refuses leaves the dialog open and the editor's lists as they were.
//
// The editor creates it once and shows it modally from "Copiar container".
#include <QSpinBox>

#include "exportorder/containers/InvoiceDestino.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalheCopiarContainer : public InvoiceDestino {
 public:
  explicit TF_OrdemVendaExportacaoDetalheCopiarContainer(TF_OrdemVendaExportacaoDetalhe& editor);

  void FormShow();
  void SpeedButton2Click();

  QSpinBox* edQuantidade;
};

}  // namespace duvka::exportorder
