// Every query the library and its screens send, as they send it, prepares
// against the server's schema: the tables, views, columns, sequences and
// functions it names all exist.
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

TEST(SchemaQueries, EveryLibraryQueryPreparesAgainstTheSchema) {
  const std::vector<std::string>& queries = test::LibraryQueries();
  ASSERT_GT(queries.size(), 100u);
  sql::Database db;
  server::RegisterServerRoutines(db);
  sql::Connection conn(db);
  server::InstallSchema(conn);
  std::vector<std::string> failures;
  for (const std::string& query : queries) {
    try {
      conn.Prepare(query);
    } catch (const sql::OracleError& e) {
      failures.push_back(std::string(e.what()) + "\n" + query);
    }
  }
  std::ostringstream report;
  for (const std::string& failure : failures) report << failure << "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << queries.size() << " queries fail:\n" << report.str();
}

}  // namespace
}  // namespace duvka
