#pragma once
// Context menus and their items. An item's shortcut works while the focus is
// in the control the menu belongs to (for a form's menu: anywhere in the
// form), and the menus nearest the focused control are asked first.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <functional>

class QKeyEvent;

namespace duvka::ui {

using MenuItem = QAction;

class PopupMenu : public QMenu {
 public:
  PopupMenu(QWidget* owner, const QString& name);

  // Adds an item named `name`; its handler runs through the application's
  // exception hook and only while the item is enabled.
  MenuItem* AddItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {},
                    std::function<void()> handler = {});
  MenuItem* AddSeparator(const QString& name);
  // Shows this menu on a right click in `control`, and makes its shortcuts
  // work while the focus is inside it.
  void AttachTo(QWidget* control);
  // The attached menu of `control`, if any.
  static PopupMenu* Of(const QWidget* control);
};

// Triggers the enabled item (or the hidden one) whose shortcut is `event`, looking at the
// menus of `focus` and its parents up to `form`. True when one ran.
bool TriggerShortcut(QWidget* focus, QWidget* form, const QKeyEvent& event);

}  // namespace duvka::ui
