/*
 * Gives controls a context menu whose shortcuts follow the focus. Attaching a menu records it in a
 * property of the control, and TriggerShortcut reads that property back through Of while it climbs
 * from the focused control towards the form. The nearest menu with a usable match wins, and its
 * item's handler runs through DispatchEvent.
 */
#include "platform/ui/windows/Menus.h"

#include <QKeyEvent>
#include <QVariant>

#include "platform/dataset/EventDispatch.h"

namespace duvka::ui {
namespace {

constexpr const char* kMenuProperty = "duvkaPopupMenu";

QKeySequence SequenceOf(const QKeyEvent& event) {
  // The keypad flag is dropped too, or a keypad key would never equal a shortcut: Ctrl with keypad
  // Enter becomes Ctrl+Return.
  Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  // Enter on the keypad is the same key as Return for the menus.
  const int key = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace

PopupMenu::PopupMenu(QWidget* owner, const QString& name) : QMenu(owner) { setObjectName(name); }

MenuItem* PopupMenu::AddItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                             std::function<void()> handler) {
  auto* item = new MenuItem(caption, this);
  item->setObjectName(name);
  item->setShortcut(shortcut);
  // Keeps Qt from firing the shortcut while a control has the focus; TriggerShortcut does the
  // matching then.
  item->setShortcutContext(Qt::WidgetShortcut);
  if (handler)
    connect(item, &QAction::triggered, item, [handler = std::move(handler)] { dataset::DispatchEvent(handler); });
  addAction(item);
  return item;
}

MenuItem* PopupMenu::AddSeparator(const QString& name) {
  MenuItem* separator = addSeparator();
  separator->setObjectName(name);
  separator->setParent(this);
  return separator;
}

void PopupMenu::AttachTo(QWidget* control) {
  // Stored as a QObject pointer because Of asks for exactly that type; a control without the
  // property yields null there.
  control->setProperty(kMenuProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(control, &QWidget::customContextMenuRequested, this,
          [this, control](const QPoint& at) { popup(control->mapToGlobal(at)); });
}

PopupMenu* PopupMenu::Of(const QWidget* control) {
  return dynamic_cast<PopupMenu*>(control->property(kMenuProperty).value<QObject*>());
}

bool TriggerShortcut(QWidget* focus, QWidget* form, const QKeyEvent& event) {
  const QKeySequence pressed = SequenceOf(event);
  // The form's own menu is still asked before the walk ends.
  for (QWidget* control = focus; control; control = control == form ? nullptr : control->parentWidget()) {
    const PopupMenu* menu = PopupMenu::Of(control);
    if (!menu) continue;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator() || item->shortcut() != pressed) continue;
      // Qt disables what it hides; a hidden item keeps its shortcut.
      if (!item->isVisible()) {
        // trigger() does nothing on a disabled action, so the signal is emitted directly to reach
        // the handler.
        emit item->triggered();
        return true;
      }
      // A disabled match does not use up the key: a later item or a parent's menu may still take
      // it.
      if (!item->isEnabled()) continue;
      item->trigger();
      return true;
    }
  }
  return false;
}

}  // namespace duvka::ui
