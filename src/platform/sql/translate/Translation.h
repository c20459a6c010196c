#pragma once
// What a statement text turns into, once, at prepare time: the SQLite text
// to run with its binds, the result columns, or the steps of a DDL
// statement, a SET ROLE or a block.
#include <memory>
#include <string>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/Statement.h"

namespace duvka::sql {

namespace plsql {
struct Block;
}

// The translated text of one statement for SQLite, with its binds numbered
// ?1..?n in the order of `binds`.
struct SqliteText {
  std::string sql;
  std::vector<std::string> binds;
};

struct Translation {
  StatementKind kind = StatementKind::Query;
  SqliteText text;              // Query, Dml
  std::vector<Column> columns;  // Query
  std::vector<std::string> ddl; // Ddl: SQLite statements run in order, in one transaction
  std::shared_ptr<const plsql::Block> block;
  // The caller's binds, each distinct name once in order of first appearance
  // in the statement text: what positional binding counts.
  std::vector<std::string> params;
  std::string transactionVerb;          // Transaction: "COMMIT" or "ROLLBACK"
  // Query: the conditions its binds decide alone (ConditionsOfBindsAlone),
  // as SQLite text over `text`'s binds. When there are any, what runs is
  // the translation with their truths put in (TranslateDecided).
  std::vector<std::string> decidedByBinds;
  bool cacheable = true;
};

// Whether SQLite text takes a sequence's next value (NEXTVAL): it writes as it runs.
inline bool TakesSequenceValues(const std::string& sqlite) { return sqlite.find("ora_nextval(") != std::string::npos; }

}  // namespace duvka::sql
