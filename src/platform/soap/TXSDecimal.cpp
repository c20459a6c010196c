/*
 * Normalises decimal text without converting it to a number, so no precision is lost. XSToNative
 * splits off the sign, splits at the point, checks the digits and only then rebuilds text_, so a
 * throw leaves the old value.
 */
#include "platform/soap/TXSDecimal.h"

#include "platform/FalseWarnings.h"
#include "platform/soap/SoapError.h"

namespace duvka::soap {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TXSDecimal::TXSDecimal(std::string_view text) { XSToNative(text); }

void TXSDecimal::XSToNative(std::string_view text) {
  std::string_view rest = text;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  const auto point = rest.find('.');
  std::string_view whole = rest.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  // A second point stays in `fraction` and fails here, as do exponents and blanks.
  const bool digitsOnly = [&] {
    for (char c : whole)
      if (!IsDigit(c)) return false;
    for (char c : fraction)
      if (!IsDigit(c)) return false;
    return true;
  }();
  // One side may be empty: ".5" becomes "0.5" and "5." becomes "5", but "." is refused.
  if (!digitsOnly || (whole.empty() && fraction.empty()))
    throw SoapError("not an XML Schema decimal");

  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  std::string result = whole.empty() ? "0" : std::string(whole);
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  if (point != std::string_view::npos && !fraction.empty()) result += "." + std::string(fraction);
  DUVKA_FALSE_WARNING_END
  const bool zero = result.find_first_not_of("0.") == std::string::npos;
  // Zero loses its minus sign: "-0.00" is stored as "0.00", while "-007.50" becomes "-7.50".
  text_ = negative && !zero ? "-" + result : result;
}

}  // namespace duvka::soap
