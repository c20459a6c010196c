#pragma once
// A plain generation-5 window with a close button: Esc or "Sair" closes it,
// and Enter moves to the next field (in a data grid to the next column, in a
// memo it is a new line). Descendants call the base handlers first in their
// own handlers of the same events.
#include "forms/base/C_Global_Form5.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TF_Single_Form5 : public TF_Global_Form5 {
 public:
  explicit TF_Single_Form5(QWidget* owner = nullptr);
  ~TF_Single_Form5() override { FormDestroy(); }

  void B_SairClick();
  void FormCreate();
  void FormKeyPress(QChar& Key);
  void Sair1Click();
  void FormShow();
  void FormDestroy();

  ui::SpeedButton* B_Sair;
  ui::PopupMenu* PopupMenu3;
  ui::MenuItem* Sair1;
};

}  // namespace duvka::forms
