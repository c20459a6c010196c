#pragma once
// Types text into a widget with key events that carry the text, so accented
// letters ("ç", "ã") work where QTest::keyClicks refuses them; clicks a
// grid's column title as a user does.
#include <QString>
#include <QTableView>
#include <QWidget>

namespace duvka::ui::test {

void TypeText(QWidget* widget, const QString& text);
// Presses one key (with its text, when it has one) on the focused widget of
// the active window, as a user would.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The widget that has the keyboard focus.
QWidget* Focused();
// A mouse click in the middle of the title of `column` (in sight) of `view`.
void ClickTitle(QTableView* view, int column);

}  // namespace duvka::ui::test
