/*
 * Converts between calendar parts and a day count held in a double. Encoding checks the parts
 * first, then counts days from kEpoch and adds the time as a fraction of a day. Decoding splits
 * the count again and rounds the time to whole milliseconds, the step where a time can spill into
 * the next day. Input out of range raises EConvertError.
 */
#include "platform/dataset/DateTime.h"

#include <chrono>
#include <cmath>

#include "platform/dataset/Errors.h"

namespace duvka::dataset {

namespace {
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::chrono::sys_days kEpoch{std::chrono::year{1899} / std::chrono::December / 30};
// 9999-12-31, the last day the calendar functions take.
constexpr double kLastDay = 2958465;
}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
  using namespace std::chrono;
  const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                           std::chrono::day{static_cast<unsigned>(day)}};
  // ok() knows month lengths and leap years, so 30 February is refused here; 1900-01-01 passes and
  // gives 2.
  if (year < 1 || year > 9999 || !ymd.ok()) throw EConvertError("Invalid argument to date encode");
  return static_cast<TDateTime>((sys_days{ymd} - kEpoch).count());
}

TDateTime EncodeTime(int hour, int minute, int second, int milliSecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || milliSecond < 0 ||
      milliSecond > 999) {
    throw EConvertError("Invalid argument to time encode");
  }
  // The 60.0 keeps the whole sum in floating point, so the division gives a fraction: 18:00 is
  // 64,800,000 ms, or 0.75.
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + milliSecond) / kMillisecondsPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int milliSecond) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, milliSecond);
}

DateTimeParts DecodeDateTime(TDateTime value) {
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(std::fabs(value) <= kLastDay + 1)) throw EConvertError("Invalid date value");
  // The count is cut toward zero and the fraction taken without its sign: -1.25 is day -1,
  // 1899-12-29, at 06:00.
  auto days = static_cast<std::int64_t>(std::trunc(value));
  auto milliseconds = std::llround(std::fabs(value - static_cast<double>(days)) * kMillisecondsPerDay);
  // Rounding can fill the whole day: 1.999999999999 gives 86,400,000 ms, which must become day 2
  // at 00:00 and not hour 24. Below zero the day moves away from zero as well.
  if (milliseconds >= kMillisecondsPerDay) {
    milliseconds -= kMillisecondsPerDay;
    days += value < 0 ? -1 : 1;
  }
  using namespace std::chrono;
  const sys_days date = kEpoch + std::chrono::days{days};
  const year_month_day ymd{date};
  DateTimeParts parts{};
  parts.Year = static_cast<int>(ymd.year());
  parts.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  parts.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  parts.DayOfWeek = static_cast<int>(weekday{date}.c_encoding()) + 1;
  parts.Hour = static_cast<int>(milliseconds / 3'600'000);
  parts.Minute = static_cast<int>(milliseconds / 60'000 % 60);
  parts.Second = static_cast<int>(milliseconds / 1000 % 60);
  parts.MilliSecond = static_cast<int>(milliseconds % 1000);
  return parts;
}

TDateTime DateOf(TDateTime value) { return std::trunc(value); }

TDateTime TimeOf(TDateTime value) { return std::fabs(value - std::trunc(value)); }

}  // namespace duvka::dataset
