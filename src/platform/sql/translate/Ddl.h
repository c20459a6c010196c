#pragma once
// Oracle DDL as SQLite statements: CREATE [GLOBAL TEMPORARY] TABLE with
// NUMBER(p,s)/VARCHAR2(n)/CHAR(n)/DATE/BLOB/CLOB columns and constraints,
// CREATE [OR REPLACE] VIEW, CREATE [UNIQUE] INDEX, CREATE SEQUENCE, ALTER
// TABLE ... ADD, DROP, TRUNCATE; COMMENT and GRANT are accepted and do nothing.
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
