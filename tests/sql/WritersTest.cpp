// Writers on one database file, in two threads as two processes would be:
// each waits for the other's write, a block that reads and then writes sees
// what it read still true, and so does a transaction once it has written;
// nothing is lost and nothing fails. A block that only reads or changes the
// session waits for no writer. The server's own tables are out of reach of
// ordinary SQL.
#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <thread>

#include "ServerFixture.h"
#include "support/TempDir.h"

namespace duvka::sql::test {
namespace {

class WritersTest : public ::testing::Test {
 protected:
  WritersTest() {
    Database db(file);
    Connection(db).Execute("CREATE TABLE DUVKA.CONTADOR (ID NUMBER(10) PRIMARY KEY, ORIGEM VARCHAR2(10))");
  }
  duvka::test::TempDir folder;
  std::filesystem::path file = folder / "server.db";
};

void Writer(const std::filesystem::path& file, const std::string& origin, std::vector<std::string>& errors) {
  Database db(file);
  Connection conn(db);
  try {
    for (int i = 0; i < 60; ++i) {
      // Reads the last number, then writes the next: only safe when the
      // read and the write are one transaction holding the write lock.
      conn.Execute("DECLARE N NUMBER; BEGIN SELECT NVL(MAX(ID), 0) INTO N FROM DUVKA.CONTADOR; "
                   "INSERT INTO DUVKA.CONTADOR VALUES (N + 1, :ORIGEM); END;",
                   {{"ORIGEM", Value::Text(origin)}});
      // A transaction holds the write lock from its first write on.
      conn.StartTransaction();
      conn.Execute("INSERT INTO DUVKA.CONTADOR SELECT NVL(MAX(ID), 0) + 1, :ORIGEM FROM DUVKA.CONTADOR",
                   {{"ORIGEM", Value::Text(origin)}});
      Value last = conn.QueryValue("SELECT MAX(ID) FROM DUVKA.CONTADOR");
      conn.Execute("INSERT INTO DUVKA.CONTADOR VALUES (:1, :2)", {{"1", Value::Integer(last.AsInteger() + 1)}, {"2", Value::Text(origin)}});
      conn.Commit();
    }
  } catch (const OracleError& e) {
    errors.push_back(e.what());
  }
}

TEST_F(WritersTest, TwoWritersWaitForEachOtherAndLoseNothing) {
  std::vector<std::string> errorsA, errorsB;
  std::thread a(Writer, file, "A", std::ref(errorsA));
  std::thread b(Writer, file, "B", std::ref(errorsB));
  a.join();
  b.join();
  EXPECT_EQ(errorsA, std::vector<std::string>{});
  EXPECT_EQ(errorsB, std::vector<std::string>{});
  Database db(file);
  Connection conn(db);
  EXPECT_EQ(One(conn, "SELECT COUNT(*), MAX(ID), COUNT(DISTINCT ORIGEM) FROM DUVKA.CONTADOR"), "360|360|2");
}

// Each kind of write of a session (row 1000 is written).
const std::pair<const char*, std::function<void(Connection&)>> kSessionWrites[] = {
    {"a statement", [](Connection& conn) { conn.Execute("INSERT INTO DUVKA.CONTADOR VALUES (1000, 'S')"); }},
    {"a block", [](Connection& conn) { conn.Execute("BEGIN INSERT INTO DUVKA.CONTADOR VALUES (1000, 'S'); END;"); }},
    {"a transaction",
     [](Connection& conn) {
       conn.StartTransaction();
       conn.Execute("INSERT INTO DUVKA.CONTADOR VALUES (1000, 'S')");
       conn.Commit();
     }},
    {"a sequence", [](Connection& conn) { conn.QueryValue("SELECT DUVKA.SQ_CONTADOR.NEXTVAL FROM DUAL"); }},
};

// A session whose cursor is still open when another session commits goes on
// writing, as under Oracle, whatever the kind of write; the cursor goes on
// after the rows it gave, each row once, the other session's commit among
// the rows it had not given yet.
TEST_F(WritersTest, AnOpenCursorNeverStopsItsSessionsWrites) {
  Database db(file);
  Connection reader(db);
  Connection other(db);
  reader.Execute("CREATE SEQUENCE DUVKA.SQ_CONTADOR");
  for (const auto& [kind, write] : kSessionWrites) {
    SCOPED_TRACE(kind);
    reader.Execute("DELETE DUVKA.CONTADOR");
    for (int id : {1, 2, 3}) reader.Execute("INSERT INTO DUVKA.CONTADOR VALUES (:1, 'A')", {{"1", Value::Integer(id)}});
    Cursor open = reader.Query("SELECT ID FROM DUVKA.CONTADOR ORDER BY ID");
    ASSERT_TRUE(open.Next());
    std::vector<std::int64_t> read{open[0].AsInteger()};
    other.Execute("INSERT INTO DUVKA.CONTADOR VALUES (10, 'B')");
    EXPECT_NO_THROW(write(reader));
    while (open.Next()) read.push_back(open[0].AsInteger());
    const std::vector<std::int64_t> written = reader.QueryValue("SELECT COUNT(*) FROM DUVKA.CONTADOR WHERE ID = 1000").AsInteger()
                                                  ? std::vector<std::int64_t>{1, 2, 3, 10, 1000}
                                                  : std::vector<std::int64_t>{1, 2, 3, 10};
    EXPECT_EQ(read, written);
  }
}

// A session's write reads none of the rows its open cursor has not given
// yet (each row here reads the clock once), whoever committed since the
// cursor began: the cursor goes on from where it was, with the rows as they
// are when it reads them, while both sessions go on writing.
TEST_F(WritersTest, AnOpenCursorIsNotReadToItsEndByItsSessionsWrites) {
  Database db(file);
  int clockReads = 0;
  db.SetClock([&clockReads] {
    ++clockReads;
    return DateFromParts(2024, 5, 17, 14, 30, 15);
  });
  Connection session(db);
  Connection other(db);
  session.Execute("CREATE SEQUENCE DUVKA.SQ_CONTADOR");
  for (const auto& [kind, write] : kSessionWrites) {
    for (const bool otherCommitsFirst : {false, true}) {
      SCOPED_TRACE(std::string(kind) + (otherCommitsFirst ? ", another session committing first" : ""));
      session.Execute("DELETE DUVKA.CONTADOR");
      session.Execute("INSERT INTO DUVKA.CONTADOR SELECT LEVEL, 'A' FROM DUAL CONNECT BY LEVEL <= 200");
      Cursor open = session.Query("SELECT ID, ORIGEM, SYSDATE FROM DUVKA.CONTADOR ORDER BY ID");
      std::vector<std::int64_t> read;
      for (int row = 0; row < 3 && open.Next(); ++row) read.push_back(open[0].AsInteger());
      if (otherCommitsFirst) other.Execute("INSERT INTO DUVKA.CONTADOR VALUES (500, 'B')");
      clockReads = 0;
      EXPECT_NO_THROW(write(session));
      EXPECT_EQ(clockReads, 0);
      EXPECT_NO_THROW(other.Execute("INSERT INTO DUVKA.CONTADOR VALUES (501, 'B')"));
      EXPECT_NO_THROW(session.Execute("UPDATE DUVKA.CONTADOR SET ORIGEM = 'T' WHERE ID BETWEEN 101 AND 200"));
      bool allAsNow = true;
      while (open.Next()) {
        const std::int64_t id = open[0].AsInteger();
        read.push_back(id);
        if (id <= 200) allAsNow = allAsNow && open[1].AsText() == (id > 100 ? "T" : "A");
      }
      EXPECT_TRUE(allAsNow);
      EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));
      EXPECT_EQ(std::adjacent_find(read.begin(), read.end()), read.end());  // none twice
      EXPECT_EQ(std::count_if(read.begin(), read.end(), [](std::int64_t id) { return id <= 200; }), 200);
    }
  }
}

// A cursor that paused after its 150th row goes on with the rows after it,
// whatever another session changed meanwhile before, at or after it; a last
// row that changed is given again with its changes rather than any row lost.
TEST_F(WritersTest, APausedCursorGoesOnAfterTheLastRowItGave) {
  struct Case {
    const char* change;
    const char* sql;
    std::int64_t firstAfter;
  };
  const Case cases[] = {
      {"nothing", "UPDATE DUVKA.CONTADOR SET ORIGEM = 'A' WHERE ID = 0", 151},
      {"a row before it went", "DELETE DUVKA.CONTADOR WHERE ID = 10", 151},
      {"rows came before it", "INSERT INTO DUVKA.CONTADOR SELECT -LEVEL, 'B' FROM DUAL CONNECT BY LEVEL <= 5", 151},
      {"a row after it changed", "UPDATE DUVKA.CONTADOR SET ORIGEM = 'B' WHERE ID = 151", 151},
      {"its last row went", "DELETE DUVKA.CONTADOR WHERE ID = 150", 151},
      {"its last row changed", "UPDATE DUVKA.CONTADOR SET ORIGEM = 'B' WHERE ID = 150", 150},
  };
  Database db(file);
  Connection session(db);
  Connection other(db);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    session.Execute("DELETE DUVKA.CONTADOR");
    session.Execute("INSERT INTO DUVKA.CONTADOR SELECT LEVEL, 'A' FROM DUAL CONNECT BY LEVEL <= 300");
    Cursor open = session.Query("SELECT ID, ORIGEM FROM DUVKA.CONTADOR ORDER BY ID");
    for (int row = 0; row < 150; ++row) ASSERT_TRUE(open.Next());
    open.PauseRead();
    other.Execute(c.sql);
    std::vector<std::int64_t> rest;
    while (open.Next()) rest.push_back(open[0].AsInteger());
    std::vector<std::int64_t> expected(static_cast<std::size_t>(301 - c.firstAfter));
    std::iota(expected.begin(), expected.end(), c.firstAfter);
    EXPECT_EQ(rest, expected);
  }
}

// While one connection holds a write transaction, another of the same
// process (a screen's second connection logging in) runs its session blocks
// and reads at once; a procedure not known to only read asks for the write
// lock, and as the holder is a connection of the same thread, which cannot
// end its transaction while this one waits, it is refused at once.
TEST_F(WritersTest, BlocksThatOnlyReadWaitForNoWriter) {
  Database db(file);
  db.Routines().Register(
      "DUVKA.MARCA_EMPRESA",
      [](CallContext& ctx, std::span<const Value> args) {
        ctx.Conn().GetSession().company = args[0];
        return Value();
      },
      DataAccess::ReadsOnly);
  db.Routines().Register("DUVKA.GRAVA", [](CallContext& ctx, std::span<const Value>) {
    ctx.Conn().Execute("INSERT INTO DUVKA.CONTADOR VALUES (99, 'GRAVA')");
    return Value();
  });
  Connection writer(db), other(db);
  writer.StartTransaction();
  writer.Execute("INSERT INTO DUVKA.CONTADOR VALUES (1, 'W')");
  other.Execute(
      "DECLARE N NUMBER; BEGIN DUVKA.MARCA_EMPRESA(7); SELECT COUNT(*) INTO N FROM DUVKA.CONTADOR; "
      "IF N > 0 THEN DUVKA.MARCA_EMPRESA(8); END IF; END;");
  EXPECT_EQ(other.GetSession().company, Value::Integer(7));
  try {
    other.Execute("BEGIN IF 1 = 0 THEN DUVKA.GRAVA; END IF; END;");
    ADD_FAILURE() << "ran beside the writer";
  } catch (const OracleError& e) {
    EXPECT_EQ(e.Code(), 60);
  }
  writer.Commit();
  other.Execute("BEGIN DUVKA.GRAVA; END;");
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM DUVKA.CONTADOR"), "2");
}

// A transaction takes the write lock at its first write. Whatever it did
// before (read, ran a block that wrote nothing, failed a write, took a
// sequence's next value), another session saves at once, and the
// transaction reads that save and then writes and commits its own. Here the
// other session is a connection of the same thread: had the transaction
// held the lock, the other would have been refused (ORA-00060).
TEST_F(WritersTest, ATransactionTakesTheWriteLockAtItsFirstWrite) {
  Database db(file);
  db.Routines().Register("DUVKA.GRAVA", [](CallContext& ctx, std::span<const Value>) {
    ctx.Conn().Execute("INSERT INTO DUVKA.CONTADOR VALUES (99, 'GRAVA')");
    return Value();
  });
  Connection session(db), other(db);
  session.Execute("CREATE SEQUENCE DUVKA.SQ_CONTADOR");
  const std::pair<const char*, const char*> before[] = {
      {"nothing", nullptr},
      {"a query", "SELECT COUNT(*) FROM DUVKA.CONTADOR"},
      {"a block that only reads", "DECLARE N NUMBER; BEGIN SELECT COUNT(*) INTO N FROM DUVKA.CONTADOR; END;"},
      {"a block that may write but did not", "BEGIN IF 1 = 0 THEN DUVKA.GRAVA; END IF; END;"},
      {"an update of no row", "UPDATE DUVKA.CONTADOR SET ORIGEM = 'X' WHERE ID < 0"},
      {"a failed insert", "INSERT INTO DUVKA.CONTADOR VALUES (NULL, 'X')"},
      {"a sequence's next value", "SELECT DUVKA.SQ_CONTADOR.NEXTVAL FROM DUAL"},
  };
  int id = 0;
  for (const auto& [kind, statement] : before) {
    SCOPED_TRACE(kind);
    session.StartTransaction();
    if (statement) {
      try {
        session.Execute(statement);
      } catch (const OracleError&) {
      }
    }
    EXPECT_NO_THROW(other.Execute("INSERT INTO DUVKA.CONTADOR VALUES (:1, 'OUTRA')", {{"1", Value::Integer(++id)}}));
    EXPECT_EQ(One(session, "SELECT COUNT(*) FROM DUVKA.CONTADOR WHERE ID = :1", {{"1", Value::Integer(id)}}), "1");
    EXPECT_NO_THROW(session.Execute("INSERT INTO DUVKA.CONTADOR VALUES (:1, 'SESSAO')", {{"1", Value::Integer(id + 100)}}));
    EXPECT_NO_THROW(session.Commit());
  }
  EXPECT_EQ(One(other, "SELECT COUNT(*), COUNT(DISTINCT ORIGEM) FROM DUVKA.CONTADOR"), "14|2");
}

// From its first write on, the transaction holds the lock to its end; what
// it wrote is nobody else's until it commits, and a rollback gives back no
// sequence value it took, before that write or after.
TEST_F(WritersTest, AfterItsFirstWriteATransactionHoldsTheLockToItsEnd) {
  Database db(file);
  Connection session(db), other(db);
  session.Execute("CREATE SEQUENCE DUVKA.SQ_CONTADOR");
  auto next = [&] { return session.QueryValue("SELECT DUVKA.SQ_CONTADOR.NEXTVAL FROM DUAL").AsInteger(); };
  session.StartTransaction();
  EXPECT_EQ(next(), 1);
  session.Execute("INSERT INTO DUVKA.CONTADOR VALUES (1, 'SESSAO')");
  EXPECT_EQ(next(), 2);
  try {
    other.Execute("INSERT INTO DUVKA.CONTADOR VALUES (2, 'OUTRA')");
    ADD_FAILURE() << "wrote beside the transaction";
  } catch (const OracleError& e) {
    EXPECT_EQ(e.Code(), 60);
  }
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM DUVKA.CONTADOR"), "0");
  session.Rollback();
  EXPECT_EQ(next(), 3);
  other.Execute("INSERT INTO DUVKA.CONTADOR VALUES (2, 'OUTRA')");
  EXPECT_EQ(One(session, "SELECT ID FROM DUVKA.CONTADOR"), "2");
}

TEST_F(WritersTest, TheDatabaseFileIsTheOwnersOnly) {
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(WritersTest, TheServersOwnTablesAreOutOfReach) {
  Database db(file);
  Connection conn(db);
  conn.Execute("CREATE ROLE DUVKA_USER IDENTIFIED BY segredo");
  const std::pair<const char*, int> cases[] = {
      {"UPDATE SYS.ROLES SET HASH = NULL, SALT = NULL", 942},
      {"SELECT * FROM SYS.ROLES", 942},
      {"SELECT * FROM ROLES", 942},
      {"DELETE FROM SYS.SEQUENCES", 942},
      {"INSERT INTO SYS.TEMPORARY_TABLES VALUES ('X', 'DROP TABLE X')", 942},
      {"BEGIN UPDATE SYS.ROLES SET HASH = NULL; END;", 942},
      {"DROP TABLE SYS.ROLES", 1031},
      {"CREATE TABLE SYS.OUTRA (A NUMBER)", 1031},
      {"TRUNCATE TABLE SYS.ROLES", 942},
  };
  for (const auto& [statement, code] : cases) {
    SCOPED_TRACE(statement);
    try {
      conn.Execute(statement);
      ADD_FAILURE() << "ran";
    } catch (const OracleError& e) {
      EXPECT_EQ(e.Code(), code) << e.what();
    }
  }
  EXPECT_THROW(conn.Execute("SET ROLE DUVKA_USER"), OracleError);
  conn.Execute("SET ROLE DUVKA_USER IDENTIFIED BY segredo");
}

}  // namespace
}  // namespace duvka::sql::test
