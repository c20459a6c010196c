// A query a screen opened and left part-read (a parameter, a lookup, a list
// no grid shows) holds no read of the database once the event loop waits:
// the session's next statement sees what other users committed meanwhile,
// another session's checkpoint empties the -wal file, and the query read on
// gives its remaining rows as they are stored then.
#include <sqlite3.h>

#include <QEventLoop>
#include <QTimer>
#include <filesystem>

#include "ui/UiTest.h"
#include "platform/dataset/Query.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"

namespace duvka::ui::test {
namespace {

using sql::Value;

// Runs the event loop until it has waited once.
void WaitForTheUser() {
  QEventLoop loop;
  QTimer::singleShot(10, &loop, &QEventLoop::quit);
  loop.exec();
}

class IdleReadsTest : public UiTest {
 protected:
  IdleReadsTest() {
    conn.Execute("CREATE TABLE DUVKA.PARAMETRO (ID NUMBER(10) PRIMARY KEY, VALOR VARCHAR2(20))");
    for (int id = 1; id <= 3; ++id)
      conn.Execute("INSERT INTO DUVKA.PARAMETRO (ID, VALOR) VALUES (:ID, 'lido')", {{"ID", Value::Integer(id)}});
    left.SQL.SetText("SELECT ID, VALOR FROM DUVKA.PARAMETRO ORDER BY ID");
    left.Open();  // its first row read, the rest not
  }

  sql::Database db;
  sql::Connection conn{db};
  sql::Connection other{db};
  dataset::Query left{&conn, "Q_Parametro"};
};

TEST_F(IdleReadsTest, AQueryLeftOpenKeepsNoOldStateOnceTheLoopWaits) {
  WaitForTheUser();
  other.Execute("INSERT INTO DUVKA.PARAMETRO (ID, VALOR) VALUES (4, 'outro')");
  other.Execute("UPDATE DUVKA.PARAMETRO SET VALOR = 'alterado' WHERE ID = 3");

  EXPECT_EQ(conn.QueryValue("SELECT COUNT(*) FROM DUVKA.PARAMETRO").AsInteger(), 4);
  int walFrames = -1;
  int copied = -1;
  sqlite3_busy_timeout(other.Handle(), 0);
  EXPECT_EQ(sqlite3_wal_checkpoint_v2(other.Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &walFrames, &copied),
            SQLITE_OK);
  EXPECT_EQ(std::filesystem::file_size(db.File().string() + "-wal"), 0u);

  left.Last();
  EXPECT_EQ(left.RecordCount(), 4);
  EXPECT_EQ(left.FieldByName("VALOR").AsString(), "outro");
  left.Prior();
  EXPECT_EQ(left.FieldByName("VALOR").AsString(), "alterado");
}

// Inside a transaction the session's reads stay as they are: what it read
// and what it wrote belong together until it commits.
TEST_F(IdleReadsTest, ATransactionKeepsItsReadsWhileTheLoopWaits) {
  conn.StartTransaction();
  conn.Execute("UPDATE DUVKA.PARAMETRO SET VALOR = 'meu' WHERE ID = 1");
  WaitForTheUser();
  EXPECT_EQ(conn.QueryValue("SELECT VALOR FROM DUVKA.PARAMETRO WHERE ID = 1").AsText(), "meu");
  conn.Rollback();
  EXPECT_EQ(conn.QueryValue("SELECT VALOR FROM DUVKA.PARAMETRO WHERE ID = 1").AsText(), "lido");
}

}  // namespace
}  // namespace duvka::ui::test
