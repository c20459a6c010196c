#pragma once
// The groups of native routines, one file each, and what they share.
#include <span>
#include <string>
#include <string_view>

#include "platform/sql/Connection.h"
#include "platform/sql/Routines.h"

namespace duvka::server {

void RegisterRightsRoutines(sql::RoutineRegistry& routines);
void RegisterErrorRoutines(sql::RoutineRegistry& routines);
void RegisterLookupRoutines(sql::RoutineRegistry& routines);
void RegisterBalanceRoutines(sql::RoutineRegistry& routines);
void RegisterPurchaseRoutines(sql::RoutineRegistry& routines);
void RegisterOrderRoutines(sql::RoutineRegistry& routines);

// Refuses a call with another number of arguments, as the server does
// (ORA-06553: PLS-306: wrong number or types of arguments in call to 'NAME').
void ExpectArguments(std::string_view routine, std::span<const sql::Value> args, std::size_t count);

// The first column of every row of the query, as text, joined by `separator`
// (a null column reads as `ifNull`); empty when there is no row.
std::string JoinRows(sql::Connection& conn, std::string_view select, const sql::Binds& binds,
                     std::string_view separator, std::string_view ifNull = "");

}  // namespace duvka::server
