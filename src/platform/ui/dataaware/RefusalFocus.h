#pragma once
// Where the focus goes when an exit handler refuses a value: one rule,
// whatever the handler does with the focus. The refusal is shown once per
// user action and the focus is sent once: back to the refused control, or
// to the control the handler names as the one that mends the value. While
// an exit handler runs, a focus move it makes itself runs no other exit
// handler of its window; the move the rule makes runs none either; and the
// refused control, left again by code before the user acts in its window,
// does not refuse again.
#include <QPointer>
#include <QWidget>

namespace duvka::ui {

// Marks the exit handler of `control` as running, for as long as it lives.
class ExitUnderWay {
 public:
  explicit ExitUnderWay(QWidget* control);
  ~ExitUnderWay();
  ExitUnderWay(const ExitUnderWay&) = delete;
  ExitUnderWay& operator=(const ExitUnderWay&) = delete;

  // The handler ended; `refused` when it raised. The focus goes once to the
  // control the handler named, or, refused, back to the control; true when
  // the focus is sent.
  bool Ended(bool refused);
  // The handler ended inside a caller that gives the focus back itself on a
  // refusal: only a control the handler named takes the focus, and a refused
  // control is held as after any refusal.
  void EndedForCaller(bool refused);

 private:
  QWidget* control_;
  QPointer<QWidget> outer_;       // the exit this one runs inside of, if any
  QPointer<QWidget> outerNamed_;  // and the control that one named
};

// Whether `control`, losing the focus now, runs its exit handler.
bool ExitMayRun(const QWidget* control);

// For a handler that sends the user to `control` to mend a value: the
// focus goes there once the exit under way (or the action) has ended,
// through the rule above.
void SendFocusTo(QWidget* control);

}  // namespace duvka::ui
