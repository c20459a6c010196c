#pragma once
// The embedded server: one SQLite database (a file, or private memory for
// tests) holding every schema (DUVKA, DUVKA_VEN, DUVKA_FIS, ...). Tables are
// named "SCHEMA.TABLE" inside it; statements name them as Oracle does.
//
//   Database db;                         // private, gone when db goes
//   Database db("/var/lib/duvka/server.db");
//   db.Routines().Register("DUVKA.PKG_DUVKA.GET_EMPRESA", ...);
//   db.SetClock([] { return DateFromParts(2024, 5, 1, 10, 30); });   // SYSDATE
//   Connection conn(db);                 // see Connection.h
//
// The database outlives its connections. It keeps the translation of each
// statement text (prepared once, shared by every connection).
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sql/Routines.h"

namespace duvka::sql {

class TranslationCache;

class Database {
 public:
  // A private database that lives as long as this object.
  Database();
  // The database in `file`, created when missing.
  explicit Database(const std::filesystem::path& file);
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

 private:
  std::filesystem::path file_;
  bool temporary_ = false;
  RoutineRegistry routines_;
  std::function<double()> clock_;
  std::uint64_t temporaryTablesVersion_ = 1;
  std::unique_ptr<TranslationCache> translations_;
};

}  // namespace duvka::sql
