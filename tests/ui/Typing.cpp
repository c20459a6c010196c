/*
 * Sends key and mouse events straight to widgets, with the text that each key event carries set
 * here.
 */
#include "Typing.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace duvka::ui::test {

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar character : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QWidget* Focused() { return QApplication::focusWidget(); }

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // With no focused widget the key goes to the active window.
  QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
  QString text;
  // Other keys are sent with empty text.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) text = "\r";
  if (key == Qt::Key_Escape) text = QString(QChar(0x1b));
  QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

void ClickTitle(QTableView* view, int column) {
  QHeaderView* titles = view->horizontalHeader();
  // The viewport position allows for scrolling: a section at 100, 80 wide, is clicked at x = 140.
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                    QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                           titles->height() / 2));
}

}  // namespace duvka::ui::test
