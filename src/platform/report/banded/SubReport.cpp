/*
 * Lays out the sub-report's bands as one block and hands the result to the page of the band that
 * holds it. PrintHeight and PrintContent both go through LayOut, the first to measure and the
 * second to print, each onto a temporary page. Every pass runs the band events again and, when
 * there is a pipeline, moves the main report's cursor from its first row to its end.
 */
#include "platform/report/banded/SubReport.h"

#include "platform/report/banded/Report.h"

namespace duvka::report::banded {
namespace {

// Prints `band` at `top` when it prints after its event; the height it took.
double PrintBandAt(Band& band, const PrintContext& context, double top, Page& page) {
  // The event runs before the visibility test and the measuring, so what it changes on the band
  // counts for both.
  if (band.beforePrint) band.beforePrint(band);
  if (!band.visible) return 0;
  const double height = band.PrintHeight(context);
  band.PrintOn(context, QPointF(0, top), page);
  if (band.afterPrint) band.afterPrint(band);
  return height;
}

}  // namespace

Band& SubReport::AddBand(BandKind kind, const QString& bandName, double heightMm) {
  bands_.push_back(std::make_unique<Band>(kind, bandName, heightMm));
  return *bands_.back();
}

Band* SubReport::FindBand(const QString& bandName) const {
  for (const auto& band : bands_)
    if (band->name.compare(bandName, Qt::CaseInsensitive) == 0) return band.get();
  return nullptr;
}

Printable* SubReport::FindPrintable(const QString& printableName) const {
  for (const auto& band : bands_)
    if (Printable* found = band->Find(printableName)) return found;
  return nullptr;
}

double SubReport::LayOut(const PrintContext& context, Page& page) const {
  Cursor* rows = pipeline.isEmpty() ? nullptr : &context.report.PipelineCursor(pipeline);
  if (rows) {
    rows->First();
    // No rows means no title or summary either, and a height of 0.
    if (rows->Eof()) return 0;
  }
  double y = 0;
  const auto print = [&](BandKind kind) {
    for (const auto& band : bands_)
      if (band->kind == kind) y += PrintBandAt(*band, context, y, page);
  };
  print(BandKind::Title);
  if (!rows) {
    print(BandKind::Detail);
  } else {
    // Rewinds again so that the details start at the first row whatever the title bands did with
    // the cursor.
    for (rows->First(); !rows->Eof(); rows->Next()) print(BandKind::Detail);
  }
  print(BandKind::Summary);
  return y;
}

double SubReport::PrintHeight(const PrintContext& context) const {
  Page scratch;
  return LayOut(context, scratch);
}

void SubReport::PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const {
  Page laidOut;
  LayOut(context, laidOut);
  for (PageItem& item : laidOut.items) {
    // LayOut places everything from (0, 0); the shift brings it to where the printable stands.
    Translate(item, placed.topLeft());
    page.items.push_back(std::move(item));
  }
}

}  // namespace duvka::report::banded
