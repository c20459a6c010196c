#pragma once
// The embedded server's databases the library logs in to by itself, by
// server name (the database's file), each opened once with the server's
// routines registered and kept for the life of the process.
#include <string>

#include "platform/sql/Database.h"

namespace duvka::data {

// ORA-12154 when the name is empty or names no database.
sql::Database& ServerDatabase(const std::string& serverName);

}  // namespace duvka::data
