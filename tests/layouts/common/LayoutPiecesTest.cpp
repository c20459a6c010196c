// The pieces every layout family shares: the observation budget and slices,
// the place and date, and the number texts.
#include <gtest/gtest.h>

#include <string>

#include "layouts/common/LayoutText.h"
#include "layouts/common/NumberTexts.h"
#include "layouts/common/Observation.h"
#include "layouts/common/PlaceAndDate.h"

namespace duvka::layouts {
namespace {

// The line count is the length divided by the width, rounded up: 121 in 120 takes 2. Past the
// budget of 8 it falls to 0 and is not capped at 8, so 960 gives 8 and 961 gives 0.
TEST(Observation, ReservesOneLinePerSliceUpToTheBudget) {
  struct Case {
    int length, width, lines;
  };
  for (const Case& c : {Case{0, 120, 0}, Case{1, 120, 1}, Case{120, 120, 1}, Case{121, 120, 2}, Case{960, 120, 8},
                        Case{961, 120, 0}, Case{131, 131, 1}, Case{132, 131, 2}, Case{1048, 131, 8},
                        Case{1049, 131, 0}})
    EXPECT_EQ(ReservedLines(c.length, c.width, 8), c.lines) << c.length << " in " << c.width;
}

TEST(Observation, SlicesCountCharactersTrimAndJoinLineBreaks) {
  std::string observation = "  ação\r\nfinal  e o resto";
  EXPECT_EQ(Length(observation), 24);
  // The first 15 characters run through the two blanks after "final". The line break's two
  // characters become two blanks, the ends are trimmed, and the slice is removed from the
  // observation.
  EXPECT_EQ(TakeObservationSlice(observation, 15), "ação  final");
  EXPECT_EQ(observation, "e o resto");
  EXPECT_EQ(TakeObservationSlice(observation, 120), "e o resto");
  EXPECT_EQ(observation, "");
}

// The city is padded on the left to 30 characters, 19 blanks + 11 letters here; a longer one is
// kept whole.
TEST(PlaceAndDate, RightAlignsTheCityAndNamesTheMonth) {
  const PlaceAndDateTexts four = PlaceAndDate("VILA MODELO", dataset::EncodeDate(2026, 3, 5), YearDigits::Four);
  EXPECT_EQ(four.city, std::string(19, ' ') + "VILA MODELO");
  EXPECT_EQ(four.day, "05");
  EXPECT_EQ(four.month, "Março");
  EXPECT_EQ(four.year, "2026");
  EXPECT_EQ(PlaceAndDate("VILA", dataset::EncodeDate(2026, 12, 31), YearDigits::Two).year, "26");
  const std::string longCity(35, 'C');
  EXPECT_EQ(PlaceAndDate(longCity, dataset::EncodeDate(2026, 1, 1), YearDigits::Four).city, longCity);
}

// Weights fill 15 characters with three decimals, quantities 10 with two.
TEST(NumberTexts, WeightsQuantitiesAndCopies) {
  EXPECT_EQ(WeightText(1234.5), "      1.234,500");
  EXPECT_EQ(QuantityText(90), "     90,00");
  EXPECT_EQ(CopiesText(3), "03");
  EXPECT_EQ(WeightText(0), "          0,000");
}

}  // namespace
}  // namespace duvka::layouts
