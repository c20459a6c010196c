#pragma once
// The root of the small generation-5 windows: the white toolbar on top and
// the window's own controls under it, in `Body`. Its caption is a placeholder
// each descendant replaces.
#include <QVBoxLayout>

#include "forms/base/WhiteToolBar.h"
#include "platform/ui/windows/Form.h"

namespace duvka::forms {

class TF_Global_Form5 : public ui::Form {
 public:
  explicit TF_Global_Form5(QWidget* owner = nullptr);

  // Places a button (or divider) on ToolBar1 after those already there.
  void AddToToolBar(QWidget* item) { toolBar_.Add(item); }

  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  QFrame* Bevel_Panel;
  QFrame* Panel_Separator_1;
  // The form's layout: the toolbar panel, then what descendants add.
  QVBoxLayout* Body;

 protected:
  WhiteToolBar toolBar_;
};

}  // namespace duvka::forms
