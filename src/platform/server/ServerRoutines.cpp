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

void RegisterServerRoutines(sql::Database& db) {
  RegisterRightsRoutines(db.Routines());
  RegisterErrorRoutines(db.Routines());
  RegisterLookupRoutines(db.Routines());
  RegisterBalanceRoutines(db.Routines());
  RegisterPurchaseRoutines(db.Routines());
}

}  // namespace duvka::server
