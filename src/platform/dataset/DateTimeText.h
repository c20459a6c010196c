#pragma once
// Dates and times as text, the way the workstation writes and reads them.
//
//   FormatDateTime("dd/mm/yyyy hh:nn", d)   == "05/03/2024 14:07"
//   DateToStr(d)                            == "05/03/2024" (short date format)
//
// Format letters, in any case: d dd ddd dddd ddddd (short date) dddddd (long
// date), m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh, n nn,
// s ss, z zzz, t (short time) tt (long time), c (short date and long time,
// the time left out at midnight), am/pm a/p ampm (12-hour clock), '/' the
// date separator, ':' the time separator; text in quotes and every other
// character is copied.
#include <string>
#include <string_view>

#include "platform/dataset/DateTime.h"
#include "platform/dataset/FormatSettings.h"

namespace duvka::dataset {

std::string FormatDateTime(std::string_view format, TDateTime value,
                           const FormatSettings& settings = CurrentFormatSettings());
std::string DateToStr(TDateTime value, const FormatSettings& settings = CurrentFormatSettings());
std::string TimeToStr(TDateTime value, const FormatSettings& settings = CurrentFormatSettings());
std::string DateTimeToStr(TDateTime value, const FormatSettings& settings = CurrentFormatSettings());

// Reads a date in the order of the short date format (day, month, year for
// "dd/mm/yyyy"), optionally followed by a time "hh:nn[:ss]"; a two-digit year
// falls in the settings' century window. EConvertError when it is no date.
TDateTime StrToDateTime(std::string_view text,
                        const FormatSettings& settings = CurrentFormatSettings());

}  // namespace duvka::dataset
