#include "platform/ui/dataaware/RefusalFocus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace duvka::ui {
namespace {

QPointer<QWidget> exitingControl;  // whose exit handler runs
QPointer<QWidget> namedMend;       // the control the running handler sends the user to
bool ruleMoving = false;           // the rule's own move is under way
QPointer<QWidget> heldControl;     // refused, and the user has not acted in its window since
bool heldFromNextEvent = false;    // the input that led to the refusal does not end the hold
QPointer<QWidget> moveTarget;      // where the pending move goes
bool moveByRule = false;           // the pending move runs no exit handler on its way
bool movePending = false;

bool SameWindow(const QWidget* a, const QWidget* b) { return a && b && a->window() == b->window(); }

// A key or a mouse button in the held control's window is the user's next action.
class UserActionWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (heldControl && heldFromNextEvent &&
        (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
         type == QEvent::MouseButtonDblClick)) {
      const QWidget* window = heldControl->window();
      auto* widget = qobject_cast<QWidget*>(receiver);
      if (widget ? widget->window() == window : receiver == window->windowHandle()) heldControl = nullptr;
    }
    return false;
  }
};

void Hold(QWidget* control) {
  static QPointer<UserActionWatch> watch;
  if (!watch) {
    watch = new UserActionWatch(qApp);
    qApp->installEventFilter(watch);
  }
  heldControl = control;
  heldFromNextEvent = false;
  QTimer::singleShot(0, qApp, [] { heldFromNextEvent = true; });
}

bool Focusable(const QWidget* control) {
  return control && control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus;
}

// The one move, once the event under way has ended: a second request before
// it runs changes where it goes. The rule's move after an exit leaves the
// control the user went to with its exit handler unrun; a handler's request
// outside an exit is an ordinary move.
void MoveOnce(QWidget* target, bool byRule) {
  moveTarget = target;
  moveByRule = byRule;
  if (std::exchange(movePending, true)) return;
  QTimer::singleShot(0, qApp, [] {
    movePending = false;
    QPointer<QWidget> target = std::exchange(moveTarget, nullptr);
    if (!Focusable(target)) return;
    const QScopedValueRollback rule(ruleMoving, moveByRule);
    target->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace

ExitUnderWay::ExitUnderWay(QWidget* control)
    : control_(control), outer_(exitingControl), outerNamed_(namedMend) {
  exitingControl = control;
  namedMend = nullptr;
}

ExitUnderWay::~ExitUnderWay() {
  exitingControl = outer_;
  namedMend = outerNamed_;
}

bool ExitUnderWay::Ended(bool refused) {
  QWidget* target = std::exchange(namedMend, nullptr);
  if (!Focusable(target)) target = refused ? control_ : nullptr;
  if (!target) return false;
  Hold(control_);
  MoveOnce(target, true);
  return true;
}

void ExitUnderWay::EndedForCaller(bool refused) {
  QWidget* target = std::exchange(namedMend, nullptr);
  if (refused) Hold(control_);
  if (Focusable(target)) MoveOnce(target, false);
}

bool ExitMayRun(const QWidget* control) {
  if (ruleMoving || SameWindow(exitingControl, control)) return false;
  return control != heldControl;
}

void SendFocusTo(QWidget* control) {
  if (exitingControl)
    namedMend = control;
  else
    MoveOnce(control, false);
}

}  // namespace duvka::ui
