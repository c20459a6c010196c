#pragma once
// What a layout placed on a report device, page by page, as a list of
// (line, column, text, font set): each stretch of one line written with one
// font set, from its first column, blanks it wrote included (a value
// right-aligned in 15 characters starts where the layout printed it).
// Stretches that touch with the same font set read as one.
//
//   std::vector<PagePlacements> pages = Placements(form.RDprintPrincipal);
//   EXPECT_TRUE(SamePlacements(pages[0], {{16, 8, "CARNE", 64}, ...}));
//   EXPECT_TRUE(HasPlacements(pages[1], {{50, 101, "03", 64}}));
//   EXPECT_EQ(LinesAt(pages[0], 8), (std::vector<int>{16, 17, 18}));
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/report/textdevice/TRDprint.h"

namespace duvka::test {

struct Placement {
  int line = 0;
  int column = 0;
  std::string text;  // UTF-8
  report::TFonteSet font = 0;

  bool operator==(const Placement&) const = default;
  auto operator<=>(const Placement&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Placement& placement);

using PagePlacements = std::vector<Placement>;

// Every page of the device's report, sorted by line and column.
std::vector<PagePlacements> Placements(const report::TRDprint& device);

// Exactly the expected placements (in any order); on failure the message
// lists what is missing and what is there besides, line by line.
testing::AssertionResult SamePlacements(const PagePlacements& actual, PagePlacements expected);
// At least the expected placements; on failure the missing ones, each with
// what the page holds on its line.
testing::AssertionResult HasPlacements(const PagePlacements& actual, const PagePlacements& expected);
// The lines on which a placement starts at `column`, in order.
std::vector<int> LinesAt(const PagePlacements& page, int column);
// The placements of one line.
PagePlacements OnLine(const PagePlacements& page, int line);

}  // namespace duvka::test
