/*
 * Turns the items of a page into QPainter calls in list order, so later items cover earlier ones.
 * PaintPage visits them with one ItemPainter, which scales millimetres to pixels and keeps a
 * separate factor for fonts. The painter's state is saved around the whole page, so pens, fonts
 * and hints set here do not reach the caller.
 */
#include "platform/report/banded/PageRenderer.h"

#include <QPaintDevice>
#include <QPen>

namespace duvka::report::banded {
namespace {

class ItemPainter {
 public:
  // The font factor compares the asked scale with the device's own: a preview at 150 per cent
  // gives 1.5, a printer painted at its own resolution gives 1.
  ItemPainter(QPainter& painter, double pixelsPerMm)
      : painter_(painter),
        scale_(pixelsPerMm),
        fontScale_(pixelsPerMm / PixelsPerMm(*painter.device())) {}

  QRectF Scaled(const QRectF& box) const {
    return QRectF(box.left() * scale_, box.top() * scale_, box.width() * scale_, box.height() * scale_);
  }

  void operator()(const TextItem& item) const {
    const QRectF box = Scaled(item.box);
    if (item.background.isValid()) painter_.fillRect(box, item.background);
    painter_.setFont(item.font.ToQFont(fontScale_));
    painter_.setPen(item.color);
    // Limits the clip to this text, so the next item is not cut by it. Intersecting keeps a clip
    // the caller may have set.
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.drawText(box, static_cast<int>(item.alignment) | (item.wordWrap ? Qt::TextWordWrap : 0), item.text);
    painter_.restore();
  }

  void operator()(const LineItem& item) const {
    // Half a pixel is the least width: 0.2 mm is about 0.76 pixels at 96 per inch and stays, but
    // at half that scale 0.38 becomes 0.5. Flat caps end the line exactly at its points.
    QPen pen(item.color, std::max(item.widthMm * scale_, 0.5), item.style, Qt::FlatCap);
    painter_.setPen(pen);
    painter_.drawLine(QLineF(item.line.p1() * scale_, item.line.p2() * scale_));
  }

  void operator()(const FillItem& item) const { painter_.fillRect(Scaled(item.box), item.color); }

  void operator()(const ImageItem& item) const {
    const QRectF box = Scaled(item.box);
    switch (item.fit) {
      case ImageFit::Stretch:
        painter_.drawImage(box, item.image);
        break;
      case ImageFit::KeepAspect: {
        // The largest size of the same proportions that fits, kept at the top left: a 200 by 100
        // picture in a 50 by 50 box prints 50 by 25.
        QSizeF size = item.image.size().toSizeF().scaled(box.size(), Qt::KeepAspectRatio);
        painter_.drawImage(QRectF(box.topLeft(), size), item.image);
        break;
      }
      case ImageFit::Natural: {
        // The picture's pixels at 96 per inch, cut to the box.
        const double pixelScale = scale_ * 25.4 / 96.0;
        painter_.save();
        painter_.setClipRect(box, Qt::IntersectClip);
        painter_.drawImage(QRectF(box.topLeft(), item.image.size().toSizeF() * pixelScale), item.image);
        painter_.restore();
        break;
      }
    }
  }

 private:
  QPainter& painter_;
  double scale_;
  double fontScale_;
};

}  // namespace

// The vertical resolution serves for both axes.
double PixelsPerMm(const QPaintDevice& device) { return device.logicalDpiY() / 25.4; }

void PaintPage(QPainter& painter, const Page& page, double pixelsPerMm) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const ItemPainter paint(painter, pixelsPerMm);
  for (const PageItem& item : page.items) std::visit(paint, item);
  painter.restore();
}

}  // namespace duvka::report::banded
