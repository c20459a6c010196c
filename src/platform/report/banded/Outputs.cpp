/*
 * Sends finished pages to a PDF file, a printer or an image through the same page painting code.
 * The two paged outputs set the page layout and then open a painter, in that order, before
 * PaintPages walks the pages. An image takes one page and goes around that loop. Positions stay in
 * millimetres until a pixels-per-millimetre factor, taken from the device or the asked resolution,
 * scales them.
 */
#include "platform/report/banded/Outputs.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

#include "platform/report/banded/PageRenderer.h"
#include "platform/report/banded/ReportError.h"

namespace duvka::report::banded {
namespace {

// Items are placed from the corner of the page, so the device gets zero margins; the report's own
// would otherwise count twice. The paper is passed in its portrait form and the orientation turns
// it.
QPageLayout PageLayoutOf(const Document& document) {
  const PageSetup& setup = document.setup;
  return QPageLayout(QPageSize(setup.paper, QPageSize::Millimeter),
                     setup.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                     QMarginsF(), QPageLayout::Millimeter);
}

// Paints every page on a paged device whose layout is already the document's.
template <class Device>
void PaintPages(const Document& document, Device& device, QPainter& painter) {
  for (int index = 0; index < document.PageCount(); ++index) {
    // Opening the painter already gave the first page, so three pages need two calls; one more
    // would leave a blank sheet.
    if (index > 0) device.newPage();
    PaintPage(painter, document.pages[index], PixelsPerMm(device));
  }
}

}  // namespace

void WritePdf(const Document& document, const QString& path) {
  // The probe supplies the system's reason for a failure, which the error text carries. It empties
  // an existing file at once, so the old content is gone even when a later step fails.
  QFile probe(path);
  if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw ReportError("cannot write the PDF file " + path.toStdString() + ": " + probe.errorString().toStdString());
  probe.close();
  QPdfWriter writer(path);
  // Painting asks the device for its scale, so this fixes it at 96 / 25.4, about 3.78 units per
  // millimetre.
  writer.setResolution(96);
  writer.setTitle(document.title);
  writer.setCreator("duvka");
  writer.setPageLayout(PageLayoutOf(document));
  QPainter painter;
  if (!painter.begin(&writer)) throw ReportError("cannot write the PDF file " + path.toStdString());
  PaintPages(document, writer, painter);
  painter.end();
}

void Print(const Document& document, QPrinter& printer) {
  printer.setDocName(document.title);
  // Puts the origin at the corner of the paper instead of the printer's printable area, as item
  // positions expect.
  printer.setFullPage(true);
  printer.setPageLayout(PageLayoutOf(document));
  QPainter painter;
  if (!painter.begin(&printer)) throw ReportError("the printer cannot print");
  PaintPages(document, printer, painter);
  painter.end();
}

QImage PageImage(const Document& document, int index, double dotsPerInch) {
  if (index < 0 || index >= document.PageCount())
    throw ReportError("the report has no page " + std::to_string(index + 1));
  const QSizeF size = document.setup.PageSize();
  const double pixelsPerMm = dotsPerInch / 25.4;
  // A4 portrait at 96 per inch gives 794 by 1123 pixels, each side rounded to the nearest.
  QImage image(static_cast<int>(std::lround(size.width() * pixelsPerMm)),
               static_cast<int>(std::lround(size.height() * pixelsPerMm)), QImage::Format_RGB32);
  // The painter derives its font factor from the image's own resolution, so this must be set
  // before painting starts. At 96 per inch it is 3780, and the factor stays close to 1.
  const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, document.pages[index], pixelsPerMm);
  return image;
}

}  // namespace duvka::report::banded
