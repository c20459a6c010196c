#pragma once
// An XML Schema dateTime: calendar date, time of day with the fraction of the
// second as written, and an optional time zone offset.
#include <optional>
#include <string>
#include <string_view>

namespace duvka::soap {

class TXSDateTime {
 public:
  TXSDateTime() = default;
  // Throws SoapError when `text` is not an XML Schema dateTime.
  explicit TXSDateTime(std::string_view text);
  virtual ~TXSDateTime() = default;

  void XSToNative(std::string_view text);
  std::string NativeToXS() const;

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  int Hour() const { return hour_; }
  int Minute() const { return minute_; }
  int Second() const { return second_; }
  // The digits after the decimal point of the seconds, as written ("" for none).
  const std::string& Fraction() const { return fraction_; }
  // Minutes east of UTC; empty when the value carries no time zone.
  std::optional<int> ZoneOffset() const { return zone_; }

  friend bool operator==(const TXSDateTime&, const TXSDateTime&) = default;

 private:
  int year_ = 1;
  int month_ = 1;
  int day_ = 1;
  int hour_ = 0;
  int minute_ = 0;
  int second_ = 0;
  std::string fraction_;
  std::optional<int> zone_;
};

}  // namespace duvka::soap
