/*
 * Builds the toolbar panel and keeps its buttons packed to the left by holding a stretch as the
 * last item of the button layout, in front of which new items are inserted.
 */
#include "forms/base/WhiteToolBar.h"

#include <QVBoxLayout>

namespace duvka::forms {
namespace {

QFrame* Panel(QWidget* parent, const char* name, int height) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFixedHeight(height);
  return panel;
}

}  // namespace

WhiteToolBar::WhiteToolBar(QWidget* form, const char* barName) : form_(form) {
  Panel_ToolBar = Panel(form, "Panel_ToolBar", 37);
  Panel_ToolBar->setStyleSheet("#Panel_ToolBar, #Panel_TopToolBar { background: white; }");
  auto* column = new QVBoxLayout(Panel_ToolBar);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Panel_TopToolBar = Panel(Panel_ToolBar, "Panel_TopToolBar", 5);
  column->addWidget(Panel_TopToolBar);
  // With the 5-pixel strip above and the 3-pixel line below, 29 of the panel's 37 pixels are left
  // for the bar.
  Bar = new QWidget(Panel_ToolBar);
  Bar->setObjectName(barName);
  buttons_ = new QHBoxLayout(Bar);
  buttons_->setContentsMargins(0, 0, 0, 0);
  buttons_->setSpacing(0);
  buttons_->addStretch();
  column->addWidget(Bar);
  Bevel_Panel = new QFrame(Panel_ToolBar);
  Bevel_Panel->setObjectName("Bevel_Panel");
  Bevel_Panel->setFrameShape(QFrame::HLine);
  Bevel_Panel->setFixedHeight(3);
  column->addWidget(Bevel_Panel);
}

void WhiteToolBar::Add(QWidget* item) { buttons_->insertWidget(buttons_->count() - 1, item); }

void WhiteToolBar::PlaceAfter(QWidget* item, QWidget* anchor) {
  // Taking the item out first lets the anchor's index be counted without it: moving A behind C in
  // A, B, C finds C at 1 and inserts at 2.
  buttons_->removeWidget(item);
  buttons_->insertWidget(buttons_->indexOf(anchor) + 1, item);
}

QFrame* WhiteToolBar::AddDivider(const char* name) {
  auto* divider = new QFrame(Bar);
  divider->setObjectName(name);
  divider->setFrameShape(QFrame::VLine);
  divider->setFixedWidth(8);
  Add(divider);
  return divider;
}

QVBoxLayout* WhiteToolBar::LayOutForm() {
  // A widget holds one layout, so call this once and only on a form that has none yet.
  auto* layout = new QVBoxLayout(form_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel_ToolBar);
  return layout;
}

}  // namespace duvka::forms
