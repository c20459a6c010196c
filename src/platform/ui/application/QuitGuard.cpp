#include "platform/ui/application/QuitGuard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace duvka::ui {
namespace {

constexpr const char* kLibraryWindow = "duvkaLibraryWindow";

// A form, or a window that a form or the library's owner holds.
bool OwnedByLibrary(const QWidget* window) {
  for (const QWidget* widget = window; widget; widget = widget->parentWidget())
    if (widget->property(kLibraryWindow).toBool()) return true;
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

void QuitGuard::KeepOut(QWidget& window) { window.setProperty(kLibraryWindow, true); }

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
