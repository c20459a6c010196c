#pragma once
// A private server database with one connection, and helpers to read a
// query's rows as text for table-driven comparisons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FalseWarnings.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"

namespace duvka::sql::test {

inline std::string Cell(const Value& v) {
  if (v.IsNull()) return "<null>";
  if (v.Type() == ValueType::Date) return DateToIso(v.AsDate());
  return v.AsText();
}

// Each row as its cells joined by '|'.
inline std::vector<std::string> Rows(Connection& conn, const std::string& sql, const Binds& binds = {}) {
  std::vector<std::string> rows;
  for (Cursor c = conn.Query(sql, binds); c.Next();) {
    std::string line;
    DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
    for (std::size_t i = 0; i < c.ColumnCount(); ++i) line += (i ? "|" : "") + Cell(c[i]);
    DUVKA_FALSE_WARNING_END
    rows.push_back(line);
  }
  return rows;
}

inline std::string One(Connection& conn, const std::string& sql, const Binds& binds = {}) {
  std::vector<std::string> rows = Rows(conn, sql, binds);
  return rows.empty() ? "<no row>" : rows.front();
}

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() {
    db.SetClock([] { return DateFromParts(2024, 5, 17, 14, 30, 15); });
  }
  Database db;
  Connection conn{db};
};

}  // namespace duvka::sql::test
