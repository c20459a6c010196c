#pragma once
// What the server knows of a result column: its name by Oracle's case rules
// and its type and size from the table's DDL (NUMBER(p,s), VARCHAR2(n),
// CHAR(n), DATE, BLOB, CLOB) or, for an expression, from the expression.
#include <string>

#include "platform/sql/Value.h"

namespace duvka::sql {

enum class ColumnKind { Unknown, Number, Text, FixedText, Date, Blob, Clob };

struct ColumnType {
  ColumnKind kind = ColumnKind::Unknown;
  int size = 0;       // characters of VARCHAR2(n)/CHAR(n), precision of NUMBER(p,s)
  int scale = 0;      // s of NUMBER(p,s)
  // The type as declared, e.g. "NUMBER(10,2)".
  std::string declared;
};

// Reads a declared type ("VARCHAR2(40)", "NUMBER(10, 2)", "DATE").
ColumnType ParseColumnType(std::string_view declared);

struct Column {
  std::string name;
  ColumnType type;
  // A query's column computed by an expression, not a table's column shown as stored.
  bool computed = false;
};

}  // namespace duvka::sql
