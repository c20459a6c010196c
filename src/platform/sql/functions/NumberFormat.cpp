/*
 * Turns numbers into text by a format model and text back into numbers, working on decimal digits
 * and not on binary fractions. FormatNumber first splits the format into a Layout, rounds the
 * value to the number of fraction positions, then lays the digits over the integer positions from
 * right to left. ParseNumber goes the other way: it drops blanks and group marks, turns the
 * decimal mark into a point and lets strtod read the rest. Rounding and truncating share one
 * routine that edits the printed digits. Nothing is kept between calls, and input that cannot be
 * read leaves as an OracleError.
 */
#include "platform/sql/functions/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FalseWarnings.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/Quoting.h"

namespace duvka::sql {
namespace {

// Rounds or truncates |value| at `places` decimals working on its 15
// significant decimal digits, so 2.675 rounds to 2.68.
double Decimal(double value, int places, bool round) {
  // NaN and infinity print without an 'e', so the strchr below would return null for them.
  if (value == 0 || std::isnan(value) || std::isinf(value)) return value;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string digits;
  for (const char* p = buffer; *p && *p != 'e'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
  int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // For 2.675 at 2 places the exponent is 0 and keep is 3: "267" stays, the next digit 5 rounds up
  // to 268, and scale -2 gives 268e-2. Negative places work the same way: 1250 at -2 keeps "12",
  // rounds to 13 and scales by 2 to 1300.
  int keep = exponent + places + 1;  // digits kept
  double sign = value < 0 ? -1 : 1;
  // With keep at 0 the first digit can still round up, so 0.005 at 2 places gives 0.01. Below that
  // even the first digit lies too far right to matter.
  if (keep < 0) return 0;
  // All 15 digits are kept, so the value goes back unchanged, without a trip through text.
  if (keep >= static_cast<int>(digits.size())) return value;
  bool up = round && digits[static_cast<std::size_t>(keep)] >= '5';
  std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  if (kept.empty()) kept = "0";
  DUVKA_FALSE_WARNING_END
  long double magnitude = std::strtold(kept.c_str(), nullptr);
  if (up) magnitude += 1;
  int scale = exponent - keep + 1;
  // Reading the digits back with strtod gives the double nearest to the decimal result.
  // Multiplying by a power of ten could add a binary error.
  std::snprintf(buffer, sizeof buffer, "%.0Lfe%d", magnitude, scale);
  return sign * std::strtod(buffer, nullptr);
}

struct Layout {
  bool fillMode = false;
  std::string integer;   // '9', '0' and group marks ('G' or ',')
  std::string fraction;  // '9' and '0'
  char decimalMark = 0;  // 'D' or '.', 0 when absent
  // Format characters after FM, marks included; the sign's place is not counted.
  std::size_t width = 0;
};

// Splits the format at its decimal mark. "FM999G990D00" gives fillMode, integer "999G990",
// fraction "00", mark 'D' and width 10. A second decimal mark, or a group mark after the decimal
// one, falls through to ORA-01481.
Layout ReadLayout(std::string_view format) {
  Layout layout;
  std::string f = Upper(format);
  std::size_t i = 0;
  if (f.rfind("FM", 0) == 0) {
    layout.fillMode = true;
    i = 2;
  }
  for (; i < f.size(); ++i) {
    char c = f[i];
    if (c == '9' || c == '0') {
      (layout.decimalMark ? layout.fraction : layout.integer) += c;
    } else if ((c == 'G' || c == ',') && !layout.decimalMark) {
      layout.integer += c;
    } else if ((c == 'D' || c == '.') && !layout.decimalMark) {
      layout.decimalMark = c;
    } else {
      throw OracleError(1481, "invalid number format model");
    }
    ++layout.width;
  }
  return layout;
}

}  // namespace

double RoundDecimal(double value, int places) { return Decimal(value, places, true); }
double TruncateDecimal(double value, int places) { return Decimal(value, places, false); }

std::string FormatNumber(double value, std::string_view format, char decimal, char group) {
  Layout layout = ReadLayout(format);
  int places = static_cast<int>(layout.fraction.size());
  double rounded = RoundDecimal(value, places);
  // Taken after rounding, so -0.001 with two places prints no minus sign.
  bool negative = rounded < 0;
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*f", places, std::fabs(rounded));
  std::string text = buffer;
  std::string intDigits = text.substr(0, text.find('.'));
  std::string fracDigits = places ? text.substr(text.find('.') + 1) : "";
  // A lone zero is not a digit to print unless the format forces it: 0.5 in "9D0" gives ".5" after
  // its leading blanks.
  if (intDigits == "0") intDigits.clear();

  std::size_t positions = 0;
  for (char c : layout.integer) positions += (c == '9' || c == '0');
  // One '#' more than the width, for the sign's place.
  if (intDigits.size() > positions) return std::string(layout.width + 1, '#');
  std::size_t firstZero = layout.integer.find('0');
  // Without this a zero in a format such as "999" would print as blanks only.
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  if (intDigits.empty() && places == 0 && firstZero == std::string::npos && positions) intDigits = "0";
  DUVKA_FALSE_WARNING_END

  // The integer part, right to left over the format positions.
  std::string out;
  std::size_t digitsLeft = intDigits.size();
  bool printing = true;
  // Positions from the leftmost '0' rightwards always print. A '9' left of the last digit leaves
  // '\1', a placeholder that later becomes padding. 1234 over "999G990" gives two placeholders,
  // then 1, the group mark and 234.
  for (std::size_t k = layout.integer.size(); k-- > 0;) {
    char c = layout.integer[k];
    bool forced = firstZero != std::string::npos && k >= firstZero;
    if (c == '9' || c == '0') {
      if (digitsLeft) out.insert(out.begin(), intDigits[--digitsLeft]);
      else if (forced) out.insert(out.begin(), '0');
      else printing = false, out.insert(out.begin(), '\1');
    } else {
      // A group mark prints only when a digit follows on its left, so 12 in "9G999" shows no stray
      // mark.
      bool more = digitsLeft || (firstZero != std::string::npos && k > firstZero);
      out.insert(out.begin(), more && printing ? (c == 'G' ? group : ',') : '\1');
    }
  }
  std::string pad;
  std::string body;
  for (char c : out) (c == '\1' ? pad : body) += (c == '\1' ? ' ' : c);
  if (layout.decimalMark) {
    std::string frac = fracDigits;
    // FM drops trailing zeros only at '9' positions: 1.5 in "FM990D99" gives "1.5" and 1 gives
    // "1.", since the mark itself stays.
    if (layout.fillMode) {
      while (!frac.empty() && frac.back() == '0' && layout.fraction[frac.size() - 1] == '9') frac.pop_back();
    }
    body += (layout.decimalMark == 'D' ? decimal : '.') + frac;
  }
  std::string sign = negative ? "-" : (layout.fillMode ? "" : " ");
  // The padding goes before the sign, so the minus stands next to the number: -12 in "9999" gives
  // two blanks and "-12".
  return layout.fillMode ? sign + body : pad + sign + body;
}

double ParseNumber(std::string_view text, std::string_view format, char decimal, char group) {
  std::string cleaned;
  bool formatted = !format.empty();
  std::string f = Upper(format);
  // D or G in the format, or no format at all, selects the session's characters; otherwise '.' and
  // ',' are meant literally. With decimal ',' and group '.', "1.234,5" read by "9G999D9" becomes
  // "1234.5".
  bool usesNlsMarks = f.find('D') != std::string::npos || f.find('G') != std::string::npos || !formatted;
  for (char c : text) {
    if (c == ' ') continue;
    if (formatted && c == (usesNlsMarks ? group : ',')) continue;
    // Without a format only the session's decimal character separates the decimals.
    if (!formatted && c == '.' && decimal != '.') throw OracleError(1722, "invalid number");
    if (c == (usesNlsMarks ? decimal : '.')) c = '.';
    cleaned += c;
  }
  if (cleaned.empty()) throw OracleError(1722, "invalid number");
  char* end = nullptr;
  double v = std::strtod(cleaned.c_str(), &end);
  // strtod must use up the whole text. It also accepts hexadecimal, "inf" and "nan", which the
  // letter test refuses; an exponent such as "1E3" passes.
  if (end != cleaned.c_str() + cleaned.size() || cleaned.find_first_of("xXnNiIpP") != std::string::npos)
    throw OracleError(1722, "invalid number");
  return v;
}

}  // namespace duvka::sql
