#pragma once
// The export dialog of the print screens: the user chooses the format (a
// spreadsheet or PDF) and the file, and saves; the dialog stays open.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "forms/base/C_Consult_Form5.h"
#include "forms/print/C_Print_Form5.h"
#include "forms/print/SaveDialog.h"

namespace duvka::forms {

class TF_RelatorioExportar : public TF_Consult_Form5 {
 public:
  explicit TF_RelatorioExportar(QWidget* owner = nullptr);
  ~TF_RelatorioExportar() override;

  void FormCreate();
  void FormShow();
  void FormDestroy();
  void b_arquivoClick();
  void B_LocalizaClick();

  QLabel* Label1;
  QComboBox* cxComboFormaExportar;
  QLabel* Label2;
  QLineEdit* caminho;
  ui::SpeedButton* b_arquivo;
  SaveDialog SaveDialog1;

  dataset::DataSet* Q_Registro = nullptr;
  report::banded::Report* ppRelatorio = nullptr;
  int NumeroTotalColunas = 0;
};

extern TF_RelatorioExportar* F_RelatorioExportar;
// The hidden print form through which the export dialog exports.
extern TF_Print_Form5* F_Print_Form5;

}  // namespace duvka::forms
