#pragma once
// An anonymous PL/SQL block, compiled: every expression, condition and
// statement inside it is already translated SQLite text whose binds are
// either the caller's (":NAME") or slots of the block's variables ("%n").
#include <memory>
#include <string>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/translate/Translation.h"

namespace duvka::sql::plsql {

struct Statement;
using Body = std::vector<std::unique_ptr<Statement>>;

// A value computed by the SQL engine: "SELECT <expression>".
struct Computed {
  SqliteText text;
};

struct Handler {
  std::vector<int> codes;  // ORA codes caught; empty for OTHERS
  Body body;
};

struct Declaration {
  int slot;
  ColumnKind kind;
  std::unique_ptr<Computed> initial;  // null: starts NULL
};

struct Statement {
  enum class Kind { Null, Assign, If, ForLoop, Sql, SelectInto, Call, Commit, Rollback, RaiseError, Reraise, Block, Exit };
  Kind kind = Kind::Null;
  int slot = -1;                       // Assign: target
  std::vector<Computed> values;        // Assign: value; If: conditions; Call/RaiseError: arguments
  std::vector<Body> branches;          // If: one per condition, then ELSE when present
  SqliteText sql;                      // ForLoop: the query; Sql; SelectInto
  std::vector<int> slots;              // ForLoop: the record's columns; SelectInto: targets
  Body body;                           // ForLoop, Block
  std::string routine;                 // Call: full name
  std::vector<Declaration> declarations;  // Block
  std::vector<Handler> handlers;          // Block
};

struct Block {
  Statement root;  // Kind::Block
  int slotCount = 0;
  // Slots the interpreter keeps up to date.
  int rowCountSlot = -1, foundSlot = -1, notFoundSlot = -1, sqlCodeSlot = -1, sqlErrmSlot = -1;
};

}  // namespace duvka::sql::plsql
