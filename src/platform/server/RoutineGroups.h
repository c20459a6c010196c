#pragma once
// The groups of native routines, one file each, and what they share.
#include <span>
#include <string_view>

#include "platform/sql/Connection.h"
#include "platform/sql/Routines.h"

namespace duvka::server {

void RegisterRightsRoutines(sql::RoutineRegistry& routines);
void RegisterErrorRoutines(sql::RoutineRegistry& routines);
void RegisterLookupRoutines(sql::RoutineRegistry& routines);
void RegisterBalanceRoutines(sql::RoutineRegistry& routines);
void RegisterPurchaseRoutines(sql::RoutineRegistry& routines);

// Refuses a call with another number of arguments, as the server does
// (ORA-06553: PLS-306: wrong number or types of arguments in call to 'NAME').
void ExpectArguments(std::string_view routine, std::span<const sql::Value> args, std::size_t count);

}  // namespace duvka::server
