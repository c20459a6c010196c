/*
 * Splits a declared type into base name, size and scale, then maps the base name to a kind; a name
 * it does not know stays Unknown, with its declared text kept.
 */
#include "platform/sql/Column.h"

#include <cctype>
#include <cstdlib>

namespace duvka::sql {

ColumnType ParseColumnType(std::string_view declared) {
  ColumnType type;
  type.declared = std::string(declared);
  std::string upper;
  // Dropping all white space lets LONG RAW match as LONGRAW.
  for (char c : declared)
    if (!std::isspace(static_cast<unsigned char>(c))) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::size_t paren = upper.find('(');
  std::string base = upper.substr(0, paren);
  if (paren != std::string::npos) {
    // atoi stops at the first character that is no digit: NUMBER(10, 2) has become NUMBER(10,2),
    // which gives size 10 and scale 2.
    type.size = std::atoi(upper.c_str() + paren + 1);
    std::size_t comma = upper.find(',', paren);
    if (comma != std::string::npos) type.scale = std::atoi(upper.c_str() + comma + 1);
  }
  if (base == "NUMBER" || base == "INTEGER" || base == "INT" || base == "FLOAT" || base == "DECIMAL" || base == "NUMERIC")
    type.kind = ColumnKind::Number;
  else if (base == "VARCHAR2" || base == "VARCHAR" || base == "NVARCHAR2" || base == "LONG")
    type.kind = ColumnKind::Text;
  else if (base == "CHAR" || base == "NCHAR")
    type.kind = ColumnKind::FixedText;
  else if (base == "DATE" || base == "TIMESTAMP")
    type.kind = ColumnKind::Date;
  else if (base == "BLOB" || base == "RAW" || base == "LONGRAW")
    type.kind = ColumnKind::Blob;
  else if (base == "CLOB" || base == "NCLOB")
    type.kind = ColumnKind::Clob;
  // A bare CHAR holds one character.
  if (type.kind == ColumnKind::FixedText && paren == std::string::npos) type.size = 1;
  return type;
}

}  // namespace duvka::sql
