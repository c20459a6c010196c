/*
 * Fits a value to a declared type, giving back the adjusted value or raising an Oracle error.
 * ToVariable branches on the type's kind: a number is parsed if it is text and then passes
 * FitNumber, a text is written in the session's formats and measured by CharacterCount. FitNumber
 * reports a misfit as an empty result, so its caller picks the error; here that is ORA-06502.
 * ToVariable does not apply the two range checks.
 */
#include "platform/sql/TypeRules.h"

#include <cmath>

#include "platform/sql/OracleError.h"
#include "platform/sql/functions/DateFormat.h"
#include "platform/sql/functions/NumberFormat.h"

namespace duvka::sql {
namespace {

[[noreturn]] void ValueError(const std::string& detail) {
  throw OracleError(6502, "PL/SQL: numeric or value error: " + detail);
}

}  // namespace

// Rounding comes before the test because it can add a digit: for NUMBER(5,2) the limit is 10^3, so
// 999.994 becomes 999.99 and fits, while 999.996 becomes 1000 and does not.
std::optional<double> FitNumber(double value, const ColumnType& type) {
  if (type.kind != ColumnKind::Number || type.size <= 0) return value;
  double rounded = RoundDecimal(value, type.scale);
  if (std::fabs(rounded) >= std::pow(10.0, type.size - type.scale)) return std::nullopt;
  return rounded;
}

void CheckNumberRange(double value) {
  // Written as a negated less-than so that NaN, which fails every ordered comparison, is refused
  // too.
  if (!(std::fabs(value) < 1e126)) throw OracleError(1426, "numeric overflow");
}

void CheckDateRange(double days) {
  static const double first = DateFromParts(-4712, 1, 1), end = DateFromParts(10000, 1, 1);
  if (!(days >= first && days < end)) throw OracleError(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so a two-byte letter counts
// once.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string NumberText(double value, const NlsSettings& nls) {
  std::string text = NumberToText(value);
  for (char& c : text)
    if (c == '.') c = nls.decimal;
  return text;
}

Value ToVariable(const Value& value, const ColumnType& type, const NlsSettings& nls, double today) {
  if (value.IsNull()) return value;
  switch (type.kind) {
    case ColumnKind::Number: {
      double number = 0;
      if (value.IsNumber()) number = value.AsFloat();
      else if (value.Type() == ValueType::Text) {
        try {
          number = ParseNumber(value.AsText(), "", nls.decimal, nls.group);
        } catch (const OracleError&) {
          ValueError("character to number conversion error");
        }
      } else ValueError("value of the wrong type for a number");
      std::optional<double> fitted = FitNumber(number, type);
      if (!fitted) ValueError("number precision too large");
      // Below 2^53 a double holds whole numbers exactly, so the cast loses nothing; others stay
      // Float.
      if (*fitted == std::floor(*fitted) && std::fabs(*fitted) < 9007199254740992.0)
        return Value::Integer(static_cast<std::int64_t>(*fitted));
      return Value::Float(*fitted);
    }
    case ColumnKind::Text:
    case ColumnKind::FixedText:
    case ColumnKind::Clob: {
      std::string text = value.Type() == ValueType::Date ? FormatDate(value.AsDate(), nls.dateFormat)
                         : value.Type() == ValueType::Float ? NumberText(value.AsFloat(), nls)
                                                            : value.AsText();
      // A CLOB has no limit here, and a text type without a size gets the PL/SQL maximum.
      std::size_t limit = type.kind == ColumnKind::Clob ? std::string::npos : type.size > 0 ? static_cast<std::size_t>(type.size) : kPlsqlTextLimit;
      if (CharacterCount(text) > limit) ValueError("character string buffer too small");
      return Value::Text(std::move(text));
    }
    case ColumnKind::Date:
      if (value.Type() == ValueType::Date) return value;
      if (value.Type() == ValueType::Text) {
        // ISO text is tried first, whatever the session's date format is.
        if (auto iso = DateFromIso(value.AsText())) return Value::Date(*iso);
        return Value::Date(ParseDate(value.AsText(), nls.dateFormat, today));
      }
      ValueError("value of the wrong type for a date");
    default:
      return value;
  }
}

}  // namespace duvka::sql
