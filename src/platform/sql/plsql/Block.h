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
  ColumnKind kind = ColumnKind::Unknown;  // of the expression, as the translator sees it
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
  enum class Kind {
    Null, Assign, If, ForLoop, NumericFor, Loop, Sql, SelectInto, Call, Commit, Rollback, RaiseError, Raise, Reraise, Block, Exit
  };
  Kind kind = Kind::Null;
  int slot = -1;                       // Assign: target; NumericFor: the counter
  int code = 0;                        // Raise: the predefined exception's ORA code
  std::string text;                    // Raise: its message
  bool reverse = false;                // NumericFor: counts down
  // Assign: value; If: conditions; Call/RaiseError: arguments; NumericFor:
  // low and high bounds; Loop: the WHILE condition when there is one.
  std::vector<Computed> values;
  std::vector<Body> branches;          // If: one per condition, then ELSE when present
  SqliteText sql;                      // ForLoop: the query; Sql; SelectInto
  std::vector<int> slots;              // ForLoop: the record's columns; SelectInto: targets
  Body body;                           // ForLoop, NumericFor, Loop, Block
  std::string routine;                 // Call: full name
  std::vector<Declaration> declarations;  // Block
  std::vector<Handler> handlers;          // Block
};

struct Block {
  Statement root;  // Kind::Block
  int slotCount = 0;
  // The declared type of each slot; Unknown for loop records and the
  // interpreter's own slots. Assignments convert to it and must fit it.
  std::vector<ColumnType> slotTypes;
  // Slots the interpreter keeps up to date.
  int rowCountSlot = -1, foundSlot = -1, notFoundSlot = -1, sqlCodeSlot = -1, sqlErrmSlot = -1;
};

}  // namespace duvka::sql::plsql
