/*
 * Writes numbers as text and reads them back with the separators of the given settings. Both
 * writers first turn the magnitude into a string of decimal digits with an exponent, so later
 * rounding and placing work on characters and not on the double. FormatFloat picks a section by
 * sign and by whether the rounded value is zero, and ApplySection then walks that section and
 * drops the digits into its placeholders. FloatToStr needs no format and chooses between plain and
 * exponent form by the exponent.
 */
#include "platform/dataset/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/dataset/Errors.h"

namespace duvka::dataset {

namespace {

// A non-negative number as decimal digits: value = 0.digits x 10^exponent.
struct Decimal {
  // 1234.5 is digits "12345" with exponent 4; 0.05 is "5" with exponent -1.
  std::string digits;
  int exponent = 0;
};

// The magnitude must be finite: the text of an infinity has no 'e' to stop the loop. 12.5 prints
// as 1.25...e+01, and the exponent grows by one to 2 because the point moves in front of the first
// digit.
Decimal ToDecimal(double magnitude, int significantDigits) {
  std::vector<char> buffer(static_cast<std::size_t>(significantDigits) + 16);
  std::snprintf(buffer.data(), buffer.size(), "%.*e", significantDigits - 1, magnitude);
  Decimal d;
  const char* p = buffer.data();
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  d.exponent = std::atoi(p + 1) + 1;
  return d;
}

// Integer and fraction digits of the number rounded half up to `decimals`.
void RoundToDecimals(const Decimal& d, int decimals, std::string& integer, std::string& fraction) {
  std::string digits = d.digits;
  int exponent = d.exponent;
  // How many leading digits survive: for 12.345 at two decimals 2 + 2 = 4, so the fifth digit, 5,
  // decides and 1234 becomes 1235.
  const int keep = exponent + decimals;
  // Even the first digit lies beyond the place that decides the rounding, as with 0.004 at one
  // decimal, so the result is zero.
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        // The carry ran through every kept digit: 9.99 at one decimal goes from "99" to "100" and
        // becomes 10.0. With no digit kept, 0.5 at no decimals becomes 1 in the same way.
        digits.insert(digits.begin(), '1');
        ++exponent;
      }
    }
  }
  if (exponent > 0) {
    integer = digits.substr(0, std::min<std::size_t>(exponent, digits.size()));
    integer.resize(exponent, '0');
    fraction = digits.size() > static_cast<std::size_t>(exponent) ? digits.substr(exponent) : "";
  } else {
    integer.clear();
    fraction = std::string(-exponent, '0') + digits;
  }
  fraction.resize(decimals, '0');
  // A value below one ends with no integer digits at all; the section decides whether a zero is
  // shown.
  const auto firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
}

// Quote marks stay in the sections because the later passes need them to tell literals from
// placeholders. The result has at least one section, and "0;;" gives three with the last two
// empty.
std::vector<std::string> SplitSections(std::string_view format) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

// What a section asks for: where its digits go and how many decimals it shows.
struct SectionLayout {
  int integerPlaceholders = 0;
  int minIntegerDigits = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool thousands = false;
};

// "#,##0.00#" gives four integer placeholders, at least one integer digit, two to three decimals
// and thousands separators.
SectionLayout ReadLayout(std::string_view section) {
  SectionLayout layout;
  bool afterPoint = false;
  bool zeroSeen = false;
  char quote = 0;
  for (char c : section) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '"':
      case '\'':
        quote = c;
        break;
      case '.':
        afterPoint = true;
        break;
      case ',':
        layout.thousands = true;
        break;
      case '0':
      case '#':
        if (afterPoint) {
          ++layout.maxDecimals;
          // A '0' also fixes the '#' decimals in front of it: ".#0" shows two decimals at least.
          if (c == '0') layout.minDecimals = layout.maxDecimals;
        } else {
          ++layout.integerPlaceholders;
          zeroSeen = zeroSeen || c == '0';
          // From the first '0' on, each integer placeholder counts: "0##" shows at least three
          // digits.
          if (zeroSeen) ++layout.minIntegerDigits;
        }
        break;
      default:
        break;
    }
  }
  return layout;
}

std::string ApplySection(std::string_view section, const Decimal& magnitude, bool minus,
                         const FormatSettings& settings) {
  const SectionLayout layout = ReadLayout(section);
  std::string integer, fraction;
  RoundToDecimals(magnitude, layout.maxDecimals, integer, fraction);
  // Drops the zeros that only '#' asked for: 1.5 in "0.0##" shows one decimal.
  while (static_cast<int>(fraction.size()) > layout.minDecimals && fraction.back() == '0') {
    fraction.pop_back();
  }
  if (static_cast<int>(integer.size()) < layout.minIntegerDigits) {
    integer.insert(0, layout.minIntegerDigits - integer.size(), '0');
  }

  std::string out = minus ? "-" : "";
  const int digitCount = static_cast<int>(integer.size());
  int placeholder = 0;   // integer placeholders met so far
  int nextDigit = 0;     // next integer digit to write
  int fractionDigit = 0;
  bool afterPoint = false;
  char quote = 0;
  auto writeIntegerDigit = [&] {
    out += integer[nextDigit];
    // The separator follows a digit that has a multiple of three digits after it, so 1234 gets one
    // after the 1; the last digit gets none.
    const int fromRight = digitCount - 1 - nextDigit++;
    if (layout.thousands && fromRight > 0 && fromRight % 3 == 0) out += settings.ThousandSeparator;
  };
  for (char c : section) {
    if (quote) {
      if (c == quote) quote = 0; else out += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ',') {
    } else if (c == '.') {
      if (!afterPoint) {
        // A format without integer placeholders still shows the integer digits.
        while (nextDigit < digitCount) writeIntegerDigit();
        // The separator is left out when no decimals remain: 3 in "0.##" is just "3".
        if (!fraction.empty()) out += settings.DecimalSeparator;
      }
      afterPoint = true;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        if (fractionDigit < static_cast<int>(fraction.size())) out += fraction[fractionDigit++];
        continue;
      }
      ++placeholder;
      // The first placeholder takes every digit the format has no room for.
      const int remainingPlaceholders = layout.integerPlaceholders - placeholder;
      // 12345 in "#-##" has two placeholders after the first, so the first writes 123 and the
      // result is "123-45". With too few digits the leading placeholders write nothing.
      while (nextDigit < digitCount && digitCount - nextDigit > remainingPlaceholders) {
        writeIntegerDigit();
      }
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormatFloat(std::string_view format, double value, const FormatSettings& settings) {
  // Infinities and NaN must not reach ToDecimal.
  if (format.empty() || !std::isfinite(value)) return FloatToStr(value, settings);
  const std::vector<std::string> sections = SplitSections(format);
  auto sectionOr = [&](std::size_t index) -> const std::string& {
    return index < sections.size() && !sections[index].empty() ? sections[index] : sections[0];
  };
  // Halves are judged on these 18 digits: 1.005 is held as 1.00499999999999989 and gives "1,00"
  // under "0.00".
  const Decimal magnitude = ToDecimal(std::fabs(value), 18);
  const bool negative = value < 0;
  const std::string& signSection = negative ? sectionOr(1) : sections[0];

  std::string integer, fraction;
  RoundToDecimals(magnitude, ReadLayout(signSection).maxDecimals, integer, fraction);
  // Rounding comes before the choice of section, so -0.004 under "0.00" is "0,00" without a minus.
  const bool roundsToZero =
      integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  if (value == 0 || roundsToZero) return ApplySection(sectionOr(2), Decimal{"0", 1}, false, settings);
  // A negative section shows the sign its own way, for example with parentheses, so no minus is
  // added.
  const bool ownNegativeSection = negative && sections.size() > 1 && !sections[1].empty();
  return ApplySection(signSection, magnitude, negative && !ownNegativeSection, settings);
}

std::string FloatToStr(double value, const FormatSettings& settings) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  constexpr int kPrecision = 15;
  Decimal d = ToDecimal(std::fabs(value), kPrecision);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  // Plain form covers 0,0001 (exponent -3) up to 15 integer digits; 1E15 has exponent 16 and
  // 0.00001 has -4, and both take the exponent form.
  if (d.exponent > kPrecision || d.exponent < -3) {
    out += d.digits[0];
    if (count > 1) out += settings.DecimalSeparator + d.digits.substr(1);
    return out + "E" + std::to_string(d.exponent - 1);
  }
  if (d.exponent <= 0) {
    return out + "0" + settings.DecimalSeparator + std::string(-d.exponent, '0') + d.digits;
  }
  std::string integer = d.digits.substr(0, std::min(count, d.exponent));
  // Puts back the zeros stripped above: 1200 comes here as "12" with exponent 4.
  integer.resize(d.exponent, '0');
  out += integer;
  if (count > d.exponent) out += settings.DecimalSeparator + d.digits.substr(d.exponent);
  return out;
}

double StrToFloat(std::string_view text, const FormatSettings& settings) {
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  std::string normal;
  if (first != std::string_view::npos) {
    for (char c : text.substr(first, last - first + 1)) {
      if (c == settings.DecimalSeparator) {
        normal += '.';
      } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E') {
        normal += c;
      } else {
        // A foreign character empties the text, which raises the error below. This also keeps out
        // words such as "inf" that strtod would accept, and "1.234,5" when the separator is a
        // comma.
        normal.clear();
        break;
      }
    }
  }
  char* end = nullptr;
  const double value = normal.empty() ? 0 : std::strtod(normal.c_str(), &end);
  // The empty test must come first, since `end` is still null then. The other one catches
  // leftovers, as in "1-2".
  if (normal.empty() || *end != '\0') {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

}  // namespace duvka::dataset
