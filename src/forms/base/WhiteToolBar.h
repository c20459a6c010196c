#pragma once
// The white toolbar across the top of the base forms: a panel 37 high with a
// 5-pixel top strip, the button bar and a line under it. Buttons are added
// from the left in the order they are placed.
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace duvka::forms {

class WhiteToolBar {
 public:
  // Builds the panel "Panel_ToolBar" in `form`, its bar named `barName`.
  WhiteToolBar(QWidget* form, const char* barName);

  // Places `item` after the items already on the bar.
  void Add(QWidget* item);
  // Moves `item`, already on the bar, to just after `anchor`.
  void PlaceAfter(QWidget* item, QWidget* anchor);
  // A vertical divider named `name`.
  QFrame* AddDivider(const char* name);
  // Gives the form its layout: this toolbar across the top, then what the
  // form adds below it, with no margins or spacing.
  QVBoxLayout* LayOutForm();

  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* Bar;
  QFrame* Bevel_Panel;

 private:
  QWidget* form_;
  QHBoxLayout* buttons_;
};

}  // namespace duvka::forms
