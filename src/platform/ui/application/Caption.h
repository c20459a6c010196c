#pragma once
// The caption of a control, whatever Qt calls it: a button's or a menu item's
// text, a label's text, a group's title, a tab's text, a grid column's caption,
// a window's title.
#include <QString>

class QObject;

namespace duvka::ui {

void SetCaption(QObject* control, const QString& caption);
QString Caption(const QObject* control);

}  // namespace duvka::ui
