// The XML Schema values of the run time: decimals kept digit for digit,
// date-times with fraction and zone, and base64 bytes.
#include <gtest/gtest.h>

#include "platform/soap/Base64.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/TXSDateTime.h"
#include "platform/soap/TXSDecimal.h"

namespace duvka::soap::test {
namespace {

// The sign goes when it is a plus or stands before zero, and leading zeros are cut down to one
// digit before the point. Trailing zeros stay, so "+12.50" becomes "12.50". The sixty-digit case
// would lose digits in any binary floating-point type.
TEST(TXSDecimalTest, KeepsEveryDigitAndDropsOnlyRedundantSigns) {
  const struct {
    const char* text;
    const char* canonical;
  } cases[] = {
      {"0", "0"},
      {"+12.50", "12.50"},
      {"-0.0", "0.0"},
      {"007.125", "7.125"},
      {".5", "0.5"},
      {"5.", "5"},
      {"-123456789012345678901234567890.000000000000000000000000000001",
       "-123456789012345678901234567890.000000000000000000000000000001"},
      {"0.1", "0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(TXSDecimal(c.text).NativeToXS(), c.canonical) << c.text;
}

TEST(TXSDecimalTest, RefusesWhatIsNotADecimal) {
  // Surrounding blanks are not trimmed, and exponents, a decimal comma and the special float names
  // are refused.
  for (const char* text : {"", "-", ".", "1e5", "1,5", "1.2.3", "NaN", "INF", " 1", "+-1", "0x10"})
    EXPECT_THROW(TXSDecimal{text}, SoapError) << text;
}

// The text comes back as it was given: the zone is not converted to UTC, and 24:00:00 is not
// rolled over to the next day.
TEST(TXSDateTimeTest, ReadsAndWritesFractionAndZone) {
  const struct {
    const char* text;
    const char* canonical;
  } cases[] = {
      {"2026-12-16T08:30:00", "2026-12-16T08:30:00"},
      {"2024-02-29T23:59:59.1234567Z", "2024-02-29T23:59:59.1234567Z"},
      {"2026-01-01T00:00:00-03:00", "2026-01-01T00:00:00-03:00"},
      {"2026-01-01T00:00:00+14:00", "2026-01-01T00:00:00+14:00"},
      {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
      {"2026-12-31T24:00:00", "2026-12-31T24:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TXSDateTime(c.text).NativeToXS(), c.canonical) << c.text;
  const TXSDateTime value("2026-03-05T07:08:09.5-02:30");
  EXPECT_EQ(value.Year(), 2026);
  EXPECT_EQ(value.Month(), 3);
  EXPECT_EQ(value.Day(), 5);
  EXPECT_EQ(value.Second(), 9);
  // The fraction is kept as its digits, not as a count of milliseconds.
  EXPECT_EQ(value.Fraction(), "5");
  // The offset is in minutes and the sign covers both parts: -(2 * 60 + 30) = -150.
  EXPECT_EQ(value.ZoneOffset(), -150);
}

TEST(TXSDateTimeTest, RefusesImpossibleDatesAndMalformedText) {
  // 2023 has no 29 February, hour 24 is allowed only with zero minutes and seconds, and offsets
  // end at 14:00.
  for (const char* text : {"", "2026-12-16", "2023-02-29T00:00:00", "2026-13-01T00:00:00", "2026-04-31T00:00:00",
                           "2026-01-01T24:00:01", "2026-01-01T10:60:00", "2026-01-01T10:00:00.", "0000-01-01T00:00:00",
                           "2026-01-01T10:00:00+15:00", "2026-01-01T10:00:00Z ", "26-01-01T10:00:00",
                           "2026-1-01T10:00:00"})
    EXPECT_THROW(TXSDateTime{text}, SoapError) << text;
}

TEST(Base64Test, RoundTripsEveryLengthAndRefusesBadText) {
  TByteDynArray bytes;
  // Lengths 0 to 7 meet each padding case more than once. The byte values run from 250 to 255 and
  // then wrap to 0, so high bytes and a zero byte are both covered.
  for (int length = 0; length < 8; ++length) {
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << length;
    bytes.push_back(static_cast<std::uint8_t>(250 + length));
  }
  EXPECT_EQ(EncodeBase64({'M', 'a', 'n'}), "TWFu");
  // Line breaks inside the text are skipped, and one padding sign means the last group holds two
  // bytes.
  EXPECT_EQ(DecodeBase64("TW\nE="), (TByteDynArray{'M', 'a'}));
  for (const char* text : {"TWE", "TW=u", "T===", "TWFu=A==", "TW!u"}) EXPECT_THROW(DecodeBase64(text), SoapError) << text;
}

}  // namespace
}  // namespace duvka::soap::test
