/*
 * Decides whether a stored value equals the one read, taking the cases in order: empties, numbers,
 * dates, padded text, then plain equality. Emptiness goes first, so the later cases see no null.
 */
#include "platform/dataset/StoredRow.h"

#include <cmath>

#include "platform/sql/TypeRules.h"

namespace duvka::dataset {

namespace {

bool Empty(const Variant& value) {
  return value.IsNull() || (value.Type() == sql::ValueType::Text && value.AsText().empty());
}

// For text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so all of it is
// erased.
std::string TrailingBlanksOff(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Integers as integers (a 12-digit document number is no nearly-equal
// float); otherwise both rounded to the column's decimals, the nearest
// doubles of the decimal values, compared exactly.
bool SameNumber(const Variant& stored, const Variant& read, const sql::ColumnType& type) {
  if (stored.Type() == sql::ValueType::Integer && read.Type() == sql::ValueType::Integer)
    return stored.AsInteger() == read.AsInteger();
  // At two decimals 0.1 + 0.2 and 0.3 both become 0.3; a value FitNumber cannot fit is compared as
  // it is.
  const auto atScale = [&](const Variant& value) {
    if (value.Type() == sql::ValueType::Integer) return static_cast<long double>(value.AsInteger());
    return static_cast<long double>(sql::FitNumber(value.AsFloat(), type).value_or(value.AsFloat()));
  };
  return atScale(stored) == atScale(read);
}

}  // namespace

bool SameStoredValue(const Variant& stored, const Variant& read, const sql::ColumnType& type) {
  if (Empty(stored) || Empty(read)) return Empty(stored) && Empty(read);
  if (stored.IsNumber() && read.IsNumber()) return SameNumber(stored, read, type);
  // Dates count in days, so 0.5 / 86400 is half a second: 10:00:00.4 equals 10:00:00.
  if (stored.Type() == sql::ValueType::Date && read.Type() == sql::ValueType::Date)
    return std::fabs(stored.AsDate() - read.AsDate()) <= 0.5 / 86400;
  if (type.kind == sql::ColumnKind::FixedText && stored.Type() == sql::ValueType::Text &&
      read.Type() == sql::ValueType::Text)
    return TrailingBlanksOff(stored.AsText()) == TrailingBlanksOff(read.AsText());
  return stored == read;
}

}  // namespace duvka::dataset
