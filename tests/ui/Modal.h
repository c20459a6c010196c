#pragma once
// Drives a modal window from inside its loop: `steps` run once the window
// that is about to be shown modally is active.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace duvka::ui::test {

inline void WhenShown(QWidget* window, std::function<void()> steps) {
  QTimer::singleShot(0, window, [window, steps = std::move(steps)] {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window) || QApplication::activeWindow() != window)
      ADD_FAILURE() << "the modal window did not become active";
    steps();
  });
}

}  // namespace duvka::ui::test
