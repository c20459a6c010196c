/*
 * A 5 ms timer looks for the active modal window, and as it also fires inside that window's own
 * event loop, a test blocked there gets its answer. A message box is answered once, while another
 * window goes to the callback on each tick it is up. Both add to one list of texts.
 */
#include "support/AnsweringUser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace duvka::test {

AnsweringUser::AnsweringUser(std::function<void()> reading, std::function<QString(QWidget*)> otherWindow)
    : reading_(std::move(reading)), otherWindow_(std::move(otherWindow)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShown(); });
  timer_.start(5);
}

AnsweringUser::AnsweringUser(Way way, QString button, int limit) : AnsweringUser() {
  way_ = way;
  button_ = std::move(button);
  limit_ = limit;
}

void AnsweringUser::Settle() {
  for (int pass = 0; pass < 50; ++pass) QApplication::processEvents();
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
  // The pointer clears when the box is destroyed, so a new box at the same address still gets its
  // answer.
  if (box == answered_) return;
  answered_ = box;
  texts_ << box->text();
  if (reading_) reading_();
  // The count takes in every text kept, not one box's returns: with a limit of 6, the seventh gets
  // Escape.
  Answer(*box, texts_.size() > limit_ ? Way::Escape : way_);
}

void AnsweringUser::Answer(QMessageBox& box, Way way) {
  QAbstractButton* fallback = box.defaultButton();
  if (!fallback) fallback = box.buttons().value(0);
  switch (way) {
    case Way::Return: return QTest::keyClick(&box, Qt::Key_Return);
    case Way::Escape:
      QTest::keyClick(&box, Qt::Key_Escape);
      // A box with no escape button ignores the key, so a click has to end its loop.
      if (box.isVisible() && fallback) fallback->click();
      return;
    case Way::Button:
      for (QAbstractButton* each : box.buttons())
        if (each->text().remove('&') == button_) return each->click();
      ADD_FAILURE() << "no button " << button_.toStdString() << " in " << box.text().toStdString();
      break;
    case Way::DefaultButton: break;
  }
  if (fallback) fallback->click();
}

}  // namespace duvka::test
