#include "platform/sql/ForeignKeys.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FalseWarnings.h"
#include "platform/sql/Catalog.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/SqliteSupport.h"

namespace duvka::sql {
namespace {

// A row that the statement left pointing at nothing: its table and which of
// the table's keys it breaks (SQLite's number of the key).
struct Violation {
  std::string table;
  sqlite3_int64 key = 0;
};

// The first word of the statement and the table it writes (the first quoted
// name after the verb), as the translator writes DML for SQLite.
struct Target {
  std::string verb;
  std::string table;
};

Target StatementTarget(std::string_view sql) {
  Target target;
  std::size_t end = sql.find_first_of(" \n\t(");
  target.verb = Upper(sql.substr(0, end));
  std::size_t open = sql.find('"');
  if (open == std::string_view::npos) return target;
  std::size_t close = sql.find('"', open + 1);
  if (close != std::string_view::npos) target.table = std::string(sql.substr(open + 1, close - open - 1));
  return target;
}

// The tables whose keys point at `parent`, and theirs in turn (a cascade
// reaches grandchildren).
void AddChildren(sqlite3* db, const std::string& parent, std::set<std::string>& tables) {
  std::vector<std::string> found;
  {
    SqliteStatement children(db,
                             "SELECT DISTINCT M.NAME FROM sqlite_schema M, pragma_foreign_key_list(M.NAME) F "
                             "WHERE M.TYPE = 'table' AND F.\"table\" = ?1 COLLATE NOCASE");
    sqlite3_bind_text(children.Get(), 1, parent.c_str(), -1, SQLITE_TRANSIENT);
    while (children.Step()) found.push_back(ColumnText(children.Get(), 0));
  }
  for (const std::string& child : found)
    if (tables.insert(child).second) AddChildren(db, child, tables);
}

std::optional<Violation> FirstViolation(sqlite3* db, const std::set<std::string>& tables) {
  for (const std::string& table : tables) {
    SqliteStatement check(db, "PRAGMA foreign_key_check(" + QuoteName(table) + ")");
    if (check.Step()) return Violation{ColumnText(check.Get(), 0), sqlite3_column_int64(check.Get(), 3)};
  }
  return std::nullopt;
}

// Runs `st` again with the keys checked only at the end, inside a savepoint
// that is rolled back, and finds a row it breaks among `tables`.
std::optional<Violation> RunAgainDeferred(sqlite3* db, sqlite3_stmt* st, const std::set<std::string>& tables) {
  std::optional<Violation> violation;
  try {
    ExecuteSqlite(db, "SAVEPOINT ORA_FOREIGN_KEY");
  } catch (const OracleError&) {
    return violation;
  }
  try {
    ExecuteSqlite(db, "PRAGMA defer_foreign_keys=ON");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) violation = FirstViolation(db, tables);
  } catch (const OracleError&) {
    violation.reset();
  }
  sqlite3_exec(db, "PRAGMA defer_foreign_keys=OFF", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "ROLLBACK TO ORA_FOREIGN_KEY", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "RELEASE ORA_FOREIGN_KEY", nullptr, nullptr, nullptr);
  return violation;
}

// The Oracle name (OWNER.NAME) of key `violation.key` of its table, and the
// table that key points at.
struct Constraint {
  std::string name;
  std::string parent;
};

std::optional<Constraint> ConstraintOf(sqlite3* db, const Violation& violation) {
  std::string parent, columns;
  {
    SqliteStatement key(db, "SELECT \"table\", \"from\" FROM pragma_foreign_key_list(?1) WHERE ID = ?2 ORDER BY SEQ");
    sqlite3_bind_text(key.Get(), 1, violation.table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(key.Get(), 2, violation.key);
    while (key.Step()) {
      parent = ColumnText(key.Get(), 0);
      DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
      columns += (columns.empty() ? "" : ",") + Upper(ColumnText(key.Get(), 1));
      DUVKA_FALSE_WARNING_END
    }
  }
  if (parent.empty()) return std::nullopt;
  try {
    SqliteStatement name(db, "SELECT OWNER || '.' || NAME FROM " + std::string(kConstraintsTable) +
                                 " WHERE TABLE_NAME = ?1 AND R_TABLE_NAME = ?2 COLLATE NOCASE AND COLUMNS = ?3");
    sqlite3_bind_text(name.Get(), 1, violation.table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(name.Get(), 2, parent.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(name.Get(), 3, columns.c_str(), -1, SQLITE_TRANSIENT);
    if (name.Step()) return Constraint{ColumnText(name.Get(), 0), parent};
  } catch (const OracleError&) {
    // A database whose keys were declared before their names were kept.
  }
  return std::nullopt;
}

}  // namespace

void RaiseForeignKeyError(sqlite3* db, sqlite3_stmt* st) {
  sqlite3_reset(st);
  const Target target = StatementTarget(sqlite3_sql(st));
  // Which tables may hold the broken row: the written table itself when it
  // gains or changes rows, the tables below it when it loses or changes keys.
  std::set<std::string> tables;
  if (target.verb != "DELETE") tables.insert(target.table);
  if (target.verb == "DELETE" || target.verb == "UPDATE") AddChildren(db, target.table, tables);
  std::optional<Violation> violation;
  if (!target.table.empty()) violation = RunAgainDeferred(db, st, tables);
  std::optional<Constraint> constraint;
  if (violation) constraint = ConstraintOf(db, *violation);
  // A parent losing its key leaves children behind; a row of the written
  // table whose own key points at nothing lacks its parent.
  const bool childFound = target.verb == "DELETE" || (target.verb == "UPDATE" && violation && violation->table != target.table);
  const std::string named = constraint ? " (" + constraint->name + ")" : "";
  if (childFound) throw OracleError(2292, "integrity constraint" + named + " violated - child record found");
  throw OracleError(2291, "integrity constraint" + named + " violated - parent key not found");
}

}  // namespace duvka::sql
