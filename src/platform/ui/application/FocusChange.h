#pragma once
// Focus changes as a handler may use them. Qt announces a change with the
// widget that lost the focus after that widget's focus-out ran, and the
// focus-out may have destroyed it (a cell editor whose commit was refused, a
// message whose event loop deleted what the refusal rebuilt). A handler bound
// here gets that widget only while it still exists, and each handler gets the
// widgets as the handlers before it left them.
#include <QObject>
#include <QWidget>
#include <functional>

namespace duvka::ui {

using FocusChangeHandler = std::function<void(QWidget* old, QWidget* now)>;

// Calls `handler` on every focus change of the application while `context`
// lives: `old` is null when the widget that lost the focus no longer exists,
// `now` when the focus went nowhere or the widget that took it is gone.
void OnFocusChange(QObject* context, FocusChangeHandler handler);

}  // namespace duvka::ui
