#pragma once
// Drives a modal window from inside its loop: `steps` run once the window is
// shown and active. Events handled before it shows (a form that lets pending
// messages run while it is created) only look again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace duvka::ui::test {

// Runs `steps` once `find` gives a visible window, made active.
inline void WhenFound(std::function<QWidget*()> find, std::function<void()> steps, int looks = 10000) {
  QTimer::singleShot(0, [find = std::move(find), steps = std::move(steps), looks]() mutable {
    QWidget* window = find();
    if (!window || !window->isVisible()) {
      if (looks > 0) return WhenFound(std::move(find), std::move(steps), looks - 1);
      ADD_FAILURE() << "the modal window was never shown";
      return;
    }
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window) || QApplication::activeWindow() != window)
      ADD_FAILURE() << "the modal window did not become active";
    steps();
  });
}

inline void WhenShown(QWidget* window, std::function<void()> steps) {
  WhenFound([window = QPointer<QWidget>(window)] { return window.data(); }, std::move(steps));
}

}  // namespace duvka::ui::test
