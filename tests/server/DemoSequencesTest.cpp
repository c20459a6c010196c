// The demo plant's sequences start above every key its data holds: a new
// order, item, container, invoice... numbered by a sequence never meets a
// row of the demo ("Registro já cadastrado." on every copy of a container).
#include <gtest/gtest.h>

#include "platform/server/DemoSequences.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "support/DemoDatabase.h"
#include "support/TempDir.h"

namespace duvka {
namespace {

TEST(DemoSequences, EverySequenceStartsAboveTheKeysItsColumnHolds) {
  test::TempDir dir;
  sql::Database db(test::CopyDemoDatabase(dir / "demo.db"));
  sql::Connection conn(db);
  const std::vector<server::NumberedColumn> numbered = server::SequenceColumns(conn);
  EXPECT_EQ(static_cast<std::int64_t>(numbered.size()), 35);
  int aboveDemoRows = 0;
  for (const server::NumberedColumn& each : numbered) {
    SCOPED_TRACE(each.sequence + " numbers " + each.table + "." + each.column);
    const sql::Value largest = conn.QueryValue("SELECT MAX(" + each.column + ") FROM " + each.table);
    const std::int64_t next = conn.QueryValue("SELECT " + each.sequence + ".NEXTVAL FROM DUAL").AsInteger();
    if (largest.IsNull()) continue;
    EXPECT_GT(next, largest.AsInteger());
    aboveDemoRows += next > 1000;
  }
  EXPECT_GE(aboveDemoRows, 16);  // the tables whose demo rows passed the sequences' start
}

}  // namespace
}  // namespace duvka
