#pragma once
// "Impressão Ordem Venda Exportação": previews or prints the order in hand
// of the export order editor as a sales confirmation, in the layout the
// system setting chooses, followed, when asked, by the technical sheets of
// the order's products in their export layout, in the same mode.
#include <QCheckBox>

#include "forms/print/C_Print_Form5.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;

class TF_OrdemVendaImpressao : public forms::TF_Print_Form5 {
 public:
  explicit TF_OrdemVendaImpressao(TF_OrdemVendaExportacaoDetalhe& editor);

  void B_VisualizaClick(QObject* Sender);

  QCheckBox* chkImpressaoFichaTecnica;

 private:
  void ImprimeFichasTecnicas(QObject* Sender);

  TF_OrdemVendaExportacaoDetalhe& editor_;
};

// The dialog while the editor shows it.
extern TF_OrdemVendaImpressao* F_OrdemVendaImpressao;

}  // namespace duvka::exportorder
