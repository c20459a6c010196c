/*
 * Ties each sheet to its tab: a sheet keeps a pointer to its page control and looks up its own
 * index there whenever its visibility or enabled state must reach the tab.
 */
#include "platform/ui/PageControl.h"

#include <QEvent>

namespace duvka::ui {

PageControl::PageControl(QWidget* parent, const QString& name) : QTabWidget(parent) { setObjectName(name); }

TabSheet* PageControl::AddSheet(const QString& name, const QString& caption) {
  auto* sheet = new TabSheet(this, name);
  addTab(sheet, caption);
  return sheet;
}

// The cast holds only for pages made by AddSheet; the result is null when there are no pages.
TabSheet* PageControl::ActivePage() const { return static_cast<TabSheet*>(currentWidget()); }

void PageControl::SetActivePage(TabSheet* sheet) { setCurrentWidget(sheet); }

TabSheet::TabSheet(PageControl* pages, const QString& name) : QWidget(pages), pages_(pages) { setObjectName(name); }

void TabSheet::SetTabVisible(bool visible) { pages_->setTabVisible(pages_->indexOf(this), visible); }

void TabSheet::changeEvent(QEvent* event) {
  // The index is -1 until addTab has taken the sheet, and a change that early has no tab to
  // update.
  if (event->type() == QEvent::EnabledChange && pages_->indexOf(this) >= 0)
    pages_->setTabEnabled(pages_->indexOf(this), isEnabled());
  QWidget::changeEvent(event);
}

}  // namespace duvka::ui
