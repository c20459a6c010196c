#pragma once
// A window of the second connection with a close button and a menu that
// offers search and filter (hidden while the form has no filter) and close.
#include "forms/xe/C_Global_FormXE.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TCF_Single_FormXE : public TCF_Global_FormXE {
 public:
  explicit TCF_Single_FormXE(QWidget* owner);

  void Sair1Click();
  void B_SairClick();
  void FormCreate();

  ui::SpeedButton* B_Sair;
  ui::PopupMenu* Main_PopupMenu;
  ui::MenuItem* N2;
  ui::MenuItem* Sair1;
  ui::MenuItem* Localizar;
  ui::MenuItem* LimparFiltro;
};

}  // namespace duvka::forms
