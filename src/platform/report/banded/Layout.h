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
  // Ends the page and starts the next under its headers; a group kept
  // together that began on the page ended moves to the new one.
  void BreakPage(bool withColumnHeader);
  void PrintBand(Band* band);
  void PrintAt(Band& band, double top);
  // A band that is breakable or taller than a page goes on from page to
  // page: a printable that would cross the foot of the page starts the next.
  void PrintInPieces(Band& band);
  // The room of a page's body under its headers and above its footer.
  double BodyHeight() const;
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
  // Where the group being kept together began: page, first item, top.
  struct KeptGroup {
    bool active = false;
    std::size_t level = 0;
    int page = 0;
    std::size_t firstItem = 0;
    double top = 0;
  } kept_;
};

}  // namespace duvka::report::banded
