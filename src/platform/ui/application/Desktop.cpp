/*
 * Passes clipboard text and the cursor through to Qt, whose override cursors form a stack: every
 * push needs its own pop. WaitCursor pairs them by scope, ShowWaitUntilIdle by a timer.
 */
#include "platform/ui/application/Desktop.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace duvka::ui {

void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

void ShowWaitUntilIdle() {
  // Several waits within one handler push only one cursor, matching the single restore in the
  // timer.
  static bool shown = false;
  if (shown || !QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) return;
  shown = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // A zero timer fires only when control is back in an event loop, after the blocking work.
  QTimer::singleShot(0, [] {
    QGuiApplication::restoreOverrideCursor();
    shown = false;
  });
}

bool ShowsWaitCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace duvka::ui
