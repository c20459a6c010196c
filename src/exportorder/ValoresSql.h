#pragma once
// Values written into the text of a statement where it cannot take them as
// parameters (the statement of a search, the condition of a lookup): the one
// way the export order screens put a value into SQL text.
#include <cmath>
#include <string>

#include "platform/dataset/Field.h"
#include "platform/sql/Quoting.h"

namespace duvka::exportorder {

// The field's text as a quoted literal: O'Brien gives 'O''Brien', null ''.
inline std::string LiteralSql(const dataset::Field& field) { return sql::QuoteLiteral(field.AsString()); }
// The field's number, to the nearest whole number, as its digits; null gives 0.
inline std::string NumeroSql(const dataset::Field& field) { return std::to_string(field.AsInteger()); }
// `valor` to the nearest whole number, as its digits.
inline std::string NumeroSql(double valor) { return std::to_string(std::llround(valor)); }

}  // namespace duvka::exportorder
