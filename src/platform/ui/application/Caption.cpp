/*
 * Reads and writes a control's caption by trying one kind of control after another; the first
 * match decides. SetCaption and Caption must test the same kinds in the same order, or a text
 * written by one would not be read back by the other. A null control matches nothing: setting does
 * nothing and reading gives an empty string.
 */
#include "platform/ui/application/Caption.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

namespace duvka::ui {
namespace {

// The tab widget and index that show `page` as one of its tabs, if any.
std::pair<QTabWidget*, int> TabOf(const QObject* page) {
  // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
  // grandparent, not its parent.
  const auto* widget = qobject_cast<const QWidget*>(page);
  if (!widget || !qobject_cast<QStackedWidget*>(widget->parentWidget())) return {nullptr, -1};
  auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget());
  if (!tabs) return {nullptr, -1};
  // The index is -1 for a child of the stack that is not a page, which is why callers test it too.
  return {tabs, tabs->indexOf(const_cast<QWidget*>(widget))};
}

}  // namespace

void SetCaption(QObject* control, const QString& caption) {
  // Captioned is unrelated to QObject, so only dynamic_cast can find it.
  if (auto* captioned = dynamic_cast<Captioned*>(control)) return captioned->SetCaption(caption);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->setText(caption);
  if (auto* action = qobject_cast<QAction*>(control)) return action->setText(caption);
  if (auto* label = qobject_cast<QLabel*>(control)) return label->setText(caption);
  if (auto* group = qobject_cast<QGroupBox*>(control)) return group->setTitle(caption);
  // Tested after the specific kinds and before the plain widget: a page is a QWidget too and would
  // otherwise get a window title that no tab shows. A QGroupBox used as a page has already matched
  // above and changes its own title.
  if (auto [tabs, index] = TabOf(control); tabs && index >= 0) return tabs->setTabText(index, caption);
  if (auto* widget = qobject_cast<QWidget*>(control)) widget->setWindowTitle(caption);
}

QString Caption(const QObject* control) {
  if (auto* captioned = dynamic_cast<const Captioned*>(control)) return captioned->Caption();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* action = qobject_cast<const QAction*>(control)) return action->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto [tabs, index] = TabOf(control); tabs && index >= 0) return tabs->tabText(index);
  if (auto* widget = qobject_cast<const QWidget*>(control)) return widget->windowTitle();
  return {};
}

}  // namespace duvka::ui
