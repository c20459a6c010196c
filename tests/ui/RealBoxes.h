#pragma once
// Answers the real message boxes the application shows while it lives, as a
// user does: a click on a button named by its caption, Return or Escape.
// Each box is recorded; a box that comes back again and again is still
// answered (by Escape, after `limit` boxes) so that a test sees the loop
// instead of hanging in it.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace duvka::ui::test {

class RealBoxes {
 public:
  enum class Way { Click, Return, Escape };

  explicit RealBoxes(Way way, QString button = "OK", int limit = 6)
      : way_(way), button_(std::move(button)), limit_(limit) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(0);
  }
  RealBoxes(const RealBoxes&) = delete;
  RealBoxes& operator=(const RealBoxes&) = delete;

  const QStringList& Texts() const { return texts_; }

  // Lets the events that follow an answer run (a box that comes back opens
  // among them).
  static void Settle() {
    for (int pass = 0; pass < 50; ++pass) QApplication::processEvents();
  }

 private:
  void Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == answered_) return;
    answered_ = box;
    texts_ << box->text();
    const Way way = texts_.size() > limit_ ? Way::Escape : way_;
    if (way == Way::Return) return QTest::keyClick(box, Qt::Key_Return);
    if (way == Way::Escape) {
      QTest::keyClick(box, Qt::Key_Escape);
      if (box->isVisible() && !box->buttons().isEmpty()) box->buttons().front()->click();
      return;
    }
    for (QAbstractButton* each : box->buttons())
      if (each->text().remove('&') == button_) return each->click();
    ADD_FAILURE() << "no button " << button_.toStdString() << " in " << box->text().toStdString();
    box->buttons().front()->click();
  }

  Way way_;
  QString button_;
  int limit_;
  QTimer timer_;
  QPointer<QMessageBox> answered_;
  QStringList texts_;
};

}  // namespace duvka::ui::test
