#pragma once
// What the server's parts share about SQLite: a prepared statement that
// finalizes itself, binding a Value, reading a column as a Value of the
// column's type, and SQLite errors turned into OracleError.
#include <sqlite3.h>

#include <string>

#include "platform/sql/Column.h"
#include "platform/sql/Value.h"

namespace duvka::sql {

// Raises the connection's last error as an OracleError.
[[noreturn]] void RaiseSqliteError(sqlite3* db, int rc);
// Runs SQL without results (transaction control, bookkeeping).
void ExecuteSqlite(sqlite3* db, const std::string& sql);

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const std::string& sql);
  ~SqliteStatement() { sqlite3_finalize(st_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  sqlite3_stmt* Get() const { return st_; }
  // True on a row, false when done; OracleError on failure.
  bool Step();
  void Reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

void BindValue(sqlite3_stmt* st, int index, const Value& value);
// Column `i` as a Value: ISO text of a DATE column, or of a column of
// unknown type, becomes a date.
Value ColumnValue(sqlite3_stmt* st, int i, ColumnKind kind);
// Column `i` as text, empty when NULL (names read from SQLite's catalog).
std::string ColumnText(sqlite3_stmt* st, int i);

}  // namespace duvka::sql
