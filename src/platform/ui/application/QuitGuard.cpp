#include "platform/ui/application/QuitGuard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/application/Application.h"
#include "platform/ui/windows/Form.h"

namespace duvka::ui {
namespace {

// A form, or a window that a form or the library's owner holds.
bool OwnedByLibrary(const QWidget* window) {
  const QWidget* owner = Application::Instance().Owner();
  for (const QWidget* widget = window; widget; widget = widget->parentWidget())
    if (widget == owner || dynamic_cast<const Form*>(widget)) return true;
  return false;
}

bool IsModalDialog(const QWidget* window) {
  return qobject_cast<const QDialog*>(window) && window->windowModality() != Qt::NonModal;
}

}  // namespace

void QuitGuard::Install() {
  static QPointer<QuitGuard> guard;
  if (guard) return;
  guard = new QuitGuard(qApp);
  qApp->installEventFilter(guard);
}

// A window is shown before it can be closed: its part is settled here.
bool QuitGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  if (window->isWindow() && window->testAttribute(Qt::WA_QuitOnClose) &&
      (IsModalDialog(window) || OwnedByLibrary(window)))
    window->setAttribute(Qt::WA_QuitOnClose, false);
  return false;
}

}  // namespace duvka::ui
