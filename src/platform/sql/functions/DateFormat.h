#pragma once
// Oracle date format models for TO_CHAR and TO_DATE: DD, MM, YYYY, RRRR,
// RR, YY, HH24, HH/HH12, MI, SS, AM/PM, MON, MONTH, DY, DAY, D, DDD, FM,
// punctuation and "quoted text".
#include <string>
#include <string_view>

namespace duvka::sql {

std::string FormatDate(double days, std::string_view format);
// ORA-01861/ORA-01843/ORA-01847 when the text does not match the format or
// names no valid date. The year and month the format lacks are those of
// `today`, the day the first.
double ParseDate(std::string_view text, std::string_view format, double today);

}  // namespace duvka::sql
