#pragma once
// A copy of the demo database (support/DemoDatabase.h) made once for the
// whole suite, with a fixed server clock, and connections on it as one of the
// demo users.
#include <memory>
#include <string>

#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "support/DemoDatabase.h"
#include "support/TempDir.h"

namespace duvka::test {

class DemoServer {
 public:
  // Copied on first use; lives until the suite ends.
  static DemoServer& Instance();

  sql::Database& Db() { return *db_; }
  // A connection of `user` with the national-language settings and company
  // set as the library's after-connect step does.
  std::unique_ptr<sql::Connection> Connect(const std::string& user = "DUVKA", int company = 1);
  const std::filesystem::path& File() const { return file_; }

 private:
  DemoServer();
  TempDir dir_;
  std::filesystem::path file_;
  std::unique_ptr<sql::Database> db_;
};

// 3 March 2026, 15:45, the demo plant's "today".
double DemoNow();

}  // namespace duvka::test
