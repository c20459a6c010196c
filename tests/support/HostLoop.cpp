#include "support/HostLoop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>
#include <memory>

namespace duvka::test {
namespace {

// The loop's own result once the steps are done: a quit from anywhere else
// gives another.
constexpr int kStepsDone = 77;
// Looks at one step before giving up on it (a guard against a hang, not a
// measure of time).
constexpr int kLooks = 2000;

class StepRunner : public std::enable_shared_from_this<StepRunner> {
 public:
  StepRunner(std::vector<UserStep> steps, bool endLoop) : steps_(std::move(steps)), endLoop_(endLoop) {}

  void Schedule() {
    QTimer::singleShot(5, qApp, [self = shared_from_this()] { self->Look(); });
  }
  bool AllRan() const { return next_ == steps_.size() && !gaveUp_; }
  // No step runs after the loop that ran them has ended (a later test's loop
  // must not see them).
  void Stop() { stopped_ = true; }

 private:
  // The next look is scheduled before a step acts, so that the steps after
  // it run inside the modal window or message box it opens.
  void Look() {
    if (gaveUp_ || stopped_) return;
    if (next_ == steps_.size()) return Finish();
    const UserStep& step = steps_[next_];
    if (step.ready && !step.ready()) {
      if (++looks_ < kLooks) return Schedule();
      gaveUp_ = true;
      QMessageBox* box = ShownMessageBox();
      ADD_FAILURE() << "never ready: " << step.what
                    << (box ? " (the message box shows: " + box->text().toStdString() + ")" : std::string());
      if (endLoop_) QCoreApplication::exit(kStepsDone + 1);
      return;
    }
    looks_ = 0;
    ++next_;
    Schedule();
    if (step.act) step.act();
  }
  void Finish() {
    if (!endLoop_) return;
    if (QApplication::activeModalWidget()) {
      if (++looks_ < kLooks) return Schedule();
      ADD_FAILURE() << "a modal window was left open: "
                    << QApplication::activeModalWidget()->objectName().toStdString();
    }
    QCoreApplication::exit(kStepsDone);
  }

  std::vector<UserStep> steps_;
  bool endLoop_;
  std::size_t next_ = 0;
  int looks_ = 0;
  bool gaveUp_ = false;
  bool stopped_ = false;
};

QAbstractButton* ButtonOf(QMessageBox& box, const QString& caption) {
  for (QAbstractButton* button : box.buttons())
    if (button->text() == caption) return button;
  return nullptr;
}

}  // namespace

inline namespace steps {

UserStep Do(std::string what, std::function<void()> act) { return {std::move(what), {}, std::move(act)}; }

UserStep WaitUntil(std::string what, std::function<bool()> ready) { return {std::move(what), std::move(ready), {}}; }

UserStep Answer(const QString& text, const QString& button) {
  const auto box = [text] {
    QMessageBox* shown = ShownMessageBox();
    return shown && shown->text().contains(text) ? shown : nullptr;
  };
  return {"answer " + button.toStdString() + " to " + text.toStdString(), [box] { return box() != nullptr; },
          [box, button] {
            QMessageBox* shown = box();
            QAbstractButton* pressed = button == "Esc" ? nullptr : ButtonOf(*shown, button);
            if (pressed) return pressed->click();
            if (button != "Esc")
              ADD_FAILURE() << "no button " << button.toStdString() << " in " << shown->text().toStdString();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(shown, &escape);
          }};
}

UserStep Active(QWidget* window) {
  return WaitUntil(window->objectName().toStdString() + " active", [window] { return window->isActiveWindow(); });
}

UserStep BoxGone() {
  return WaitUntil("message box answered", [] { return ShownMessageBox() == nullptr; });
}

QMessageBox* ShownMessageBox() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) return box;
  return nullptr;
}

}  // namespace steps

bool RunInHostLoop(std::vector<UserStep> steps) {
  QApplication::setQuitOnLastWindowClosed(true);
  const auto runner = std::make_shared<StepRunner>(std::move(steps), true);
  runner->Schedule();
  const int result = QApplication::exec();
  runner->Stop();
  EXPECT_EQ(result, kStepsDone) << "the host's loop ended before the steps were done";
  return result == kStepsDone && runner->AllRan();
}

bool RunInside(std::vector<UserStep> steps, const std::function<void()>& enterLoop) {
  const auto runner = std::make_shared<StepRunner>(std::move(steps), false);
  runner->Schedule();
  enterLoop();
  runner->Stop();
  return runner->AllRan();
}

}  // namespace duvka::test
