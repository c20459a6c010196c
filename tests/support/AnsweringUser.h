#pragma once
// While it lives, a user who answers every message box shown for real with
// its default button (else its first), as pressing Return does, and keeps
// each box's text. Before answering, what was let go inside the box's loop is
// deleted there, as the desktop platform's loop does (the offscreen one
// leaves it for later). `reading` runs while each box is still up;
// `otherWindow` is offered any other modal window and gives the text to keep
// for it, empty when it left the window alone.
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

namespace duvka::test {

class AnsweringUser {
 public:
  explicit AnsweringUser(std::function<void()> reading = {}, std::function<QString(QWidget*)> otherWindow = {});
  AnsweringUser(const AnsweringUser&) = delete;
  AnsweringUser& operator=(const AnsweringUser&) = delete;

  const QStringList& Texts() const { return texts_; }

 private:
  void AnswerShown();

  std::function<void()> reading_;
  std::function<QString(QWidget*)> otherWindow_;
  QTimer timer_;
  QStringList texts_;
};

}  // namespace duvka::test
