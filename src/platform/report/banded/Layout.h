#pragma once
// Lays a report out into pages: walks its pipeline row by row, breaks groups,
// prints the bands that fit and starts a page when the next one does not,
// then numbers the pages (per group where a group restarts the numbering).
#include <QDateTime>
#include <memory>
#include <vector>

#include "platform/report/banded/Report.h"
#include "platform/report/banded/RowCursor.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::report::banded {

class Layout {
 public:
  explicit Layout(Report& report);
  Document Run();

 private:
  void StartPage();
  void FinishPage();
  void PrintBand(Band* band);
  void PrintAt(Band& band, double top);
  void PrintRows(Cursor& rows);
  void PrintRow();
  void PrintSubDetail(Band& band);
  void PrintGroupFooters(std::size_t fromLevel, const RowCursor& lastRow);
  void ResolvePageNumbers();
  // Runs `step` on every running value of the report.
  void ForEachCalc(const std::function<void(CalcText&)>& step);

  PrintContext Context() const { return PrintContext{report_, printedAt_}; }
  Page& CurrentPage() { return document_.pages.back(); }

  Report& report_;
  Document document_;
  QDateTime printedAt_;
  double y_ = 0;
  double bodyBottom_ = 0;
  bool bodyOnPage_ = false;
  std::vector<int> runStarts_;
};

}  // namespace duvka::report::banded
