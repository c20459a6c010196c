// The transaction guard: started or joined, committed on request, rolled back
// when its scope ends any other way, and a write refused for another
// session's lock leaving nothing behind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <stdexcept>

#include "platform/dataset/Transaction.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"
#include "support/TempDir.h"

namespace duvka::dataset {
namespace {

using sql::Value;

class TransactionTest : public ::testing::Test {
 protected:
  TransactionTest() { conn.Execute("CREATE TABLE DUVKA.MARCA (ID NUMBER(10) PRIMARY KEY)"); }

  void Insert(sql::Connection& on, int id) {
    on.Execute("INSERT INTO DUVKA.MARCA (ID) VALUES (:ID)", {{"ID", Value::Integer(id)}});
  }
  // The rows as another session sees them.
  std::int64_t Committed() { return other.QueryValue("SELECT COUNT(*) FROM DUVKA.MARCA").AsInteger(); }

  test::TempDir dir;
  sql::Database db{dir / "marca.db"};
  sql::Connection conn{db};
  sql::Connection other{db};
};

TEST_F(TransactionTest, AGuardOwnsTheTransactionItStartedAndOnlyItsCommitKeepsTheWrites) {
  struct Case {
    const char* name;
    std::function<void(Transaction&)> ending;  // what the scope does after its write
    bool throws;
    std::int64_t kept;
  };
  const Case cases[] = {
      {"committed", [](Transaction& t) { t.Commit(); }, false, 1},
      {"committed twice", [](Transaction& t) { t.Commit(); t.Commit(); }, false, 1},
      {"left without a commit", [](Transaction&) {}, false, 0},
      {"left by an error", [](Transaction&) { throw std::runtime_error("falhou"); }, true, 0},
      {"an error after the commit", [](Transaction& t) { t.Commit(); throw std::runtime_error("falhou"); }, true, 1},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t before = Committed();
    const auto scope = [&] {
      Transaction transaction(conn);
      EXPECT_TRUE(transaction.Started());
      EXPECT_TRUE(conn.InTransaction());
      Insert(conn, ++id);
      EXPECT_EQ(Committed(), before) << "nothing is seen before the commit";
      c.ending(transaction);
    };
    if (c.throws)
      EXPECT_THROW(scope(), std::runtime_error);
    else
      scope();
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(Committed(), before + c.kept);
  }
}

TEST_F(TransactionTest, InsideAnOpenTransactionTheGuardLeavesCommitAndRollbackToTheOwner) {
  // Opened by hand.
  conn.StartTransaction();
  Insert(conn, 1);
  EXPECT_THROW(
      {
        Transaction inner(conn);
        EXPECT_FALSE(inner.Started());
        Insert(conn, 2);
        inner.Commit();
        EXPECT_TRUE(conn.InTransaction()) << "the joined guard's commit commits nothing";
        EXPECT_EQ(Committed(), 0);
        throw std::runtime_error("falhou");
      },
      std::runtime_error);
  EXPECT_TRUE(conn.InTransaction()) << "the joined guard's end rolls nothing back";
  EXPECT_EQ(conn.QueryValue("SELECT COUNT(*) FROM DUVKA.MARCA").AsInteger(), 2);
  conn.Rollback();
  EXPECT_EQ(Committed(), 0);

  // Opened by an outer guard: the inner one's writes go or stay with the outer's.
  {
    Transaction outer(conn);
    {
      Transaction inner(conn);
      Insert(conn, 3);
    }
    Insert(conn, 4);
    outer.Commit();
  }
  EXPECT_EQ(Committed(), 2);
  {
    Transaction outer(conn);
    {
      Transaction inner(conn);
      Insert(conn, 5);
      inner.Commit();
    }
  }
  EXPECT_EQ(Committed(), 2) << "the inner commit did not outlive the outer rollback";
  EXPECT_FALSE(conn.InTransaction());
}

TEST_F(TransactionTest, AWriteRefusedForAnotherSessionsLockLeavesNothingAndNoTransactionOpen) {
  other.StartTransaction();
  Insert(other, 10);  // holds the write lock
  sqlite3_busy_timeout(conn.Handle(), 50);
  EXPECT_THROW(
      {
        Transaction transaction(conn);
        Insert(conn, 1);
        Insert(conn, 2);
        transaction.Commit();
      },
      sql::OracleError);
  EXPECT_FALSE(conn.InTransaction());
  other.Commit();
  EXPECT_EQ(Committed(), 1) << "only the other session's row";

  // Once the lock is free the same writes go through together.
  {
    Transaction transaction(conn);
    Insert(conn, 1);
    Insert(conn, 2);
    transaction.Commit();
  }
  EXPECT_EQ(Committed(), 3);
}

}  // namespace
}  // namespace duvka::dataset
