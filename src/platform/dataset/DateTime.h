#pragma once
// Dates and times of the platform: a day count since 1899-12-30, the time of
// day as its fraction (the server's date values use the same count).
#include <cstdint>

namespace duvka::dataset {

using TDateTime = double;

struct DateTimeParts {
  int Year, Month, Day, Hour, Minute, Second, MilliSecond;
  int DayOfWeek;  // 1 = Sunday ... 7 = Saturday
};

// EConvertError for a date outside 0001-01-01 to 9999-12-31 or a time out of range.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int milliSecond);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int milliSecond = 0);
// The calendar date and the time of day, rounded to the millisecond.
DateTimeParts DecodeDateTime(TDateTime value);
// The date alone, without the time of day.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

}  // namespace duvka::dataset
