// An error a handler lets out, wherever Qt called the handler from (a signal
// connected straight to a lambda, a queued call, a timer), stops at the
// application's guard: the error dialog shows it, a real message box answered
// as a person does, and the application runs on, the same handler working
// again. The host's loop runs as a host has it. (An error that crosses a
// widget's own code on its way, as from a button's click, skips that code's
// clean-up: the screens bind their handlers through the dispatcher, and the
// guard is the last resort.)
#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

#include "platform/dataset/Errors.h"
#include "platform/ui/windows/Form.h"
#include "support/HostLoop.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

using namespace duvka::test::steps;

constexpr const char* kError = "ORA-20001: Não foi possível gravar";

// A window whose button is connected to a lambda without the platform's
// dispatcher, as a screen might connect one; the press records whether Qt
// had it from the window system.
struct PressButton : QPushButton {
  using QPushButton::QPushButton;
  void mousePressEvent(QMouseEvent* event) override {
    spontaneous = event->spontaneous();
    QPushButton::mousePressEvent(event);
  }
  bool spontaneous = false;
};

struct GuardedWindow : Form {
  GuardedWindow() {
    setObjectName("F_Janela");
    auto* layout = new QVBoxLayout(this);
    Edit1 = new QLineEdit(this);
    layout->addWidget(Edit1);
    Button1 = new PressButton("Grava", this);
    layout->addWidget(Button1);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Handler(); });
  }
  std::function<void()> Handler;
  QLineEdit* Edit1;
  PressButton* Button1;
};

// A click as the window system delivers it: through the window, not to the
// widget straight.
void ClickAsTheUser(QWidget* button) {
  QWindow* window = button->window()->windowHandle();
  const QPoint at = button->mapTo(button->window(), button->rect().center());
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

struct HandlerWay {
  const char* name;
  std::function<void(GuardedWindow&)> reach;  // makes Qt call the window's handler
};

const HandlerWay kWays[] = {
    {"a signal connected straight to the handler",
     [](GuardedWindow& window) {
       auto* timer = new QTimer(&window);
       timer->setSingleShot(true);
       QObject::connect(timer, &QTimer::timeout, &window, [&window] { window.Handler(); });
       timer->start(0);
     }},
    {"a queued call", [](GuardedWindow& window) { QMetaObject::invokeMethod(&window, [&window] { window.Handler(); }, Qt::QueuedConnection); }},
    {"a timer", [](GuardedWindow& window) { QTimer::singleShot(0, &window, [&window] { window.Handler(); }); }},
};

class EventGuardTest : public UiTest {};

TEST_F(EventGuardTest, AnErrorLeftByAHandlerReachesTheErrorDialogAndTheApplicationRunsOn) {
  for (const HandlerWay& way : kWays) {
    SCOPED_TRACE(way.name);
    GuardedWindow window;
    int calls = 0;
    window.Handler = [&] {
      if (++calls == 1) throw std::runtime_error(kError);
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Do("reach the handler", [&] { way.reach(window); }),
        Answer(kError, "OK"),
        BoxGone(),
        Do("type", [&] { TypeText(window.Edit1, "Ação"); }),
        Do("reach it again", [&] { way.reach(window); }),
        WaitUntil("the handler ran again", [&] { return calls == 2; }),
    }));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Edit1->text(), QString("Ação"));
    window.hide();
  }
}

// The guard delivers a window system's event again itself: it stays the
// window system's (spontaneous), and the silent abort shows nothing.
TEST_F(EventGuardTest, AClickStaysTheWindowSystemsAndTheSilentAbortShowsNothing) {
  GuardedWindow window;
  int calls = 0;
  window.Handler = [&] {
    if (++calls == 2) dataset::Abort();
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("click", [&] { ClickAsTheUser(window.Button1); }),
      WaitUntil("the handler ran", [&] { return calls == 1; }),
      Do("spontaneous", [&] { EXPECT_TRUE(window.Button1->spontaneous); }),
      Do("abort", [&] { QMetaObject::invokeMethod(window.Button1, "click", Qt::QueuedConnection); }),
      WaitUntil("the handler ran again", [&] { return calls == 2; }),
      Do("no message", [] { EXPECT_EQ(duvka::test::ShownMessageBox(), nullptr); }),
  }));
  EXPECT_FALSE(window.Button1->isDown());
  window.hide();
}

}  // namespace
}  // namespace duvka::ui::test
