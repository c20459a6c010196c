#pragma once
// The error dialog's own pictures, drawn: a white background framed in navy
// with a pale band across the top, and the error icon (a red disc with a
// white exclamation mark) that sits in that band.
#include <QPixmap>
#include <QSize>

namespace duvka::forms {

QPixmap ErroBackground(QSize size);
QPixmap ErroIcon(int side);

}  // namespace duvka::forms
