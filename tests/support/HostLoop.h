#pragma once
// A user at the screens while the host's event loop runs: steps run one after
// another from the event loop, also inside the modal windows and the real
// message boxes they open, and the message boxes are answered by pressing
// their buttons (or Escape) as a person does. RunInHostLoop sets the
// application up as a host has it (QApplication::exec, quit on the last
// window closed on); RunInside runs them inside a loop the caller enters (a
// list shown modally by a host that runs no loop of its own, or the host's
// loop ended by the host's own rule).
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace duvka::test {

// The steps, named as a test writes them: `using namespace duvka::test::steps;`
// brings in the vocabulary of a scripted user and nothing else.
inline namespace steps {

struct UserStep {
  std::string what;             // named in a failure
  std::function<bool()> ready;  // when the step may run; none: at once
  std::function<void()> act;    // none: the step only waits
};

// Runs `act` now.
UserStep Do(std::string what, std::function<void()> act);
// Waits until `ready`.
UserStep WaitUntil(std::string what, std::function<bool()> ready);
// Waits for a message box whose text holds `text` and presses its button
// captioned `button` ("&Não"), or the Escape key for "Esc".
UserStep Answer(const QString& text, const QString& button);

// Waits until `window` is the active window (a modal window shown).
UserStep Active(QWidget* window);
// Waits until no message box shows (the last one answered).
UserStep BoxGone();

// The visible message box, if any.
QMessageBox* ShownMessageBox();

}  // namespace steps

// Runs the steps in the application's own loop, as a host runs it, and ends
// that loop once they are done and no modal window is left; false (with a
// failure) when something else ended the loop first or a step never became
// ready.
bool RunInHostLoop(std::vector<UserStep> steps);
// Runs the steps from inside the loop that `enterLoop` runs (a ShowModal, or
// QApplication::exec ended by something else) until it returns; false when
// the steps did not all run.
bool RunInside(std::vector<UserStep> steps, const std::function<void()>& enterLoop);

}  // namespace duvka::test
