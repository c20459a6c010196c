// Every statement the library and its screens send, as they send it,
// prepares against the server's schema: the tables, views, columns,
// sequences and functions it names all exist.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "QueryList.h"
#include "platform/server/ServerInstall.h"
#include "platform/server/ServerRoutines.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"

namespace duvka {
namespace {

// The statements that do not prepare, each with its error.
std::string Unprepared(const std::vector<std::string>& statements) {
  sql::Database db;
  server::RegisterServerRoutines(db);
  sql::Connection conn(db);
  server::InstallSchema(conn);
  std::ostringstream failures;
  for (const std::string& statement : statements) {
    try {
      conn.Prepare(statement);
    } catch (const sql::OracleError& e) {
      failures << e.what() << "\n" << statement << "\n";
    }
  }
  return failures.str();
}

TEST(SchemaQueries, EveryLibraryQueryPreparesAgainstTheSchema) {
  ASSERT_GT(test::LibraryQueries().size(), 100u);
  EXPECT_EQ(Unprepared(test::LibraryQueries()), "");
}

TEST(SchemaQueries, EveryLibraryWritePreparesAgainstTheSchema) {
  ASSERT_GT(test::LibraryWrites().size(), 20u);
  EXPECT_EQ(Unprepared(test::LibraryWrites()), "");
}

TEST(SchemaQueries, EveryLibraryBlockPreparesAgainstTheSchema) {
  ASSERT_GT(test::LibraryBlocks().size(), 10u);
  EXPECT_EQ(Unprepared(test::LibraryBlocks()), "");
}

}  // namespace
}  // namespace duvka
