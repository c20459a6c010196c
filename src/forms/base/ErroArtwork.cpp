/*
 * Paints the error dialog's background and icon in code, each into a new pixmap scaled to the size
 * asked for.
 */
#include "forms/base/ErroArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace duvka::forms {
namespace {

const QColor kNavy(0, 0, 128);

}  // namespace

QPixmap ErroBackground(QSize size) {
  QPixmap picture(size);
  // A new pixmap's content is undefined, so it is filled before painting.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, 0, 60);
  band.setColorAt(0, QColor(214, 224, 245));
  band.setColorAt(1, Qt::white);
  painter.fillRect(QRect(0, 0, size.width(), 60), band);
  painter.setPen(QPen(kNavy, 1));
  painter.drawLine(QPoint(12, 60), QPoint(size.width() - 12, 60));
  painter.setPen(QPen(kNavy, 2));
  painter.setBrush(Qt::NoBrush);
  // The 2-pixel pen is centred on a line one pixel in, so the frame reaches the edge without being
  // cut.
  painter.drawRect(QRect(QPoint(1, 1), size - QSize(2, 2)));
  return picture;
}

QPixmap ErroIcon(int side) {
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF disc(1, 1, side - 2, side - 2);
  // Shifting the gradient's centre up and left makes the disc look lit from there.
  QRadialGradient red(disc.center() - QPointF(side / 6.0, side / 6.0), side * 0.7);
  red.setColorAt(0, QColor(240, 90, 80));
  red.setColorAt(1, QColor(170, 20, 20));
  painter.setPen(QPen(QColor(120, 10, 10), 1));
  painter.setBrush(red);
  painter.drawEllipse(disc);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  // With side 32 the bar is 4 wide, from 6.4 down to 19.2, and the dot has radius 2.6 at 24.
  const double bar = side / 8.0;
  QPainterPath mark;
  mark.addRoundedRect(QRectF(side / 2.0 - bar / 2, side * 0.2, bar, side * 0.4), bar / 2, bar / 2);
  mark.addEllipse(QPointF(side / 2.0, side * 0.75), bar * 0.65, bar * 0.65);
  painter.drawPath(mark);
  return picture;
}

}  // namespace duvka::forms
