#include "platform/dataset/StoredRow.h"

#include <algorithm>
#include <cmath>

#include "platform/dataset/Errors.h"
#include "platform/sql/Statement.h"
#include "platform/sql/TypeRules.h"

namespace duvka::dataset {

namespace {

bool Empty(const Variant& value) {
  return value.IsNull() || (value.Type() == sql::ValueType::Text && value.AsText().empty());
}

std::string TrailingBlanksOff(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool Close(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

bool SameStoredValue(const Variant& stored, const Variant& read, const sql::ColumnType& type) {
  if (Empty(stored) || Empty(read)) return Empty(stored) && Empty(read);
  if (stored.IsNumber() && read.IsNumber()) {
    // A value this user wrote was rounded to the column's scale when stored.
    const double a = stored.AsFloat(), b = sql::FitNumber(read.AsFloat(), type).value_or(read.AsFloat());
    return Close(a, b, 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}));
  }
  if (stored.Type() == sql::ValueType::Date && read.Type() == sql::ValueType::Date)
    return Close(stored.AsDate(), read.AsDate(), 0.5 / 86400);
  if (type.kind == sql::ColumnKind::FixedText && stored.Type() == sql::ValueType::Text &&
      read.Type() == sql::ValueType::Text)
    return TrailingBlanksOff(stored.AsText()) == TrailingBlanksOff(read.AsText());
  return stored == read;
}

void CompareStoredRecord(const sql::Cursor& stored, const std::vector<ColumnAsRead>& columns) {
  for (const ColumnAsRead& column : columns) {
    const int index = stored.IndexOf(column.column);
    if (index < 0) continue;
    const auto at = static_cast<std::size_t>(index);
    if (!SameStoredValue(stored[at], column.read, stored.ColumnAt(at).type)) throw ERecordChanged();
  }
}

}  // namespace duvka::dataset
