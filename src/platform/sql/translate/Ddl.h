#pragma once
// Oracle DDL as SQLite statements: CREATE [GLOBAL TEMPORARY] TABLE with
// NUMBER(p,s)/VARCHAR2(n)/CHAR(n)/DATE/BLOB/CLOB columns and constraints,
// CREATE [OR REPLACE] VIEW, CREATE [UNIQUE] INDEX, CREATE SEQUENCE, ALTER
// TABLE ... ADD, DROP, TRUNCATE; COMMENT and GRANT are accepted and do nothing.
// Foreign keys (a column's [CONSTRAINT name] REFERENCES, a table's
// [CONSTRAINT name] FOREIGN KEY (...) REFERENCES ...) become SQLite's, and
// their names (SYS_Cnnnnnnn when none is given) are kept in the bookkeeping
// table that the server's errors name them from.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/Catalog.h"
#include "platform/sql/Routines.h"
#include "platform/sql/translate/Tokenizer.h"

namespace duvka::sql {

struct DdlPlan {
  std::vector<std::string> statements;  // run in order, in one transaction
  bool temporaryTable = false;          // connections must create it again
};

DdlPlan TranslateDdl(std::string_view text, const std::vector<Token>& tokens, Catalog& catalog,
                     const RoutineRegistry& routines);

}  // namespace duvka::sql
