#pragma once
// The base of the record editors on the second connection: the record steps
// of RecordProtocol on the second connection's session, their messages in
// Portuguese; saving and deleting call no commit hook.
//
// The base binds none of the form's events but the key handler: descendants
// bind OnShow, OnActivate and OnClose to FormShow, FormActivate and FormClose
// (or call them from their own), and call FormCreate at the end of their
// constructor.
#include <QFrame>

#include "forms/base/RecordProtocol.h"
#include "forms/xe/C_Global_FormXE.h"

namespace duvka::forms {

class TCF_DetailGridXE : public TCF_Global_FormXE, public RecordProtocol {
 public:
  explicit TCF_DetailGridXE(QWidget* owner);

  void FormShow();
  void FormKeyPress(QChar& Key);

  ui::PopupMenu* Detail_PopupMenu;
  ui::MenuItem* N1;
  ui::PopupMenu* Child_PopupMenu;
  ui::MenuItem* Adiciona1;
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;
  QFrame* Template_Separator2;
};

}  // namespace duvka::forms
