/*
 * Holds the argument check and row joining that the routine groups share, and registers all the
 * groups with a database. Registration only fills the database's routine registry; no query runs
 * until a routine is called.
 */
#include "platform/server/ServerRoutines.h"

#include <string>

#include "platform/server/RoutineGroups.h"
#include "platform/sql/OracleError.h"

namespace duvka::server {

void ExpectArguments(std::string_view routine, std::span<const sql::Value> args, std::size_t count) {
  if (args.size() != count) {
    throw sql::OracleError(6553, "PLS-306: wrong number or types of arguments in call to '" + std::string(routine) + "'");
  }
}

std::string JoinRows(sql::Connection& conn, std::string_view select, const sql::Binds& binds,
                     std::string_view separator, std::string_view ifNull) {
  std::string joined;
  bool first = true;
  // `first` is cleared after each row rather than judged by `joined` being empty, so an empty
  // first value still gets its separator. Rows 30, null, 90 with "/" and "0" give "30/0/90".
  for (sql::Cursor rows = conn.Query(select, binds); rows.Next(); first = false) {
    if (!first) joined += separator;
    joined += rows[0].IsNull() ? std::string(ifNull) : rows[0].AsText();
  }
  return joined;
}

void RegisterServerRoutines(sql::Database& db) {
  RegisterRightsRoutines(db.Routines());
  RegisterErrorRoutines(db.Routines());
  RegisterLookupRoutines(db.Routines());
  RegisterBalanceRoutines(db.Routines());
  RegisterPurchaseRoutines(db.Routines());
  RegisterOrderRoutines(db.Routines());
}

}  // namespace duvka::server
