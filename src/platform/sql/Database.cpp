/*
 * Creates and prepares the SQLite file behind the server, then tracks who uses it within the
 * process. Both constructors go through Prepare, which leaves the file in WAL mode with the
 * bookkeeping tables present and keeps no handle open. Shared finds databases already open through
 * a process-wide list of weak references, which does not keep them alive. Connections enlist
 * themselves, so that a thread about to wait for the write lock can learn whether another of its
 * own connections holds it.
 */
#include "platform/sql/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/sql/Catalog.h"
#include "platform/sql/Connection.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/translate/Translator.h"

namespace duvka::sql {
namespace {

std::filesystem::path PrivateFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "duvka-server-XXXXXX").string();
  // mkstemp rewrites the X's in place, so the pattern ends up as the file's real name. The file
  // then exists, and the exclusive create in Prepare leaves it alone.
  int fd = mkstemp(pattern.data());
  if (fd < 0) throw OracleError(1034, "ORACLE not available: cannot create the private database");
  close(fd);
  return pattern;
}

// A new database file (and its journal files, made like it) is readable by
// its owner only. An existing file is never opened here: closing any
// descriptor of it would drop the locks this process's connections hold on
// it, and another process would then take itself for the file's last user.
void CreateWhenMissing(const std::filesystem::path& file) {
  // O_EXCL makes the call fail with EEXIST instead of opening a file that is already there, an
  // outcome accepted below.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    close(fd);
    return;
  }
  if (errno != EEXIST) throw OracleError(1034, "ORACLE not available: cannot open " + file.filename().string());
}

// The server's own tables; WAL lets readers and a writer work side by side.
void Prepare(const std::filesystem::path& file, bool temporary) {
  CreateWhenMissing(file);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw OracleError(1034, "ORACLE not available");
  }
  try {
    // Set first because the statements that follow may need locks another process holds.
    sqlite3_busy_timeout(db, kLockWaitMilliseconds);
    ExecuteSqlite(db, "PRAGMA journal_mode=WAL");
    if (temporary) ExecuteSqlite(db, "PRAGMA synchronous=OFF");
    // Prepare runs at each opening of the file, so IF NOT EXISTS keeps the rows stored earlier.
    ExecuteSqlite(db, "CREATE TABLE IF NOT EXISTS " + std::string(kSequencesTable) +
                          " (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL, INCREMENT INTEGER NOT NULL)");
    ExecuteSqlite(db, "CREATE TABLE IF NOT EXISTS " + std::string(kRolesTable) + " (NAME TEXT PRIMARY KEY, SALT BLOB, HASH BLOB)");
    ExecuteSqlite(db, "CREATE TABLE IF NOT EXISTS " + std::string(kUsersTable) + " (NAME TEXT PRIMARY KEY, SALT BLOB, HASH BLOB)");
    ExecuteSqlite(db, "CREATE TABLE IF NOT EXISTS " + std::string(kTemporaryTablesTable) + " (NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL)");
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

}  // namespace

Database::Database() : file_(PrivateFile()), temporary_(true), translations_(std::make_unique<TranslationCache>()) {
  Prepare(file_, true);
}

Database::Database(const std::filesystem::path& file) : file_(file), translations_(std::make_unique<TranslationCache>()) {
  Prepare(file_, false);
}

std::shared_ptr<Database> Database::Shared(const std::filesystem::path& file) {
  static std::mutex guard;
  static std::vector<std::weak_ptr<Database>> open;
  // Held through construction, so two threads asking here for the same new file cannot both make a
  // Database for it.
  const std::lock_guard lock(guard);
  std::erase_if(open, [](const std::weak_ptr<Database>& db) { return db.expired(); });
  for (const std::weak_ptr<Database>& known : open) {
    std::shared_ptr<Database> db = known.lock();
    std::error_code unreadable;
    if (std::filesystem::equivalent(db->File(), file, unreadable)) return db;
  }
  auto db = std::make_shared<Database>(file);
  open.push_back(db);
  return db;
}

Database::~Database() {
  if (!temporary_) return;
  std::error_code ignored;
  // With an error_code, remove does not throw for a file it cannot delete, and the loop goes on to
  // the next.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file_.string() + suffix, ignored);
}

void Database::Opened(Connection& conn) {
  const std::lock_guard lock(connectionsGuard_);
  connections_.push_back(&conn);
}

void Database::Closed(Connection& conn) {
  const std::lock_guard lock(connectionsGuard_);
  std::erase(connections_, &conn);
}

bool Database::WriterOnThisThread(const Connection& asking) const {
  const std::lock_guard lock(connectionsGuard_);
  return std::any_of(connections_.begin(), connections_.end(),
                     [&](const Connection* conn) { return conn != &asking && conn->HoldsWriteLockOnThisThread(); });
}

double Database::Now() const {
  if (clock_) return clock_();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 1 May 2024 is held as 124 and 4, and passed on as
  // 2024 and 5.
  return DateFromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace duvka::sql
