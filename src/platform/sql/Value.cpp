/*
 * Converts typed values between numbers, texts, dates and bytes, and does the calendar arithmetic
 * behind the dates. A date is a count of days with the time as its fraction: DateFromParts builds
 * it, SplitDate takes it apart, and the ISO functions put text on top of these two. The As methods
 * switch on the stored type and pass text through ParseNumber or DateFromIso, so a failed parse
 * turns into an Oracle error there. Null converts without an error, to zero or to something empty,
 * so a caller for whom null matters has to test IsNull first.
 */
#include "platform/sql/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/FalseWarnings.h"
#include "platform/sql/OracleError.h"

namespace duvka::sql {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // The year is counted from March, so that a leap day falls at its end and the month lengths
  // before it follow one formula. January and February therefore belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years too, which keeps yoe within 0 to 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The day within the March year: 0 for March 1st, 306 for January 1st.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days. For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and
  // doe 135080; 584388 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<long>(doe) - 719468;
}

constexpr long kEpochOffset = 25569;  // 1899-12-30 to 1970-01-01

}  // namespace

double DateFromParts(int year, int month, int day, int hour, int minute, double second) {
  // The time is added forward even before day zero: 1899-12-29 06:00 is -1 + 0.25 = -0.75, so the
  // floor of a day count is its calendar day.
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset) +
         (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

DateParts SplitDate(double days) {
  // Rounds to whole seconds before splitting, so that a fraction just short of a second carries
  // into the minute, hour and day instead of showing as one second less.
  long long totalSeconds = std::llround(days * 86400.0);
  // Divides rounding down, as plain division would round towards zero: -1 second gives day -1 and
  // leaves 86399 seconds, that is 23:59:59.
  long long day = totalSeconds >= 0 ? totalSeconds / 86400 : -((-totalSeconds + 86399) / 86400);
  long long seconds = totalSeconds - day * 86400;
  long z = static_cast<long>(day) - kEpochOffset + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days gathered so far in the era, so that dividing by 365 gives the year.
  // The steps from here undo those of DaysFromCivil.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the calendar year that follows their March year.
  return DateParts{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d), static_cast<int>(seconds / 3600),
                   static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

std::optional<double> DateFromIso(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // Reads exactly n digits and refuses to run past the end, so a short text fails instead of being
  // read out of bounds.
  auto digits = [&](std::size_t at, std::size_t n, int& out) {
    if (at + n > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  // The length is tested before the separators are indexed; the order of these conditions matters.
  if (!digits(0, 4, y) || text.size() < 10 || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' || !digits(8, 2, d))
    return std::nullopt;
  if (text.size() > 10) {
    if ((text[10] != ' ' && text[10] != 'T') || !digits(11, 2, h) || text.size() < 16 || text[13] != ':' || !digits(14, 2, mi))
      return std::nullopt;
    // Seconds may be left out, but once there is more than "HH:MM" the text must be exactly 19
    // characters long.
    if (text.size() > 16 && (text[16] != ':' || !digits(17, 2, s) || text.size() != 19)) return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return DateFromParts(y, mo, d, h, mi, s);
}

std::string DateToIso(double days) {
  DateParts p = SplitDate(days);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  return buffer;
}

std::string NumberToText(double v) {
  // NaN is neither above nor below zero and so reaches the last choice.
  if (std::isnan(v) || std::isinf(v)) return v > 0 ? "~" : v < 0 ? "-~" : "NaN";
  // Whole numbers of this size are printed exactly as integers, which also writes negative zero as
  // "0".
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
    return buffer;
  }
  char buffer[64];
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3", not 0.30000000000000004.
  std::snprintf(buffer, sizeof buffer, "%.15g", v);
  std::string s = buffer;
  if (s.find('e') != std::string::npos) {
    // Oracle writes every digit up to 40 characters: 1e20 as 100000000000000000000.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(v));
    // The mantissa's digits without its point: 1.5e20 is printed as "1.50000000000000e+20" and
    // leaves "15" once the zeros are cut. The first digit is not zero, since zero was returned
    // above, so something remains.
    std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 14);
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text;
    if (exponent >= 0) {
      text = digits.size() > static_cast<std::size_t>(exponent) ? digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1)
                                                                 : digits + std::string(exponent + 1 - digits.size(), '0');
      if (text.back() == '.') text.pop_back();
    } else {
      // The zeros between the point and the first digit: 1.5e-7 has exponent -7, hence six zeros,
      // and becomes ".00000015".
      DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
      text = "." + std::string(-exponent - 1, '0') + digits;
      DUVKA_FALSE_WARNING_END
    }
    // Beyond 40 characters, sign not counted, the exponent form stays: 1e39 is written out, 1e40
    // gives "1e+40".
    if (text.size() > 40) return s;
    return (v < 0 ? "-" : "") + text;
  }
  // Oracle writes no leading zero: ".5", "-.25".
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

namespace {

std::optional<double> ParseNumber(const std::string& text) {
  std::size_t b = text.find_first_not_of(" \t");
  std::size_t e = text.find_last_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  // Trailing blanks have to go, as strtod stops before them and the check for a fully read text
  // would fail.
  std::string trimmed = text.substr(b, e - b + 1);
  char* end = nullptr;
  double v = std::strtod(trimmed.c_str(), &end);
  // strtod also takes hexadecimal, "nan" and "inf", which are no numbers in SQL; their letters
  // rule them out.
  if (end != trimmed.c_str() + trimmed.size() || trimmed.find_first_of("xXnNiI") != std::string::npos) return std::nullopt;
  return v;
}

}  // namespace

// Fractions are rounded half away from zero, not cut: 2.5 gives 3 and -2.5 gives -3. Text is
// parsed by AsFloat and then rounded likewise.
std::int64_t Value::AsInteger() const {
  switch (type_) {
    case ValueType::Integer: return std::get<std::int64_t>(data_);
    case ValueType::Null: return 0;
    default: return std::llround(AsFloat());
  }
}

double Value::AsFloat() const {
  switch (type_) {
    case ValueType::Null: return 0;
    case ValueType::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
    case ValueType::Float:
    case ValueType::Date: return std::get<double>(data_);
    case ValueType::Text:
      if (auto v = ParseNumber(std::get<std::string>(data_))) return *v;
      throw OracleError(1722, "invalid number");
    case ValueType::Blob: break;
  }
  throw OracleError(932, "inconsistent datatypes: expected NUMBER got BLOB");
}

std::string Value::AsText() const {
  switch (type_) {
    case ValueType::Null: return {};
    case ValueType::Integer: return std::to_string(std::get<std::int64_t>(data_));
    case ValueType::Float: return NumberToText(std::get<double>(data_));
    case ValueType::Text: return std::get<std::string>(data_);
    case ValueType::Date: return DateToIso(std::get<double>(data_));
    case ValueType::Blob: {
      const Bytes& b = std::get<Bytes>(data_);
      return std::string(b.begin(), b.end());
    }
  }
  return {};
}

double Value::AsDate() const {
  switch (type_) {
    case ValueType::Null: return 0;
    case ValueType::Text:
      if (auto d = DateFromIso(std::get<std::string>(data_))) return *d;
      throw OracleError(1861, "literal does not match format string");
    // A number is taken as a day count as it stands; a blob raises ORA-00932 in AsFloat.
    default: return AsFloat();
  }
}

// The reference points into this value, or to a shared empty vector for null, so it must not be
// used after the value is changed or destroyed.
const Bytes& Value::AsBlob() const {
  static const Bytes kEmpty;
  if (type_ == ValueType::Blob) return std::get<Bytes>(data_);
  if (type_ == ValueType::Null) return kEmpty;
  throw OracleError(932, "inconsistent datatypes: expected BLOB");
}

}  // namespace duvka::sql
