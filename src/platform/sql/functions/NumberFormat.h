#pragma once
// Oracle's number rules that need decimal care: TO_CHAR with a number
// format ('09', 'FM999G990D00', ...), TO_NUMBER, and ROUND/TRUNC to a number
// of decimal places worked on the decimal digits, half away from zero.
#include <optional>
#include <string>
#include <string_view>

namespace duvka::sql {

// `decimal` and `group` stand for D and G. A format that cannot be read
// raises ORA-01481; a number too wide for the format gives '#' characters.
std::string FormatNumber(double value, std::string_view format, char decimal, char group);
// The number in `text`, read with the format when one is given (G and D as
// above); ORA-01722 when it is not a number.
double ParseNumber(std::string_view text, std::string_view format, char decimal, char group);
double RoundDecimal(double value, int places);
double TruncateDecimal(double value, int places);

}  // namespace duvka::sql
