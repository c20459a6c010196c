#pragma once
// The embedded server: one SQLite database (a file, or private memory for
// tests) holding every schema (DUVKA, DUVKA_VEN, DUVKA_FIS, ...). Tables are
// named "SCHEMA.TABLE" inside it; statements name them as Oracle does.
//
//   Database db;                         // private, gone when db goes
//   std::shared_ptr<Database> db = Database::Shared("/var/lib/duvka/server.db");
//   db.Routines().Register("DUVKA.PKG_DUVKA.GET_EMPRESA", ...);
//   db.SetClock([] { return DateFromParts(2024, 5, 1, 10, 30); });   // SYSDATE
//   Connection conn(db);                 // see Connection.h
//
// One Database per file in a process, shared by every connection to that
// file (Shared finds the one already open): the connections of one process
// take turns at writing through it. The database outlives its connections. It keeps the translation of each
// statement text (prepared once, shared by every connection).
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sql/Routines.h"

namespace duvka::sql {

class Connection;
class TranslationCache;

class Database {
 public:
  // A private database that lives as long as this object.
  Database();
  // The database in `file`, created when missing. Within a process, open a
  // file through Shared; a Database of its own stands for another process.
  explicit Database(const std::filesystem::path& file);
  // The Database of this process for `file` (the same file by device and
  // inode, whatever the path), made when none is open.
  static std::shared_ptr<Database> Shared(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  RoutineRegistry& Routines() { return routines_; }
  const RoutineRegistry& Routines() const { return routines_; }

  // The server clock behind SYSDATE, as a day count since 1899-12-30.
  // Without a clock of its own the server reads the machine's local time.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  double Now() const;

  const std::filesystem::path& File() const { return file_; }
  // Changes when a global temporary table is created, so each connection
  // creates its own copy before its next statement.
  std::uint64_t TemporaryTablesVersion() const { return temporaryTablesVersion_; }
  void TemporaryTablesChanged() { ++temporaryTablesVersion_; }
  TranslationCache& Translations() { return *translations_; }

  // Each connection tells its database when it opens and closes.
  void Opened(Connection& conn);
  void Closed(Connection& conn);
  // Whether another connection of the calling thread holds the write lock:
  // `asking` would wait for it in vain, as that thread cannot end its
  // transaction while it waits.
  bool WriterOnThisThread(const Connection& asking) const;

 private:
  std::filesystem::path file_;
  bool temporary_ = false;
  RoutineRegistry routines_;
  std::function<double()> clock_;
  std::uint64_t temporaryTablesVersion_ = 1;
  std::unique_ptr<TranslationCache> translations_;
  mutable std::mutex connectionsGuard_;
  std::vector<Connection*> connections_;
};

}  // namespace duvka::sql
