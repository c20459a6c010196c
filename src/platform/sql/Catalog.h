#pragma once
// The server's dictionary as the translator needs it: which tables, views
// and sequences exist and the declared type of each column. Read through a
// connection (so its global temporary tables are seen) and kept for one
// translation.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/Quoting.h"

struct sqlite3;

namespace duvka::sql {

struct TableInfo {
  std::string name;  // "SCHEMA.TABLE"
  std::vector<Column> columns;
};

class Catalog {
 public:
  Catalog(sqlite3* db, std::string defaultSchema) : db_(db), defaultSchema_(std::move(defaultSchema)) {}

  // "SCHEMA.TABLE" for a table or view named as written (one or two parts);
  // an unqualified name is looked up in the default schema, then in the
  // single schema that has it.
  std::optional<std::string> ResolveTable(const std::vector<std::string>& name);
  const TableInfo& Table(const std::string& fullName);
  bool SequenceExists(const std::string& fullName);
  // "SCHEMA.SEQUENCE" for a sequence named with one or two parts.
  std::optional<std::string> ResolveSequence(const std::vector<std::string>& name);
  const std::string& DefaultSchema() const { return defaultSchema_; }

 private:
  std::vector<std::string> ObjectNames();

  sqlite3* db_;
  std::string defaultSchema_;
  std::optional<std::vector<std::string>> objects_;
  std::map<std::string, TableInfo> tables_;
};

// The server's own bookkeeping tables, created with the database.
inline constexpr const char* kSequencesTable = "\"SYS.SEQUENCES\"";
inline constexpr const char* kRolesTable = "\"SYS.ROLES\"";
inline constexpr const char* kUsersTable = "\"SYS.USERS\"";
inline constexpr const char* kTemporaryTablesTable = "\"SYS.TEMPORARY_TABLES\"";
// The foreign keys by their Oracle names (OWNER.NAME), each with its child
// table, child columns ("A,B") and parent table; made by the first DDL that
// declares one.
inline constexpr const char* kConstraintsTable = "\"SYS.CONSTRAINTS\"";
inline constexpr const char* kConstraintsTableDdl =
    "CREATE TABLE IF NOT EXISTS \"SYS.CONSTRAINTS\" (OWNER TEXT NOT NULL, NAME TEXT NOT NULL, TABLE_NAME TEXT NOT NULL, "
    "COLUMNS TEXT NOT NULL, R_TABLE_NAME TEXT NOT NULL, PRIMARY KEY (OWNER, NAME))";


}  // namespace duvka::sql
