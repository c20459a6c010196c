/*
 * Lets the user pick a format and a path, then hands the export to F_Print_Form5. That print form
 * lives exactly as long as this one: the constructor creates it through FormCreate and the
 * destructor deletes it through FormDestroy. The path box is what the export reads, whether it was
 * typed in or filled from the save dialog.
 */
#include "forms/print/U_RelatorioExportar.h"

#include <QGridLayout>

#include "forms/print/PdfSaving.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::forms {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;
TF_Print_Form5* F_Print_Form5 = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner), SaveDialog1(this) {
  setObjectName("F_RelatorioExportar");
  setWindowTitle("Exportar");
  B_Localiza->setText("&Salvar");
  B_Localiza->setToolTip("Salvar");
  B_Localiza->OnClick([this] { B_LocalizaClick(); });
  b_detalhe->setVisible(false);
  b_imprime->setVisible(false);

  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  Label1 = new QLabel("Formato", fields);
  Label1->setObjectName("Label1");
  cxComboFormaExportar = new QComboBox(fields);
  cxComboFormaExportar->setObjectName("cxComboFormaExportar");
  cxComboFormaExportar->addItems({"Excel", "PDF"});
  Label2 = new QLabel("Caminho", fields);
  Label2->setObjectName("Label2");
  caminho = new QLineEdit(fields);
  caminho->setObjectName("caminho");
  b_arquivo = new ui::SpeedButton(fields, "b_arquivo", "...");
  b_arquivo->setFixedSize(26, 22);
  b_arquivo->OnClick([this] { b_arquivoClick(); });
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(cxComboFormaExportar, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(caminho, 1, 1);
  grid->addWidget(b_arquivo, 1, 2);
  Body->addWidget(fields);
  Body->addStretch();
  SaveDialog1.DefaultExt = "xlsx";
  OnShow = [this] { FormShow(); };
  FormCreate();
}

TF_RelatorioExportar::~TF_RelatorioExportar() { dataset::CleanUp([this] { FormDestroy(); }); }

void TF_RelatorioExportar::FormCreate() {
  F_Print_Form5 = ui::Application::Instance().CreateForm<TF_Print_Form5>();
}

void TF_RelatorioExportar::FormShow() {
  TF_Consult_Form5::FormShow();
  // Each showing starts with Excel selected. The text has to match an entry added in the
  // constructor, as do the comparisons in B_LocalizaClick.
  cxComboFormaExportar->setCurrentText("Excel");
}

void TF_RelatorioExportar::FormDestroy() {
  delete F_Print_Form5;
  // Cleared so that the global does not keep pointing at a deleted form.
  F_Print_Form5 = nullptr;
}

void TF_RelatorioExportar::b_arquivoClick() {
  // A cancel leaves the path box alone. SaveDialog1 is a member, so the name chosen last is
  // proposed the next time.
  if (SaveDialog1.Execute()) caminho->setText(SaveDialog1.FileName);
}

void TF_RelatorioExportar::B_LocalizaClick() {
  TF_Consult_Form5::B_LocalizaClick();
  // Without a path nothing is exported; the user is told and the focus moves to the box to fill
  // in.
  if (caminho->text().isEmpty()) {
    ui::MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", ui::mtInformation,
                   {ui::mbOK});
    SetActiveControl(caminho);
  } else if (cxComboFormaExportar->currentText() == "PDF") {
    // Only the PDF path is completed: "vendas" is exported as "vendas.pdf", while the Excel branch
    // passes on the text as it stands in the box.
    F_Print_Form5->exportar_pdf(ppRelatorio, PdfFileName(caminho->text()));
  } else if (cxComboFormaExportar->currentText() == "Excel") {
    F_Print_Form5->exportar_excel2(Q_Registro, caminho->text());
  }
}

}  // namespace duvka::forms
