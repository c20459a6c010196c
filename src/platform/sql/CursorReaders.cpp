/*
 * Opens SQLite handles set up for a session and pools them, closing the pooled ones when the pool
 * is destroyed.
 */
#include "platform/sql/CursorReaders.h"

#include <sqlite3.h>

#include "platform/sql/Connection.h"
#include "platform/sql/LockWait.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/functions/Functions.h"

namespace duvka::sql {

sqlite3* OpenSessionHandle(const std::filesystem::path& file, Connection& session) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(handle);
    throw OracleError(1034, "ORACLE not available");
  }
  try {
    WaitForLocks(handle);
    ExecuteSqlite(handle, "PRAGMA foreign_keys=ON");
    ExecuteSqlite(handle, "PRAGMA case_sensitive_like=ON");
    ExecuteSqlite(handle, "PRAGMA synchronous=NORMAL");
  } catch (...) {
    sqlite3_close(handle);
    throw;
  }
  RegisterOracleFunctions(handle, session);
  return handle;
}

CursorReaders::~CursorReaders() {
  // Unlike sqlite3_close, this accepts a handle with unfinalized statements and puts off its
  // release until they are finalized.
  for (sqlite3* handle : handles_) sqlite3_close_v2(handle);
}

// A handle counts as free once it has no prepared statements left; one that is merely reset still
// keeps it taken.
sqlite3* CursorReaders::Free() {
  for (sqlite3* handle : handles_)
    if (!sqlite3_next_stmt(handle, nullptr)) return handle;
  handles_.push_back(open_());
  return handles_.back();
}

}  // namespace duvka::sql
