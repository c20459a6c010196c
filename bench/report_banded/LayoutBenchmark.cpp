// Laying out and painting a long listing: rows per second of the layout and
// of the PDF writer.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>

#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/Report.h"
#include "platform/report/banded/RowCursor.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::report::banded {
namespace {

// QGuiApplication keeps references to argc and argv, so both are static and outlive this call. The
// first benchmark to run creates the application; later calls find it through instance() and leave
// it alone.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "report_banded_bench";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    // Qt reads the platform name while the application is constructed, so it has to be set first;
    // "offscreen" needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

RowCursor Rows(int count) {
  std::vector<RowCursor::Row> rows;
  // Row 7 becomes "000007", "Cliente", 8.75.
  for (int n = 0; n < count; ++n) rows.push_back({QString::number(n).rightJustified(6, '0'), "Cliente", n * 1.25});
  return RowCursor({"CODIGO", "NOME", "VALOR"}, std::move(rows));
}

void BuildListing(Report& report) {
  report.pipeline = "Rows";
  report.AddBand(BandKind::PageHeader, "Header", 15).Add<Label>("Title", "Listagem").box = QRectF(0, 2, 100, 8);
  Band& detail = report.AddBand(BandKind::Detail, "Detail", 5);
  // The right side of the assignment is evaluated first, so RightEdge() is read before the new
  // field joins the band, and each column starts 3 past what is already there.
  for (const char* field : {"CODIGO", "NOME", "VALOR"})
    detail.Add<DataText>(field, "Rows", field).box = QRectF(detail.RightEdge() + 3, 0, 40, 5);
  SystemData& page = report.AddBand(BandKind::PageFooter, "Footer", 8).Add<SystemData>("Page", SystemVariable::PageOfPages);
  page.box = QRectF(140, 2, 50, 5);
}

void LayoutOfRows(benchmark::State& state) {
  EnsureApplication();
  RowCursor rows = Rows(static_cast<int>(state.range(0)));
  Report report;
  BuildListing(report);
  // The report is given a pointer, so rows has to stay alive through each Prepare().
  report.SetPipeline("Rows", &rows);
  for (auto _ : state) benchmark::DoNotOptimize(report.Prepare());
  // Counts iterations times rows, which turns the reported rate into rows per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LayoutOfRows)->Arg(1000)->Arg(10000);

void PdfOfRows(benchmark::State& state) {
  EnsureApplication();
  RowCursor rows = Rows(static_cast<int>(state.range(0)));
  Report report;
  BuildListing(report);
  report.SetPipeline("Rows", &rows);
  // Laid out once before the loop, so that only the PDF writing is timed.
  const Document document = report.Prepare();
  const QString path = QDir::temp().filePath("report_banded_bench.pdf");
  for (auto _ : state) WritePdf(document, path);
  QFile::remove(path);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PdfOfRows)->Arg(1000);

}  // namespace
}  // namespace duvka::report::banded
