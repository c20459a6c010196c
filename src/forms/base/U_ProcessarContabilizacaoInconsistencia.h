#pragma once
// The accounting inconsistencies the server recorded for an online
// accounting error, listed with their count for the user to read.
#include <string>

#include "forms/base/C_Form5.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

namespace duvka::forms {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

  void FormCreate();
  void FormShow();

  dataset::Query Q_Inconsistencia;
  ui::DataSource DS_Inconsistencia;
  ui::DBGrid* cxGrid1;
  QFrame* ToolButton1;
  ui::SpeedButton* B_Imprime;
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;
};

}  // namespace duvka::forms
