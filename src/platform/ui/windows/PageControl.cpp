/*
 * Keeps tab pages and their tabs in step. A page change reaches the new sheet's OnShow through
 * DispatchEvent, while a sheet finds its page control by climbing its parents and passes its own
 * visibility and enabled state on to its tab.
 */
#include "platform/ui/windows/PageControl.h"

#include <QEvent>

#include "platform/dataset/EventDispatch.h"

namespace duvka::ui {

PageControl::PageControl(QWidget* parent, const QString& name) : QTabWidget(parent) {
  setObjectName(name);
  connect(this, &QTabWidget::currentChanged, this, [this] {
    TabSheet* sheet = dynamic_cast<TabSheet*>(currentWidget());
    // Page changes made before the control is on screen run no handler.
    if (isVisible() && sheet && sheet->OnShow) dataset::DispatchEvent(sheet->OnShow);
  });
}

TabSheet* PageControl::AddSheet(const QString& name, const QString& caption) {
  auto* sheet = new TabSheet(this, name);
  addTab(sheet, caption);
  return sheet;
}

// The cast is unchecked, so every page must be a TabSheet; without pages the result is null.
TabSheet* PageControl::ActivePage() const { return static_cast<TabSheet*>(currentWidget()); }

void PageControl::SetActivePage(TabSheet* sheet) { setCurrentWidget(sheet); }

TabSheet::TabSheet(QWidget* parent, const QString& name) : QWidget(parent) { setObjectName(name); }

// A page lives in the page control's stack of pages.
PageControl* TabSheet::Pages() const {
  for (QWidget* up = parentWidget(); up; up = up->parentWidget())
    if (auto* pages = dynamic_cast<PageControl*>(up)) return pages;
  return nullptr;
}

void TabSheet::SetTabVisible(bool visible) {
  if (PageControl* pages = Pages()) pages->setTabVisible(pages->indexOf(this), visible);
}

bool TabSheet::TabVisible() const {
  PageControl* pages = Pages();
  // A sheet not yet added has index -1, which counts as not visible.
  return pages && pages->isTabVisible(pages->indexOf(this));
}

void TabSheet::changeEvent(QEvent* event) {
  PageControl* pages = Pages();
  // A sheet can have the page control as parent before addTab gives it an index, so the index is
  // checked as well.
  if (event->type() == QEvent::EnabledChange && pages && pages->indexOf(this) >= 0)
    pages->setTabEnabled(pages->indexOf(this), isEnabled());
  QWidget::changeEvent(event);
}

}  // namespace duvka::ui
