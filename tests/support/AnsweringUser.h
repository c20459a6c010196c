#pragma once
// While it lives, a user who answers every message box shown for real, in
// one way: its default button (else its first), as pressing Return does by
// default; or a button named by its caption ("OK", "Não"), the Return key or
// the Escape key. Each box's text is kept. A box that comes back more than
// `limit` times is answered by Escape, so that a test sees the loop instead
// of hanging in it. Before answering, what was let go inside the box's loop
// is deleted there, as the desktop platform's loop does (the offscreen one
// leaves it for later). `reading` runs while each box is still up;
// `otherWindow` is offered any other modal window and gives the text to keep
// for it, empty when it left the window alone.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <climits>
#include <functional>

class QMessageBox;
class QWidget;

namespace duvka::test {

class AnsweringUser {
 public:
  enum class Way { DefaultButton, Button, Return, Escape };

  explicit AnsweringUser(std::function<void()> reading = {}, std::function<QString(QWidget*)> otherWindow = {});
  // Answers by `way`; `button` is the caption for Way::Button.
  explicit AnsweringUser(Way way, QString button = {}, int limit = 6);
  AnsweringUser(const AnsweringUser&) = delete;
  AnsweringUser& operator=(const AnsweringUser&) = delete;

  const QStringList& Texts() const { return texts_; }

  // Lets the events that follow an answer run (a box that comes back opens
  // among them).
  static void Settle();

 private:
  void AnswerShown();
  void Answer(QMessageBox& box, Way way);

  Way way_ = Way::DefaultButton;
  QString button_;
  int limit_ = INT_MAX;
  std::function<void()> reading_;
  std::function<QString(QWidget*)> otherWindow_;
  QTimer timer_;
  QPointer<QMessageBox> answered_;
  QStringList texts_;
};

}  // namespace duvka::test
