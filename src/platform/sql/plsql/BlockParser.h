#pragma once
// Reads and compiles an anonymous block: DECLARE with typed variables,
// BEGIN ... EXCEPTION WHEN ... END, nested blocks, :=, IF/ELSIF/ELSE,
// cursor FOR loops over a query, DML, SELECT ... INTO, calls of server
// routines with or without parentheses, COMMIT, ROLLBACK, NULL,
// RAISE_APPLICATION_ERROR and RAISE. Expressions and conditions are
// translated by the SQL translator; a construct outside this subset fails
// here with its name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/Catalog.h"
#include "platform/sql/Routines.h"
#include "platform/sql/plsql/Block.h"
#include "platform/sql/translate/Tokenizer.h"

namespace duvka::sql::plsql {

// `binds` receives the caller's bind names the block uses.
std::shared_ptr<const Block> ParseBlock(std::string_view text, const std::vector<Token>& tokens, Catalog& catalog,
                                        const RoutineRegistry& routines, std::vector<std::string>& binds);

}  // namespace duvka::sql::plsql
