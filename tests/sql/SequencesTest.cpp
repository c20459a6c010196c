// Sequences as Oracle's: a value once taken is never given again, whatever
// undoes the work it was taken for (a rollback, a failed statement, a failed
// block, a session that ends with its transaction open), so a key that
// collides is not given again on the retry; two sessions of two processes
// on one file never get the same value, and a value taken inside a
// transaction still open is not given to another session, which waits for
// the write lock as any write does. Each Database of its own on the file
// stands for another process.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <thread>

#include "ServerFixture.h"
#include "platform/sql/LockWait.h"
#include "support/TempDir.h"

namespace duvka::sql::test {
namespace {

class SequencesTest : public ::testing::Test {
 protected:
  SequencesTest() {
    Database db(file);
    Connection(db).ExecuteScript(R"(
      CREATE TABLE DUVKA.NOTIFICACAO (ID_NOTIFICACAO NUMBER(10) PRIMARY KEY, TEXTO VARCHAR2(20) NOT NULL);
      CREATE SEQUENCE DUVKA.SQ_NOTIFICACAO START WITH 1;
    )");
  }

  std::int64_t Next(Connection& conn) { return conn.QueryValue("SELECT DUVKA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL").AsInteger(); }
  std::int64_t Current(Connection& conn) { return conn.QueryValue("SELECT DUVKA.SQ_NOTIFICACAO.CURRVAL FROM DUAL").AsInteger(); }

  duvka::test::TempDir folder;
  std::filesystem::path file = folder / "server.db";
};

constexpr const char* kInsertNext = "INSERT INTO DUVKA.NOTIFICACAO VALUES (DUVKA.SQ_NOTIFICACAO.NEXTVAL, 'SESSAO')";
constexpr const char* kInsertNextRefused = "INSERT INTO DUVKA.NOTIFICACAO VALUES (DUVKA.SQ_NOTIFICACAO.NEXTVAL, NULL)";

// Runs `statement`, which fails.
void Refused(Connection& conn, const char* statement) {
  EXPECT_THROW(conn.Execute(statement), OracleError) << statement;
}

// Each way the work a value was taken for is undone; none leaves a row.
const std::pair<const char*, std::function<void(Connection&)>> kUndoneWork[] = {
    {"a query's value in a transaction that wrote, rolled back",
     [](Connection& conn) {
       conn.StartTransaction();
       conn.Execute("INSERT INTO DUVKA.NOTIFICACAO VALUES (900, 'SESSAO')");
       conn.QueryValue("SELECT DUVKA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL");
       conn.Rollback();
     }},
    {"an insert's values in a transaction rolled back",
     [](Connection& conn) {
       conn.StartTransaction();
       conn.Execute(kInsertNext);
       conn.Execute(kInsertNext);
       conn.Rollback();
     }},
    {"a refused insert outside a transaction", [](Connection& conn) { Refused(conn, kInsertNextRefused); }},
    {"a refused insert in a transaction that commits",
     [](Connection& conn) {
       conn.StartTransaction();
       Refused(conn, kInsertNextRefused);
       conn.Commit();
     }},
    {"a refused insert in a transaction that wrote, rolled back",
     [](Connection& conn) {
       conn.StartTransaction();
       conn.Execute("INSERT INTO DUVKA.NOTIFICACAO VALUES (900, 'SESSAO')");
       Refused(conn, kInsertNextRefused);
       conn.Rollback();
     }},
    {"a block that rolls back",
     [](Connection& conn) {
       conn.Execute("BEGIN INSERT INTO DUVKA.NOTIFICACAO VALUES (DUVKA.SQ_NOTIFICACAO.NEXTVAL, 'B'); ROLLBACK; END;");
     }},
    {"a block that fails",
     [](Connection& conn) {
       Refused(conn,
               "BEGIN INSERT INTO DUVKA.NOTIFICACAO VALUES (DUVKA.SQ_NOTIFICACAO.NEXTVAL, 'B'); "
               "RAISE_APPLICATION_ERROR(-20001, 'recusado'); END;");
     }},
    {"a block that fails in a transaction rolled back",
     [](Connection& conn) {
       conn.StartTransaction();
       Refused(conn,
               "DECLARE V NUMBER; BEGIN SELECT DUVKA.SQ_NOTIFICACAO.NEXTVAL INTO V FROM DUAL; "
               "RAISE_APPLICATION_ERROR(-20001, 'recusado'); END;");
       conn.Rollback();
     }},
    {"a block whose handler takes a refused insert",
     [](Connection& conn) {
       conn.Execute("BEGIN INSERT INTO DUVKA.NOTIFICACAO VALUES (DUVKA.SQ_NOTIFICACAO.NEXTVAL, NULL); "
                    "EXCEPTION WHEN OTHERS THEN NULL; END;");
     }},
};

TEST_F(SequencesTest, AValueTakenIsNeverGivenAgainWhateverUndoesItsWork) {
  Database db(file);
  Database otherProcess(file);
  Connection other(otherProcess);
  for (const auto& [kind, undo] : kUndoneWork) {
    SCOPED_TRACE(kind);
    Connection session(db);
    undo(session);
    const std::int64_t taken = Current(session);
    EXPECT_EQ(One(session, "SELECT COUNT(*) FROM DUVKA.NOTIFICACAO"), "0");
    EXPECT_GT(Next(session), taken);
    EXPECT_GT(Next(other), taken);
  }
  // A session that ends with its transaction open.
  std::int64_t taken = 0;
  {
    Connection session(db);
    session.StartTransaction();
    session.Execute(kInsertNext);
    taken = Current(session);
  }
  EXPECT_GT(Next(other), taken);
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM DUVKA.NOTIFICACAO"), "0");
}

// The table already holds the next values: each retry of the insert takes
// the next value, so it succeeds once past them, inside a transaction
// rolled back at each refusal as outside one.
TEST_F(SequencesTest, ACollidingKeyIsNotGivenAgainOnTheRetry) {
  Database db(file);
  Connection conn(db);
  for (const bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
    conn.Execute("DELETE DUVKA.NOTIFICACAO WHERE TEXTO = 'SESSAO'");
    const std::int64_t first = Next(conn) + 1;
    conn.Execute("INSERT INTO DUVKA.NOTIFICACAO SELECT :1 + LEVEL - 1, 'PLANTA' FROM DUAL CONNECT BY LEVEL <= 3",
                 {{"1", Value::Integer(first)}});
    int refusals = 0;
    for (bool saved = false; !saved && refusals < 10;) {
      if (inTransaction) conn.StartTransaction();
      try {
        conn.Execute(kInsertNext);
        saved = true;
        if (inTransaction) conn.Commit();
      } catch (const OracleError& e) {
        EXPECT_EQ(e.Code(), 1);
        ++refusals;
        if (inTransaction) conn.Rollback();
      }
    }
    EXPECT_EQ(refusals, 3);
    EXPECT_EQ(One(conn, "SELECT ID_NOTIFICACAO - :1 FROM DUVKA.NOTIFICACAO WHERE TEXTO = 'SESSAO'",
                  {{"1", Value::Integer(first)}}),
              "3");
  }
}

// Two processes take values at once, in every way and undoing some of
// their work: no value is given twice.
TEST_F(SequencesTest, TwoProcessesNeverGetTheSameValue) {
  auto taker = [this](int turns) {
    Database db(file);
    Connection conn(db);
    std::vector<std::int64_t> values;
    for (int i = 0; i < turns; ++i) {
      values.push_back(Next(conn));
      conn.StartTransaction();
      conn.Execute("INSERT INTO DUVKA.NOTIFICACAO VALUES (DUVKA.SQ_NOTIFICACAO.NEXTVAL, 'T')");
      values.push_back(Current(conn));
      values.push_back(Next(conn));
      if (i % 2) conn.Commit();
      else conn.Rollback();
    }
    return values;
  };
  auto a = std::async(std::launch::async, taker, 60);
  auto b = std::async(std::launch::async, taker, 60);
  std::vector<std::int64_t> all = a.get();
  const std::vector<std::int64_t> fromB = b.get();
  all.insert(all.end(), fromB.begin(), fromB.end());
  EXPECT_EQ(std::set<std::int64_t>(all.begin(), all.end()).size(), all.size());
}

std::atomic<bool> waiting = false;

// A session holds a value inside its open transaction; another process's
// session asking for a value waits for the write lock, and gets the next
// value once the transaction ends, committed or rolled back.
TEST_F(SequencesTest, AValueInAnOpenTransactionIsNotGivenToAnotherProcess) {
  SetLockWaitObserver([] { waiting = true; });
  Database db(file);
  for (const bool commits : {true, false}) {
    SCOPED_TRACE(commits ? "committed" : "rolled back");
    Connection holder(db);
    holder.StartTransaction();
    holder.Execute(kInsertNext);
    const std::int64_t held = Current(holder);
    waiting = false;
    auto asker = std::async(std::launch::async, [this] {
      Database otherProcess(file);
      Connection conn(otherProcess);
      return Next(conn);
    });
    while (!waiting && asker.wait_for(std::chrono::seconds(0)) != std::future_status::ready) std::this_thread::yield();
    EXPECT_TRUE(waiting);
    if (commits) holder.Commit();
    else holder.Rollback();
    EXPECT_EQ(asker.get(), held + 1);
  }
  SetLockWaitObserver(nullptr);
}

}  // namespace
}  // namespace duvka::sql::test
