/*
 * Parses and prints dateTime text. XSToNative consumes a view from the front through Digits and
 * Expect, which shorten it as they go and throw through Malformed on a mismatch; it then checks
 * the ranges of the fields together and stores the result. NativeToXS builds the text back from
 * the fields.
 */
#include "platform/soap/TXSDateTime.h"

#include <cstdio>

#include "platform/soap/SoapError.h"

namespace duvka::soap {
namespace {

[[noreturn]] void Malformed() { throw SoapError("not an XML Schema dateTime"); }

// Reads exactly `width` digits (or at least `width` when `atLeast`).
int Digits(std::string_view& text, std::size_t width, bool atLeast = false) {
  std::size_t count = 0;
  while (count < text.size() && text[count] >= '0' && text[count] <= '9' && (atLeast || count < width)) ++count;
  // The limit of nine digits keeps the value, at most 999999999, within a 32-bit int.
  if (count < width || count > 9) Malformed();
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
  text.remove_prefix(count);
  return value;
}

void Expect(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) Malformed();
  text.remove_prefix(1);
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must already be 1 to 12, as it indexes the table.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

TXSDateTime::TXSDateTime(std::string_view text) { XSToNative(text); }

void TXSDateTime::XSToNative(std::string_view text) {
  std::string_view rest = text;
  // Parsing fills a separate object, so malformed text throws before this one is changed.
  TXSDateTime value;
  const bool negativeYear = !rest.empty() && rest.front() == '-';
  if (negativeYear) rest.remove_prefix(1);
  // The sign is already taken off, so "-0044" is read as 44 and becomes -44.
  value.year_ = Digits(rest, 4, true) * (negativeYear ? -1 : 1);
  Expect(rest, '-');
  value.month_ = Digits(rest, 2);
  Expect(rest, '-');
  value.day_ = Digits(rest, 2);
  Expect(rest, 'T');
  value.hour_ = Digits(rest, 2);
  Expect(rest, ':');
  value.minute_ = Digits(rest, 2);
  Expect(rest, ':');
  value.second_ = Digits(rest, 2);
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    // This is npos when the digits run to the end, and substr then takes all that is left.
    const auto digits = rest.find_first_not_of("0123456789");
    value.fraction_ = std::string(rest.substr(0, digits));
    if (value.fraction_.empty()) Malformed();
    rest.remove_prefix(value.fraction_.size());
  }
  if (!rest.empty()) {
    if (rest == "Z") {
      value.zone_ = 0;
    } else {
      const char sign = rest.front();
      if (sign != '+' && sign != '-') Malformed();
      rest.remove_prefix(1);
      const int hours = Digits(rest, 2);
      Expect(rest, ':');
      const int minutes = Digits(rest, 2);
      // Offsets reach 14 hours either way: "+14:00" gives 840, "+14:01" is refused.
      if (!rest.empty() || hours > 14 || minutes > 59 || (hours == 14 && minutes != 0)) Malformed();
      value.zone_ = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    }
  }
  // 24:00:00 is accepted as the end of the day, also with a fraction of zeros. It stays hour 24
  // and is not turned into 00:00 of the next day.
  const bool endOfDay = value.hour_ == 24 && value.minute_ == 0 && value.second_ == 0 &&
                        value.fraction_.find_first_not_of('0') == std::string::npos;
  // The month tests must come before DaysInMonth, since they keep its table index in range.
  if (value.year_ == 0 || value.month_ < 1 || value.month_ > 12 || value.day_ < 1 ||
      value.day_ > DaysInMonth(value.year_, value.month_) || (value.hour_ > 23 && !endOfDay) || value.minute_ > 59 ||
      value.second_ > 59)
    Malformed();
  *this = std::move(value);
}

std::string TXSDateTime::NativeToXS() const {
  char buffer[64];
  // The sign is printed separately because the width in %04d would count it: -44 has to give
  // "-0044", not "-044".
  std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02dT%02d:%02d:%02d", year_ < 0 ? "-" : "",
                year_ < 0 ? -year_ : year_, month_, day_, hour_, minute_, second_);
  std::string text = buffer;
  if (!fraction_.empty()) text += "." + fraction_;
  if (zone_) {
    // "+00:00" and "-00:00" are also read as 0, so they come out as "Z".
    if (*zone_ == 0) {
      text += 'Z';
    } else {
      // Dividing the absolute value keeps the remainder positive: -330 gives 5 and 30, printed as
      // "-05:30".
      const int minutes = *zone_ < 0 ? -*zone_ : *zone_;
      std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", *zone_ < 0 ? '-' : '+', minutes / 60, minutes % 60);
      text += buffer;
    }
  }
  return text;
}

}  // namespace duvka::soap
