#pragma once
// The accounting inconsistencies the server recorded for an online
// accounting error, listed with their count for the user to read and print.
#include <string>

#include "forms/base/C_Form5.h"
#include "platform/dataset/Query.h"
#include "platform/report/banded/DataSetCursor.h"
#include "platform/report/banded/Report.h"
#include "platform/report/banded/TextPrintables.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

namespace duvka::forms {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

  void FormCreate();
  void FormShow();
  void RelatorioBeforePrint();
  void B_ImprimeClick();

  dataset::Query Q_Inconsistencia;
  ui::DataSource DS_Inconsistencia;
  ui::DBGrid* cxGrid1;
  QFrame* ToolButton1;
  ui::SpeedButton* B_Imprime;
  // The rows of Q_Inconsistencia as the report reads them.
  report::banded::DataSetCursor Q_Relatorio{Q_Inconsistencia};
  report::banded::Report Relatorio;
  report::banded::Label* pplbEmpresa;
  report::banded::Label* pplbPeriodo;
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;

 private:
  void BuildRelatorio();
};

}  // namespace duvka::forms
