#pragma once
// A small OK/Cancel parameter dialog. OK and Cancel first leave the focused
// field, so a typed value reaches its field before the dialog closes; Enter
// moves to the next field, and a value the field refuses keeps the focus
// where it is without a message.
#include <QVBoxLayout>

#include "forms/base/WhiteToolBar.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TFilter5 : public ui::Form {
 public:
  explicit TFilter5(QWidget* owner = nullptr);

  void SpeedButton2Click();
  void SpeedButton1Click();
  void FormKeyPress(QChar& Key);

  QFrame* Panel_ToolBar;
  QFrame* Bevel_Panel;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  ui::SpeedButton* SpeedButton2;
  ui::SpeedButton* SpeedButton1;
  // The form's layout: the toolbar panel, then what descendants add.
  QVBoxLayout* Body;

 private:
  WhiteToolBar toolBar_;
};

}  // namespace duvka::forms
