/*
 * Measures text in millimetres against a fixed 1200 dpi in-memory image, so the resolution of the
 * screen or printer in use does not enter the result.
 */
#include "platform/report/banded/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

namespace duvka::report::banded {
namespace {

constexpr int kReferenceDpi = 1200;
constexpr double kPixelsPerMm = kReferenceDpi / 25.4;

const QImage& ReferenceDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_Mono);
    // The image takes whole dots per metre: 1200 / 0.0254 is 47244.09, which adding 0.5 and
    // truncating turns into 47244.
    image.setDotsPerMeterX(static_cast<int>(kReferenceDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(kReferenceDpi / 0.0254 + 0.5));
    return image;
  }();
  return device;
}

}  // namespace

double TextHeightMm(const QString& text, const FontSpec& font, double widthMm, bool wordWrap) {
  const QFontMetricsF metrics(font.ToQFont(), &ReferenceDevice());
  const int flags = Qt::AlignLeft | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : 0);
  // Only the width constrains the text; a height of 1e7 pixels leaves it free to grow downwards.
  const QRectF bounds(0, 0, widthMm * kPixelsPerMm, 1e7);
  // An empty text is measured as a space, so it still takes the height of one line.
  const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
  return metrics.boundingRect(bounds, flags, measured).height() / kPixelsPerMm;
}

double TextWidthMm(const QString& text, const FontSpec& font) {
  const QFontMetricsF metrics(font.ToQFont(), &ReferenceDevice());
  double widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest / kPixelsPerMm;
}

}  // namespace duvka::report::banded
