/*
 * Opens an existing database file for one session, applies the session's settings and registers
 * its SQL functions. The caller owns the returned handle.
 */
#include "platform/sql/SessionHandle.h"

#include <sqlite3.h>

#include <string>

#include "platform/sql/Connection.h"
#include "platform/sql/LockWait.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/functions/Functions.h"

namespace duvka::sql {

sqlite3* OpenSessionHandle(const std::filesystem::path& file, Connection& session) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually yields a handle even when opening fails, and it must still be closed.
    sqlite3_close(handle);
    throw OracleError(1034, "ORACLE not available");
  }
  try {
    WaitForLocks(handle);
    // SQLite holds these settings per connection, with foreign keys normally off, so each new
    // handle sets them again.
    ExecuteSqlite(handle, "PRAGMA foreign_keys=ON");
    ExecuteSqlite(handle, "PRAGMA case_sensitive_like=ON");
    ExecuteSqlite(handle, "PRAGMA synchronous=NORMAL");
    ExecuteSqlite(handle, "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages));
    ExecuteSqlite(handle, "PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimit));
  } catch (...) {
    sqlite3_close(handle);
    throw;
  }
  RegisterOracleFunctions(handle, session);
  return handle;
}

}  // namespace duvka::sql
