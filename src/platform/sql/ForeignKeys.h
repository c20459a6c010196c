#pragma once
// A statement that a foreign key stops, in Oracle's words and naming the
// constraint as Oracle does:
//
//   ORA-02291: integrity constraint (DUVKA_VEN.FK_CONTAINER_INVOICE) violated - parent key not found
//   ORA-02292: integrity constraint (DUVKA_VEN.FK_CONTAINER_INVOICE) violated - child record found
//
// SQLite says only that some key failed; the constraint's name is found by
// running the statement once more, with the keys checked at the end, inside
// a savepoint that is then rolled back, and asking which rows it left
// pointing at nothing. Names come from the bookkeeping table that the DDL
// translator fills.
#include <sqlite3.h>

namespace duvka::sql {

// `st` has just failed with SQLITE_CONSTRAINT_FOREIGNKEY on `db`; it is
// left reset with its bindings.
[[noreturn]] void RaiseForeignKeyError(sqlite3* db, sqlite3_stmt* st);

}  // namespace duvka::sql
