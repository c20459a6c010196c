#pragma once
// Registers on a connection's SQLite handle the SQL functions the
// translated statements call (ora_*), each with Oracle's semantics.
struct sqlite3;

namespace duvka::sql {

class Connection;

void RegisterTextFunctions(sqlite3* db);
void RegisterNumberFunctions(sqlite3* db, Connection& conn);
void RegisterDateFunctions(sqlite3* db, Connection& conn);
void RegisterSessionFunctions(sqlite3* db, Connection& conn);
void RegisterStoreFunctions(sqlite3* db, Connection& conn);

inline void RegisterOracleFunctions(sqlite3* db, Connection& conn) {
  RegisterTextFunctions(db);
  RegisterNumberFunctions(db, conn);
  RegisterDateFunctions(db, conn);
  RegisterSessionFunctions(db, conn);
  RegisterStoreFunctions(db, conn);
}

}  // namespace duvka::sql
