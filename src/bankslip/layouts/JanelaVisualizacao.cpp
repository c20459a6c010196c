/*
 * Shows a document in a modal preview window, fitted to the whole page, and returns once the
 * window is closed.
 */
#include "bankslip/layouts/JanelaVisualizacao.h"

#include <QDialog>
#include <QVBoxLayout>

#include "platform/report/banded/ReportPreview.h"

namespace duvka::bankslip {

void MostrarVisualizacao(report::banded::Document documento) {
  QDialog janela;
  janela.setObjectName("VisualizacaoBoleto");
  // The title has to be read before the document is moved into the preview.
  janela.setWindowTitle(documento.title);
  janela.resize(500, 500);
  auto* visualizacao = new report::banded::ReportPreview(&janela);
  auto* disposicao = new QVBoxLayout(&janela);
  disposicao->setContentsMargins(0, 0, 0, 0);
  disposicao->addWidget(visualizacao);
  visualizacao->SetZoomMode(report::banded::ZoomMode::WholePage);
  visualizacao->SetDocument(std::move(documento));
  janela.exec();
}

}  // namespace duvka::bankslip
