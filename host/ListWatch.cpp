/*
 * A 100 ms timer quits the application's loop once neither the watched list nor another library
 * window is visible; QPointer covers a deleted list.
 */
#include "ListWatch.h"

#include <QApplication>
#include <QWidget>

namespace duvka::host {

QWidget* LibraryWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->objectName().startsWith("F_")) return window;
  return nullptr;
}

ListWatch::ListWatch(QWidget* list) : list_(list) { startTimer(100); }

void ListWatch::timerEvent(QTimerEvent*) {
  if (list_ && list_->isVisible()) return;
  if (LibraryWindow()) return;
  QCoreApplication::quit();
}

}  // namespace duvka::host
