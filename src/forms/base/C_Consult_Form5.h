#pragma once
// A read-only query window: "Localizar" leaves the focused field (so its exit
// handling runs) before a descendant runs its query, and a click on a grid's
// column title orders the grid's query by that column.
#include <QPrintDialog>
#include <QPrinter>

#include "forms/base/C_Form5.h"
#include "platform/ui/grid/DBGrid.h"

namespace duvka::forms {

class TF_Consult_Form5 : public TF_Single_Form5 {
 public:
  explicit TF_Consult_Form5(QWidget* owner = nullptr);

  // Orders the query behind `grid` by its column `column` (see CliqueTitulo
  // in SearchStatement.h).
  void CliqueTitulo(ui::DBGrid* grid, int column);
  void B_LocalizaClick();

  QFrame* ToolButton1;
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* b_detalhe;
  ui::SpeedButton* b_imprime;
  ui::SpeedButton* b_grafico;
  QPrinter Printer;
  QPrintDialog* PrintDialog1;
};

}  // namespace duvka::forms
