/*
 * Passes clipboard text and the screen cursor through to Qt. Override cursors form a stack, so a
 * WaitCursor pushes one entry when made and pops one when destroyed.
 */
#include "platform/ui/Desktop.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

namespace duvka::ui {

void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

bool ShowsWaitCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  // The pointer is null while no override is set.
  return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace duvka::ui
