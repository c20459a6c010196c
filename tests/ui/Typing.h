#pragma once
// Types text into a widget with key events that carry the text, so accented
// letters ("ç", "ã") work where QTest::keyClicks refuses them.
#include <QString>
#include <QWidget>

namespace duvka::ui::test {

void TypeText(QWidget* widget, const QString& text);
// Presses one key (with its text, when it has one) on the focused widget of
// the active window, as a user would.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The widget that has the keyboard focus.
QWidget* Focused();

}  // namespace duvka::ui::test
