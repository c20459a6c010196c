#pragma once
// The embedded server's databases the library logs in to by itself, by
// server name (the database's file): one per file in the process, with the
// server's routines registered, kept for the life of the process. The host's
// session's database counts: the host builds it in its own binary, so the
// library finds it through the session the host hands over (Database1).
#include <string>

#include "platform/sql/Database.h"

namespace duvka::data {

// ORA-12154 when the name is empty or names no database.
sql::Database& ServerDatabase(const std::string& serverName);

}  // namespace duvka::data
