/*
 * Answers which tables and sequences exist by reading SQLite's own schema tables and the sequence
 * table through the session's handle. The object list and each table's columns are read at first
 * use and then kept, while sequences are looked up afresh each time. Names are resolved to their
 * full form first, and that form is the key for the column lookup.
 */
#include "platform/sql/Catalog.h"

#include <sqlite3.h>

#include "platform/sql/OracleError.h"
#include "platform/sql/SqliteSupport.h"

namespace duvka::sql {
namespace {

class Query {
 public:
  Query(sqlite3* db, const std::string& sql) {
    // When preparing fails SQLite leaves the statement null, so throwing here, where the
    // destructor will not run, leaks nothing.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK)
      throw OracleError(604, std::string("error occurred at recursive SQL level 1: ") + sqlite3_errmsg(db));
  }
  ~Query() { sqlite3_finalize(st_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  bool Step() { return sqlite3_step(st_) == SQLITE_ROW; }
  sqlite3_stmt* Get() { return st_; }

 private:
  sqlite3_stmt* st_ = nullptr;
};

}  // namespace

std::vector<std::string> Catalog::ObjectNames() {
  if (!objects_) {
    objects_.emplace();
    Query q(db_,
            "SELECT name FROM sqlite_temp_master WHERE type IN ('table','view') "
            "UNION SELECT name FROM sqlite_master WHERE type IN ('table','view')");
    // The server's own tables (SYS.ROLES, SYS.SEQUENCES...) are not there
    // for ordinary SQL to read or change.
    while (q.Step()) {
      std::string name = ColumnText(q.Get(), 0);
      if (sqlite3_strnicmp(name.c_str(), "SYS.", 4) != 0) objects_->push_back(std::move(name));
    }
  }
  return *objects_;
}

std::optional<std::string> Catalog::ResolveTable(const std::vector<std::string>& name) {
  if (name.empty() || name.size() > 2) return std::nullopt;
  std::vector<std::string> objects = ObjectNames();
  // Compares without regard to case but returns the stored spelling, which later lookups use as
  // their key.
  auto exists = [&](const std::string& full) {
    for (const std::string& o : objects)
      if (sqlite3_stricmp(o.c_str(), full.c_str()) == 0) return std::optional<std::string>(o);
    return std::optional<std::string>();
  };
  if (name.size() == 2) return exists(name[0] + "." + name[1]);
  if (auto own = exists(defaultSchema_ + "." + name[0])) return own;
  std::optional<std::string> found;
  std::string suffix = "." + name[0];
  for (const std::string& o : objects) {
    // The first dot must be where the suffix starts: for T, the name B.T matches but X.Y.T does
    // not.
    if (o.size() > suffix.size() && sqlite3_stricmp(o.c_str() + o.size() - suffix.size(), suffix.c_str()) == 0 &&
        o.find('.') == o.size() - suffix.size()) {
      // A second schema with the same name makes it ambiguous: with B.T and C.T and neither in the
      // default schema, T resolves to nothing.
      if (found) return std::nullopt;
      found = o;
    }
  }
  return found;
}

const TableInfo& Catalog::Table(const std::string& fullName) {
  auto it = tables_.find(fullName);
  if (it != tables_.end()) return it->second;
  TableInfo info{fullName, {}};
  Query q(db_, "SELECT name, type FROM pragma_table_info(" + QuoteName(fullName) + ")");
  while (q.Step())
    info.columns.push_back(Column{ColumnText(q.Get(), 0), ParseColumnType(ColumnText(q.Get(), 1))});
  // Adding entries to a std::map moves none of the others, so references handed out earlier stay
  // valid.
  return tables_.emplace(fullName, std::move(info)).first->second;
}

std::optional<std::string> Catalog::ResolveSequence(const std::vector<std::string>& name) {
  if (name.empty() || name.size() > 2) return std::nullopt;
  std::string full = name.size() == 2 ? name[0] + "." + name[1] : defaultSchema_ + "." + name[0];
  if (SequenceExists(full)) return full;
  return std::nullopt;
}

bool Catalog::SequenceExists(const std::string& fullName) {
  Query q(db_, "SELECT 1 FROM " + std::string(kSequencesTable) + " WHERE NAME = ?1");
  // SQLITE_TRANSIENT has SQLite take its own copy of the text.
  sqlite3_bind_text(q.Get(), 1, fullName.c_str(), -1, SQLITE_TRANSIENT);
  return q.Step();
}

}  // namespace duvka::sql
