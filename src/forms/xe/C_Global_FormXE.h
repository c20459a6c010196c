#pragma once
// The root of the screens that work on the second connection: the white
// toolbar, Enter as "next field" (memos included), and the two routines that
// decide which fields of a query reach the statements its cached changes
// are written with.
#include <QBoxLayout>
#include <QChar>
#include <QFrame>
#include <string>
#include <vector>

#include "forms/base/WhiteToolBar.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TCF_Global_FormXE : public ui::Form {
 public:
  explicit TCF_Global_FormXE(QWidget* owner);

  void FormKeyPress(QChar& Key);
  // The fields named in Keys become the update key (in the update, in the
  // where clause, key); every other field leaves the where clause.
  static void SetFlagKey(dataset::DataSet& DataSet, const std::vector<std::string>& Keys);
  // The named fields get exactly Flags and stop being required.
  static void SetFlagField(dataset::DataSet& DataSet, const std::vector<std::string>& Field,
                           dataset::ProviderFlags Flags);

  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  QFrame* Bevel_Panel;
  QFrame* Panel_Separator_1;
  QFrame* Template_Separator1;
  // The form's layout: the toolbar panel, then what descendants add.
  QVBoxLayout* Body;

 protected:
  // Appends a control to the toolbar, after those already there.
  void AddToToolBar(QWidget* item) { toolBar_.Add(item); }
  // A toolbar button (65 x 26) appended after the items already there.
  ui::SpeedButton* AddToolBarButton(const char* name, const char* caption, const char* hint);
  // A divider of the toolbar, `width` pixels wide.
  QFrame* ToolBarSeparator(const char* name, int width);
  // Whether the form holds a filter component; no screen of the system
  // has one, so the filter items of the menus stay hidden.
  bool LocalizaFiltro() const { return false; }
  // Shows the filter items of a menu exactly when the form can filter.
  void ShowFilterItems(ui::MenuItem* Localizar, ui::MenuItem* LimparFiltro) const;

 private:
  WhiteToolBar toolBar_;
};

}  // namespace duvka::forms
