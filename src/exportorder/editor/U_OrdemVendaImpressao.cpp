/*
 * Runs the export order's print dialog: both buttons of the base form lead to one handler, which
 * reopens the editor's report query for the order in hand, picks one of the editor's two reports
 * and sends it to the screen or to the printer. When the box is ticked, the technical sheets
 * follow on the same path. The queries and reports belong to the editor, so running the dialog
 * moves the cursor of its product query and changes the device of its report.
 */
#include "exportorder/editor/U_OrdemVendaImpressao.h"

#include <QBoxLayout>
#include <memory>

#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/items/U_RFichaTecnica.h"
#include "platform/report/banded/Printing.h"

namespace duvka::exportorder {

TF_OrdemVendaImpressao* F_OrdemVendaImpressao = nullptr;

TF_OrdemVendaImpressao::TF_OrdemVendaImpressao(TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_Print_Form5(nullptr), editor_(editor) {
  setObjectName("F_OrdemVendaImpressao");
  setWindowTitle("Impressão Ordem Venda Exportação");
  setFixedSize(481, 110);
  chkImpressaoFichaTecnica = new QCheckBox("Imprimir Ficha Técnica dos Produtos", this);
  chkImpressaoFichaTecnica->setObjectName("chkImpressaoFichaTecnica");
  auto* opcoes = new QHBoxLayout;
  opcoes->setContentsMargins(12, 12, 12, 12);
  opcoes->addWidget(chkImpressaoFichaTecnica);
  // The cast is unchecked, so the base form's layout has to be a QBoxLayout.
  static_cast<QBoxLayout*>(layout())->insertLayout(1, opcoes);
  EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
  EventoImprimeFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
}

void TF_OrdemVendaImpressao::B_VisualizaClick(QObject* Sender) {
  forms::TF_Print_Form5::B_VisualizaClick(Sender);
  Reabre(editor_.Q_Relatorio, {{"ID_ORDEM_VENDA", editor_.MainTable->FieldByName("ID_ORDEM_VENDA").Value()}});
  const dataset::Variant layout = data::U_DUVKA::ConfigSistema("Layout_Ordem_Venda");
  // The exact text "A" picks RB_Relatorio; a null setting or any other text, even "a", falls to
  // ppRep_LayoutB.
  report::banded::Report& relatorio =
      !layout.IsNull() && layout.AsText() == "A" ? editor_.RB_Relatorio : editor_.ppRep_LayoutB;
  if (Sender == B_Visualiza) {
    relatorio.deviceType = report::banded::DeviceType::Screen;
    Preview(Sender, relatorio);
  } else {
    relatorio.deviceType = report::banded::DeviceType::Printer;
    report::banded::PrintReport(relatorio);
  }
  if (chkImpressaoFichaTecnica->isChecked()) ImprimeFichasTecnicas(Sender);
}

// Every product of the order goes under key 1; the first also as the
// sheet's chosen product.
void TF_OrdemVendaImpressao::ImprimeFichasTecnicas(QObject* Sender) {
  dataset::Query& itens = editor_.Q_Produto;
  if (!itens.Active())
    Reabre(itens, {{"id_ordem_venda", editor_.MainTable->FieldByName("ID_ORDEM_VENDA").Value()}});
  itens.First();
  const auto ficha = std::make_unique<TF_RFichaTecnica>(nullptr);
  data::U_DUVKA::LimpaClausulaIn(1);
  ficha->edtProduto->setText(QString::fromStdString(itens.FieldByName("CODIGO_PRODUTO").AsString()));
  // Setting the text does not move the focus, so the exit handler is called by hand.
  ficha->edtProdutoExit();
  for (; !itens.Eof(); itens.Next())
    data::U_DUVKA::InsereClausulaIn(1, itens.FieldByName("SEQUENCIAL_PRODUTO").Value());
  ficha->ckbLayoutComercial->setChecked(false);
  ficha->ckbLayoutExportacao->setChecked(true);
  // Sender is a button of this dialog, so the sheet is handed its own matching button.
  ficha->B_VisualizaClick(Sender == B_Visualiza ? ficha->B_Visualiza : ficha->B_Imprime);
}

}  // namespace duvka::exportorder
