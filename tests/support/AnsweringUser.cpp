#include "support/AnsweringUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace duvka::test {

AnsweringUser::AnsweringUser(std::function<void()> reading, std::function<QString(QWidget*)> otherWindow)
    : reading_(std::move(reading)), otherWindow_(std::move(otherWindow)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShown(); });
  timer_.start(5);
}

void AnsweringUser::AnswerShown() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box) {
    if (!otherWindow_) return;
    const QString kept = otherWindow_(modal);
    if (!kept.isEmpty()) texts_ << kept;
    return;
  }
  QAbstractButton* button = box->defaultButton();
  if (!button) button = box->buttons().value(0);
  if (!button) return;
  texts_ << box->text();
  if (reading_) reading_();
  button->click();
}

}  // namespace duvka::test
