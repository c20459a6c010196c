/*
 * Checks how numbers, dates and masked values turn into text, and how typed numbers and dates are
 * read back. Most tests walk a table of inputs and expected texts, and print the input when a case
 * fails. The expected texts rest on the default format settings: a decimal comma, a point between
 * thousands, and dates as day/month/year. The workstation clock and the default settings outlive a
 * single call, so a test that replaces either must put it back before the next test runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/MaskText.h"
#include "platform/dataset/MemDataSet.h"

namespace duvka::dataset {
namespace {

struct FloatCase {
  const char* format;
  double value;
  const char* expected;
};

TEST(FormatFloatTest, WritesTheWorkstationsNumbers) {
  // Sections split by semicolons serve positive, negative and zero values; with an empty negative
  // section, -3 takes the first one and a minus sign. A value that rounds to zero drops its sign,
  // so -0.004 gives 0,00. Rounding follows the stored binary value: 1.005 is held slightly below
  // the half and gives 1,00, while 2.345 is held slightly above and gives 2,35.
  const FloatCase cases[] = {
      {",0.00;(,0.00)", 1234.5, "1.234,50"},
      {",0.00;(,0.00)", -1234.5, "(1.234,50)"},
      {",0.00;(,0.00)", 0, "0,00"},
      {"#,0.000;-#,0.000", -1234567.8916, "-1.234.567,892"},
      {"#,0.000;-#,0.000", 0.0004, "0,000"},
      {"0.00 %", 12.5, "12,50 %"},
      {"00", 7, "07"},
      {"00", 123, "123"},
      {",0.000", 15234.0005, "15.234,001"},
      {",0.00", -0.004, "0,00"},
      {",0", 999999.5, "1.000.000"},
      {"#,##0.00", 5, "5,00"},
      {"###,###,##0.00", 1234567.891, "1.234.567,89"},
      {"#.##", 0.5, ",5"},
      {".00", 5.5, "5,50"},
      {",.00", 1234.5, "1.234,50"},
      {"0.##", 2.5, "2,5"},
      {"0.00", 1.005, "1,00"},
      {"0.00", 2.345, "2,35"},
      {"0000000000", 42, "0000000042"},
      {"Total:,0", 1234, "Total:1.234"},
      {"\"R$ \",0.00", 10, "R$ 10,00"},
      {",0.00;;\"zero\"", 0, "zero"},
      {",0.00;", -3, "-3,00"},
      {"", 1.5, "1,5"},
      {",0.00", std::numeric_limits<double>::infinity(), "INF"},
      {",0.00", std::nan(""), "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloat(c.format, c.value), c.expected) << c.format << " of " << c.value;
  }
}

TEST(FloatToStrTest, WritesTheGeneralForm) {
  // Fifteen significant digits are the limit: 123456789012345 is written out, while 1e15 would
  // need sixteen and takes an exponent. Among small values, 0.0001 stays plain and 0.00001 becomes
  // 1E-5.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},           {1.5, "1,5"},          {-2, "-2"},
      {0.1, "0,1"},       {0.0001, "0,0001"},    {0.00001, "1E-5"},
      {1e15, "1E15"},     {123456789012345.0, "123456789012345"},
      {1.0 / 3, "0,333333333333333"},             {-1.5e-7, "-1,5E-7"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(FloatToStr(value), expected) << value;
}

TEST(FloatToStrTest, FollowsInjectedSeparators) {
  FormatSettings us;
  us.DecimalSeparator = '.';
  us.ThousandSeparator = ',';
  EXPECT_EQ(FloatToStr(2.25, us), "2.25");
  EXPECT_EQ(FormatFloat(",0.00", 1234.5, us), "1,234.50");
  // From here calls that pass no settings use these too. Later tests expect the decimal comma
  // again, so the replacement has to end with this scope.
  ScopedFormatSettings scoped(us);
  EXPECT_EQ(FormatFloat(",0.0", 1234.5), "1,234.5");
}

TEST(StrToFloatTest, ReadsTheDecimalSeparatorAndRefusesOtherText) {
  EXPECT_DOUBLE_EQ(StrToFloat(" 12,5 "), 12.5);
  EXPECT_DOUBLE_EQ(StrToFloat("-3"), -3);
  // Thousand separators are refused on reading, so grouped text from FormatFloat cannot be passed
  // straight back.
  EXPECT_THROW(StrToFloat("1.234,5"), EConvertError);
  EXPECT_THROW(StrToFloat(""), EConvertError);
  EXPECT_THROW(StrToFloat("12abc"), EConvertError);
}

TEST(FormatDateTimeTest, WritesDatesAndTimes) {
  const TDateTime when = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
  // The letters mm mean minutes after an hour and the month elsewhere: hh:mm gives 14:07,
  // dd/mm/yyyy gives 05/03/2024. An am/pm mark turns hour 14 into 2, and an empty format writes
  // the same as c.
  const std::pair<const char*, const char*> cases[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"d/m/yy", "5/3/24"},
      {"YYYY", "2024"},
      {"DD", "05"},
      {"yyyymmdd", "20240305"},
      {"YYMMDD", "240305"},
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"hh:mm", "14:07"},
      {"h:mm am/pm", "2:07 pm"},
      {"ddd dddd mmm mmmm", "ter terça-feira mar março"},
      {"dd 'de' mmmm", "05 de março"},
      {"ddddd t", "05/03/2024 14:07"},
      {"c", "05/03/2024 14:07:09"},
      {"", "05/03/2024 14:07:09"},
  };
  for (const auto& [format, expected] : cases) {
    EXPECT_EQ(FormatDateTime(format, when), expected) << format;
  }
  // A value at midnight is written without its time.
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(DateToStr(EncodeDate(1899, 12, 30)), "30/12/1899");
  // Day zero is 30/12/1899 and each day counts one, which makes 1 January 2000 day 36526.
  EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
}

TEST(StrToDateTimeTest, ReadsShortDatesAndTwoDigitYears) {
  // Two-digit years are completed relative to the current date, so the clock is fixed: in 2026, 30
  // is read as 2030 and 80 as 1980.
  SetWorkstationClock([] { return EncodeDate(2026, 6, 1); });
  EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024"), EncodeDate(2024, 3, 5));
  EXPECT_DOUBLE_EQ(StrToDateTime("5/3/30"), EncodeDate(2030, 3, 5));
  EXPECT_DOUBLE_EQ(StrToDateTime("5/3/80"), EncodeDate(1980, 3, 5));
  EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024 10:30"), EncodeDateTime(2024, 3, 5, 10, 30, 0));
  // In turn: a day February lacks, a year-first date, month 13, a missing year and hour 25.
  for (const char* bad : {"31/02/2024", "2024-03-05", "05/13/2024", "05/03", "05/03/2024 25:00"}) {
    EXPECT_THROW(StrToDateTime(bad), EConvertError) << bad;
  }
  SetWorkstationClock(nullptr);
}

TEST(WorkstationClockTest, CanBeReplaced) {
  const TDateTime fixed = EncodeDateTime(2025, 1, 2, 3, 4, 5);
  // The clock holds a reference to a local variable, so it must be removed before this test
  // returns.
  SetWorkstationClock([&] { return fixed; });
  EXPECT_DOUBLE_EQ(Now(), fixed);
  EXPECT_DOUBLE_EQ(Date(), EncodeDate(2025, 1, 2));
  SetWorkstationClock(nullptr);
  EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

TEST(FormatMaskTextTest, PutsLiteralsIntoBareValues) {
  EXPECT_EQ(FormatMaskText("!000\\.000\\.000\\-00;0; ", "12345678901"), "123.456.789-01");
  EXPECT_EQ(FormatMaskText("!00\\.000\\.000\\/0000\\-00;0; ", "12345678000190"), "12.345.678/0001-90");
  EXPECT_EQ(FormatMaskText("00000-000;0; ", "85851000"), "85851-000");
  // The leading exclamation mark fills the mask from the right: nine digits in eleven places leave
  // two blanks in front. Without it, as in the next case, the blanks come at the end.
  EXPECT_EQ(FormatMaskText("!000\\.000\\.000\\-00;0; ", "123456789"), "  1.234.567-89");
  EXPECT_EQ(FormatMaskText("000\\.000;0;_", "1234"), "123.4__");
  // A 1 in the second part of the mask means the value already holds its literals, so the hyphen
  // is matched and not added; a 0 means they are put in.
  EXPECT_EQ(FormatMaskText(">LL-0000;1;_", "ab-1234"), "AB-1234");
  EXPECT_EQ(FormatMaskText("00/00/0000;0;_", "05032024"), "05/03/2024");
}

// A text field shows its value through its mask only when the mask could
// have given it; any other stored value is shown as it is.
TEST(FormatMaskTextTest, AStoredValueThatDoesNotFitItsMaskIsShownAsStored) {
  struct Case {
    const char* mask;
    const char* stored;
    bool fits;
    const char* shown;
  };
  // A short value still fits, its empty places shown as blanks, but one character too many or a
  // letter in a digit place does not. A mask without a second part expects the literals in the
  // stored value.
  const Case cases[] = {
      {"FE-00/000;1;_", "FE-12/345", true, "FE-12/345"},
      {"FE-00/000;1;_", "S4-REF-9100", false, "S4-REF-9100"},
      {"FE-00/000;1;_", "FE-1A/345", false, "FE-1A/345"},
      {"FE-00/000;1;_", "FE-12", true, "FE-12/___"},
      {"CC-000000;0", "AB123456", true, "AB-123456"},
      {"CC-000000;0", "AB1234567", false, "AB1234567"},
      {"CC-000000;0", "AB12345X", false, "AB12345X"},
      {"00/0000000-000", "05/1234567-001", true, "05/1234567-001"},
      {"00/0000000-000", "0512345670 01", false, "0512345670 01"},
      {"!000\\.000\\.000\\-00;0; ", "123456789", true, "  1.234.567-89"},
      {">LL-0000;1;_", "ab-1234", true, "AB-1234"},
      {"99/99;0;_", "1 2", true, "1 /2_"},
  };
  MemDataSet rows("Q_Rows");
  rows.FieldDefs = {{"NUMERO", FieldType::String, 20}};
  rows.CreateDataSet();
  Field& numero = rows.FieldByName("NUMERO");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " / " + c.stored);
    EXPECT_EQ(FitsMask(c.mask, c.stored), c.fits);
    numero.EditMask = c.mask;
    // Rows of earlier cases stay in the dataset, so the checks below depend on the appended record
    // being the current one.
    rows.AppendRecord({Variant::Text(c.stored)});
    EXPECT_EQ(numero.DisplayText(), c.shown);
    // The mask changes only what is shown: ab-1234 displays as AB-1234 and is still read as
    // ab-1234.
    EXPECT_EQ(numero.AsString(), c.stored);
  }
}

}  // namespace
}  // namespace duvka::dataset
