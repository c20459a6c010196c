/*
 * Lays a report out into a Document, walking its rows once and adding items to the last page. Run
 * prints the title, column header, rows and summary in turn; PrintBand measures each band, breaks
 * the page when it does not fit and moves y_ down. The steps share y_, the limit bodyBottom_,
 * bodyOnPage_, which tells whether a break would gain room, and kept_, the group to carry over
 * whole. Page numbers are filled in last, once the page counts are known.
 */
#include "platform/report/banded/Layout.h"

#include <algorithm>

namespace duvka::report::banded {
namespace {

bool SameValue(const QVariant& a, const QVariant& b) {
  // A null matches only another null, so it forms a group of its own beside 0 or an empty text.
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  // Comparing as text lets link fields of different types match, such as 5 and "5".
  return a == b || a.toString() == b.toString();
}

std::vector<QVariant> GroupKeys(const Report& report, const Cursor& rows) {
  std::vector<QVariant> keys;
  for (const Group& group : report.Groups()) keys.push_back(rows.Value(group.field));
  return keys;
}

// The outermost group whose value differs between two rows; the group count when none does.
std::size_t BreakLevel(const std::vector<QVariant>& before, const std::vector<QVariant>& now) {
  // With groups region and city, a new region gives 0 whatever the city does, a new city alone
  // gives 1, and no change gives 2.
  for (std::size_t level = 0; level < now.size(); ++level)
    if (!SameValue(before[level], now[level])) return level;
  return now.size();
}

bool Prints(const Band* band) { return band && band->visible; }

}  // namespace

Layout::Layout(Report& report) : report_(report) {}

Document Layout::Run() {
  printedAt_ = QDateTime::currentDateTime();
  // Runs before the title, page setup and bands are read, so the handler can still change them.
  if (report_.beforePrint) report_.beforePrint(report_);
  document_.title = report_.title;
  document_.setup = report_.page;
  runStarts_ = {0};
  StartPage();
  PrintBand(report_.FindBand(BandKind::Title));
  PrintBand(report_.FindBand(BandKind::ColumnHeader));
  if (report_.pipeline.isEmpty())
    PrintRow();
  else
    PrintRows(report_.PipelineCursor(report_.pipeline));
  PrintBand(report_.FindBand(BandKind::Summary));
  FinishPage();
  ResolvePageNumbers();
  if (report_.afterPrint) report_.afterPrint(report_);
  // A member is not moved implicitly on return; the move spares a copy of all pages and leaves
  // document_ moved-from.
  return std::move(document_);
}

void Layout::StartPage() {
  document_.pages.emplace_back();
  const PageSetup& setup = report_.page;
  y_ = setup.margins.top;
  bodyOnPage_ = false;
  bodyBottom_ = setup.PageSize().height() - setup.margins.bottom;
  // Reserves the footer's set height, the same one FinishPage uses to find its top.
  if (Band* footer = report_.FindBand(BandKind::PageFooter); Prints(footer)) bodyBottom_ -= footer->height;
  Band* header = report_.FindBand(BandKind::PageHeader);
  if (!header) return;
  // The handler runs before the visibility test, so it can show or hide the header for this page.
  if (header->beforePrint) header->beforePrint(*header);
  if (!header->visible) return;
  const double height = header->PrintHeight(Context());
  PrintAt(*header, y_);
  y_ += height;
}

void Layout::FinishPage() {
  Band* footer = report_.FindBand(BandKind::PageFooter);
  if (!footer) return;
  if (footer->beforePrint) footer->beforePrint(*footer);
  if (!footer->visible) return;
  const PageSetup& setup = report_.page;
  PrintAt(*footer, setup.PageSize().height() - setup.margins.bottom - footer->height);
}

// Ends the page and starts the next, taking along a kept group that began on this page. With the
// group's top at 200, y_ at 230 and a new page starting at 40, its items shift by -160 and y_
// becomes 70.
void Layout::BreakPage(bool withColumnHeader) {
  std::vector<PageItem> moved;
  double movedTop = 0;
  double movedHeight = 0;
  if (kept_.active && kept_.page == document_.PageCount() - 1) {
    auto& items = CurrentPage().items;
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(kept_.firstItem);
    // The group's items leave the page before FinishPage adds the footer, which would otherwise
    // fall into the moved range.
    moved.assign(std::make_move_iterator(first), std::make_move_iterator(items.end()));
    items.erase(first, items.end());
    movedTop = kept_.top;
    movedHeight = y_ - kept_.top;
  }
  // Cleared so that a group moves only once; one taller than a page then breaks like any other.
  kept_.active = false;
  FinishPage();
  StartPage();
  if (withColumnHeader) PrintBand(report_.FindBand(BandKind::ColumnHeader));
  if (moved.empty()) return;
  for (PageItem& item : moved) {
    Translate(item, QPointF(0, y_ - movedTop));
    CurrentPage().items.push_back(std::move(item));
  }
  y_ += movedHeight;
  bodyOnPage_ = true;
}

void Layout::PrintBand(Band* band) {
  if (!band) return;
  if (band->beforePrint) band->beforePrint(*band);
  if (!band->visible) return;
  const double height = band->PrintHeight(Context());
  const bool body = band->kind != BandKind::ColumnHeader && band->kind != BandKind::Title;
  // The 1e-6 absorbs rounding when a band fits exactly. The loop below ends because a break clears
  // bodyOnPage_; when a kept group comes along and sets it again, kept_ is already off and a
  // second break leaves a page without body.
  if (body && y_ + height > bodyBottom_ + 1e-6 && (band->breakable || height > BodyHeight() + 1e-6)) {
    PrintInPieces(*band);
  } else {
    while (y_ + height > bodyBottom_ + 1e-6 && bodyOnPage_) BreakPage(band->kind != BandKind::ColumnHeader);
    PrintAt(*band, y_);
    y_ += height;
  }
  // Titles and column headers do not count as body, so a page holding just those is never broken
  // to make room.
  if (band->kind != BandKind::ColumnHeader && band->kind != BandKind::Title) bodyOnPage_ = true;
}

void Layout::PrintAt(Band& band, double top) {
  band.PrintOn(Context(), QPointF(report_.page.margins.left, top), CurrentPage());
  if (band.afterPrint) band.afterPrint(band);
}

// The room on a page without a title, to tell whether a band could fit on a fresh page: 297 high
// with margins of 10, a 20 header, 10 footer and 7 column header leaves 240.
double Layout::BodyHeight() const {
  const PageSetup& setup = report_.page;
  double room = setup.PageSize().height() - setup.margins.top - setup.margins.bottom;
  for (const BandKind kind : {BandKind::PageHeader, BandKind::PageFooter, BandKind::ColumnHeader})
    if (const Band* band = report_.FindBand(kind); Prints(band)) room -= band->height;
  return room;
}

void Layout::PrintInPieces(Band& band) {
  const PrintContext context = Context();
  std::vector<Band::Placement> placements = band.Place(context);
  // Pieces must go down the page, but the list is in drawing order; the stable sort keeps that
  // order among equal tops.
  std::stable_sort(placements.begin(), placements.end(),
                   [](const Band::Placement& a, const Band::Placement& b) { return a.top < b.top; });
  double cut = 0;     // the part of the band printed on the pages before
  double bottom = 0;  // the lowest point printed so far, from the band's top
  for (const Band::Placement& placement : placements) {
    const bool room = y_ + placement.top - cut + placement.height <= bodyBottom_ + 1e-6;
    // Breaks only where it gains room: a printable too tall even at the top of a fresh page prints
    // there instead of leaving a blank page.
    if (!room && (bodyOnPage_ || placement.top > cut + 1e-6)) {
      BreakPage(true);
      // Later tops count from here: a printable at 45 that moves to a page starting at 10 gets
      // origin 10 - 45 and so lands at 10.
      cut = placement.top;
    }
    bodyOnPage_ = true;
    placement.printable->Print(context, QPointF(report_.page.margins.left, y_ - cut), placement.top, CurrentPage());
    bottom = std::max(bottom, placement.top + placement.height);
  }
  y_ += std::max(0.0, std::max(bottom, band.height) - cut);
  if (band.afterPrint) band.afterPrint(band);
}

void Layout::PrintRows(Cursor& rows) {
  const auto& groups = report_.Groups();
  std::vector<QVariant> previousKeys;
  RowCursor lastRow({}, {});
  bool first = true;
  ForEachCalc([](CalcText& calc) { calc.Reset(); });
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const std::vector<QVariant> keys = GroupKeys(report_, rows);
    // The first row opens every group from the outermost and closes none.
    const std::size_t level = first ? 0 : BreakLevel(previousKeys, keys);
    if (!first) PrintGroupFooters(level, lastRow);
    for (std::size_t g = level; g < groups.size(); ++g) {
      const Group& group = groups[g];
      if (group.newPage && bodyOnPage_) BreakPage(true);
      // The test against the last start keeps two groups that restart on one page from adding an
      // empty run.
      if (group.resetPageNumber && !first && runStarts_.back() != document_.PageCount() - 1)
        runStarts_.push_back(document_.PageCount() - 1);
      // Comes after the footers, which still need the old totals, and before the new group's
      // header.
      ForEachCalc([&group](CalcText& calc) {
        if (calc.resetGroup.compare(group.name, Qt::CaseInsensitive) == 0) calc.Reset();
      });
      // Notes where the group begins, so BreakPage can lift out everything from there. An outer
      // kept group takes precedence over inner ones.
      if (group.keepTogether && !kept_.active && bodyOnPage_)
        kept_ = {true, g, document_.PageCount() - 1, CurrentPage().items.size(), y_};
      PrintBand(group.header);
    }
    // Each row is added after its group headers and before its detail prints.
    ForEachCalc([&rows](CalcText& calc) { calc.Add(calc.field.isEmpty() ? QVariant() : rows.Value(calc.field)); });
    PrintRow();
    // A copy is needed because the cursor has already moved on when a change of group shows.
    if (!groups.empty()) lastRow = RowCursor::Snapshot(rows);
    previousKeys = keys;
    first = false;
  }
  if (!first) PrintGroupFooters(0, lastRow);
}

void Layout::PrintGroupFooters(std::size_t fromLevel, const RowCursor& lastRow) {
  // The footers read the group's last row, not the row that ended the group.
  Cursor* live = &report_.PipelineCursor(report_.pipeline);
  RowCursor frozen = lastRow;
  report_.SetPipeline(report_.pipeline, &frozen);
  try {
    // Innermost first: with three groups and fromLevel 1, the footers of 2 and then 1 print, and
    // group 0 stays open.
    for (std::size_t g = report_.Groups().size(); g > fromLevel; --g) {
      PrintBand(report_.Groups()[g - 1].footer);
      if (kept_.level == g - 1) kept_.active = false;
    }
  } catch (...) {
    // The frozen row is local, so the live cursor must be back in place before an exception leaves
    // here.
    report_.SetPipeline(report_.pipeline, live);
    throw;
  }
  report_.SetPipeline(report_.pipeline, live);
}

void Layout::PrintRow() {
  PrintBand(report_.FindBand(BandKind::Detail));
  for (const auto& band : report_.Bands())
    if (band->kind == BandKind::SubDetail) PrintSubDetail(*band);
}

void Layout::PrintSubDetail(Band& band) {
  if (band.pipeline.isEmpty()) {
    PrintBand(&band);
    return;
  }
  // Walking it here would move the cursor that PrintRows is still looping over.
  if (band.pipeline.compare(report_.pipeline, Qt::CaseInsensitive) == 0)
    throw ReportError("the sub-detail " + band.name.toStdString() + " cannot walk the report's own pipeline");
  Cursor& rows = report_.PipelineCursor(band.pipeline);
  // Starts again from the first row for each master row. Without links, every row prints.
  for (rows.First(); !rows.Eof(); rows.Next()) {
    bool linked = true;
    for (const auto& [masterField, detailField] : band.masterLink)
      linked = linked && SameValue(report_.PipelineCursor(report_.pipeline).Value(masterField),
                                   rows.Value(detailField));
    if (linked) PrintBand(&band);
  }
}

void Layout::ForEachCalc(const std::function<void(CalcText&)>& step) {
  for (const auto& band : report_.Bands())
    for (const auto& printable : band->Printables())
      if (auto* calc = dynamic_cast<CalcText*>(printable.get())) step(*calc);
}

void Layout::ResolvePageNumbers() {
  // The closing entry ends the last run: starts 0 and 3 with 5 pages become 0, 3, 5, giving pages
  // 1 to 3 of 3 and then 1 to 2 of 2.
  runStarts_.push_back(document_.PageCount());
  for (std::size_t run = 0; run + 1 < runStarts_.size(); ++run) {
    const int start = runStarts_[run];
    const int count = runStarts_[run + 1] - start;
    for (int index = start; index < runStarts_[run + 1]; ++index) {
      Page& page = document_.pages[index];
      page.numberInRun = index - start + 1;
      page.pagesInRun = count;
      for (PageItem& item : page.items) {
        auto* text = std::get_if<TextItem>(&item);
        if (!text || text->pending == SystemVariable::None) continue;
        text->text = QString(text->format)
                         .replace("%1", QString::number(page.numberInRun))
                         .replace("%2", QString::number(page.pagesInRun));
      }
    }
  }
}

}  // namespace duvka::report::banded
