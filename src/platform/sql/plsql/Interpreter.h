#pragma once
// Runs a compiled block on a connection. The block is one statement: when it
// fails, the work it did since its start (or since its last COMMIT) is
// undone; what it committed stays. A cursor FOR loop reads its rows before
// its body runs.
#include <string>
#include <vector>

#include "platform/sql/Connection.h"
#include "platform/sql/plsql/Block.h"

namespace duvka::sql::plsql {

// `binds` holds the caller's values by name (upper case, without colon).
void RunBlock(const Block& block, Connection& conn, const Binds& binds);

}  // namespace duvka::sql::plsql
