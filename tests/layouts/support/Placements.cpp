/*
 * Turns the text runs of a report device into sorted lists of placements and checks them against
 * what a test expects. Placements makes one list per page, and the other functions work on a
 * single such list. The two comparisons return assertion results whose messages show the differing
 * placements. Equality covers line, column, text and font set together, so a right text in a wrong
 * font counts as missing.
 */
#include "support/Placements.h"

#include <QString>
#include <algorithm>
#include <sstream>

namespace duvka::test {

std::ostream& operator<<(std::ostream& out, const Placement& placement) {
  return out << "{" << placement.line << ", " << placement.column << ", \"" << placement.text << "\", "
             << placement.font << "}";
}

std::vector<PagePlacements> Placements(const report::TRDprint& device) {
  std::vector<PagePlacements> pages;
  for (const report::TextPage& page : device.Paginas()) {
    PagePlacements placements;
    for (const report::TextRun& run : page.Runs())
      placements.push_back({run.linha, run.coluna,
                            QString::fromUcs4(run.texto.data(), static_cast<qsizetype>(run.texto.size())).toStdString(),
                            run.fonte});
    // The defaulted comparison sorts by line, then column, text and font set. OnLine keeps this
    // order, so a test can index the stretches of a line from left to right.
    std::sort(placements.begin(), placements.end());
    pages.push_back(std::move(placements));
  }
  return pages;
}

// Both lists are sorted copies because set_difference needs sorted input. Repeats count: a
// placement expected once but placed twice is reported once as not expected.
testing::AssertionResult SamePlacements(const PagePlacements& actual, PagePlacements expected) {
  PagePlacements sorted = actual;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  PagePlacements missing, extra;
  std::set_difference(expected.begin(), expected.end(), sorted.begin(), sorted.end(), std::back_inserter(missing));
  std::set_difference(sorted.begin(), sorted.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  if (missing.empty() && extra.empty()) return testing::AssertionSuccess();
  std::ostringstream message;
  message << "placements differ\n";
  for (const Placement& p : missing) message << "  expected, not placed: " << p << "\n";
  for (const Placement& p : extra) message << "  placed, not expected: " << p << "\n";
  return testing::AssertionFailure() << message.str();
}

testing::AssertionResult HasPlacements(const PagePlacements& actual, const PagePlacements& expected) {
  std::ostringstream message;
  bool allThere = true;
  for (const Placement& wanted : expected) {
    if (std::find(actual.begin(), actual.end(), wanted) != actual.end()) continue;
    allThere = false;
    message << "  expected, not placed: " << wanted << "\n";
    // Showing the line's actual content makes a shifted column or a changed font visible at once.
    for (const Placement& there : OnLine(actual, wanted.line)) message << "      line holds: " << there << "\n";
  }
  if (allThere) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "placements missing\n" << message.str();
}

// A line appears once per placement starting there; text that begins further left and runs across
// the column does not count.
std::vector<int> LinesAt(const PagePlacements& page, int column) {
  std::vector<int> lines;
  for (const Placement& p : page)
    if (p.column == column) lines.push_back(p.line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

PagePlacements OnLine(const PagePlacements& page, int line) {
  PagePlacements on;
  std::copy_if(page.begin(), page.end(), std::back_inserter(on), [line](const Placement& p) { return p.line == line; });
  return on;
}

}  // namespace duvka::test
