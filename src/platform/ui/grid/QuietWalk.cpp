/*
 * Puts two field values in order and turns a value into what it adds to a total.
 */
#include "platform/ui/grid/QuietWalk.h"

#include <QString>

#include "platform/sql/OracleError.h"

namespace duvka::ui {

bool VariantLess(const dataset::Variant& a, const dataset::Variant& b) {
  // Of two nulls neither is less, which keeps the order strict, as sorting needs.
  if (a.IsNull() || b.IsNull()) return a.IsNull() && !b.IsNull();
  const bool aNumber = a.Type() != sql::ValueType::Text && a.Type() != sql::ValueType::Blob;
  const bool bNumber = b.Type() != sql::ValueType::Text && b.Type() != sql::ValueType::Blob;
  if (aNumber && bNumber) return a.AsFloat() < b.AsFloat();
  return QString::fromStdString(a.AsText()).localeAwareCompare(QString::fromStdString(b.AsText())) < 0;
}

std::optional<double> Summand(const dataset::Variant& value) {
  if (value.IsNull()) return 0.0;
  // Only a text is read under the catch; an error from another type reaches the caller.
  if (value.Type() != sql::ValueType::Text) return value.AsFloat();
  try {
    return value.AsFloat();
  } catch (const sql::OracleError&) {
    return std::nullopt;
  }
}

}  // namespace duvka::ui
