#pragma once
// What a value becomes when it is written to a declared type, as Oracle
// does it: a column on INSERT and UPDATE, a PL/SQL variable on assignment.
// Numbers are rounded to the type's scale and must fit its precision, text
// must fit its length in characters, text is read as a number and numbers
// and dates written as text in the session's formats.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sql/Column.h"
#include "platform/sql/Session.h"
#include "platform/sql/Value.h"

namespace duvka::sql {

// The longest text a PL/SQL variable holds, and one SQL value.
inline constexpr std::size_t kPlsqlTextLimit = 32767;
inline constexpr std::size_t kSqlTextLimit = 4000;

// `value` rounded to the scale of a NUMBER(p,s); nothing when it needs more
// than p digits. Other types and NUMBER without a precision: `value`.
std::optional<double> FitNumber(double value, const ColumnType& type);
// ORA-01426 for a number beyond Oracle's (10^126, infinities).
void CheckNumberRange(double value);
// ORA-01841 for a date outside the years -4712 to 9999.
void CheckDateRange(double days);
std::size_t CharacterCount(std::string_view text);
// The number as TO_CHAR writes it without a format, with the session's
// decimal character.
std::string NumberText(double value, const NlsSettings& nls);

// A value assigned to a PL/SQL variable of `type`; ORA-06502 when it does
// not fit or does not convert. `today` completes a date text without a year.
Value ToVariable(const Value& value, const ColumnType& type, const NlsSettings& nls, double today);

}  // namespace duvka::sql
