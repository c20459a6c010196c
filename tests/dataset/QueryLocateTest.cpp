// A search window's list read by key (RowKey, no update object) searched
// in the database: the first row in the list's order whose column matches
// as Locate matches it, found without reading the rows before it; what the
// user types is only ever a value of the statement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "support/TempDir.h"

namespace duvka::dataset {
namespace {

using sql::Value;

constexpr int kOrders = 3000;

// kOrders orders "Pd-0001" ... numbered by their id, listed from the highest
// number down, in a database file shared by two users.
class QueryLocateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn.Execute("CREATE TABLE DUVKA.PEDIDO (ID NUMBER(10) PRIMARY KEY, NUMERO VARCHAR2(20), VALOR NUMBER(12,2))");
    conn.Execute("INSERT INTO DUVKA.PEDIDO SELECT LEVEL, 'Pd-' || TO_CHAR(LEVEL, 'FM0000'), LEVEL / 2 "
                 "FROM DUAL CONNECT BY LEVEL <= 3000");
    search.SQL.SetText("SELECT ID, NUMERO \"N° Pedido\", VALOR \"Valor\" FROM DUVKA.PEDIDO "
                       "WHERE VALOR >= :MINIMO ORDER BY NUMERO DESC");
    search.ParamByName("MINIMO").SetAsInteger(0);
    search.RowKey = {"ID"};
  }

  test::TempDir dir;
  std::shared_ptr<sql::Database> db = sql::Database::Shared(dir / "plant.db");
  sql::Connection conn{*db};
  Query search{&conn, "Q_Pesquisa"};
};

TEST_F(QueryLocateTest, TheFirstMatchInTheListsOrderIsFoundReadingItsBatchAlone) {
  struct Case {
    const char* field;
    const char* typed;
    std::int64_t found;  // 0: none, the list stays on its first row
  };
  const std::vector<Case> cases = {
      {"N° Pedido", "pd-007", 79},  // Pd-0070 ... Pd-0079: the first of them listed from the top
      {"N° Pedido", "PD-2", 2999},
      {"N° Pedido", "Pd-0001", 1},
      {"N° Pedido", "Pd-%", 0},      // a wildcard is a character like any other
      {"N° Pedido", "Pd-' OR 1=1 --", 0},
      {"N° Pedido", "Px", 0},
      {"Valor", "40", 80},
      {"Valor", "40,5", 81},
      {"Valor", "40,25", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    search.Open();
    ASSERT_LE(search.RecordsRead(), 100) << "the first batch at most";
    const std::uint64_t before = conn.StatementsRun();
    EXPECT_EQ(search.LocateInStatement(c.field, Value::Text(c.typed), loCaseInsensitive | loPartialKey), c.found != 0);
    EXPECT_EQ(search.FieldByName("ID").AsInteger(), c.found ? c.found : kOrders);
    EXPECT_LE(search.RecordsRead(), 200) << "the first batch and the one of the row found";
    EXPECT_LE(conn.StatementsRun() - before, 2u) << "the keys that match, then the batch of the first one";
    if (c.found > 1) {
      EXPECT_EQ(search.RecNo(), kOrders - c.found + 1);
      search.Next();
      EXPECT_EQ(search.FieldByName("ID").AsInteger(), c.found - 1);
    }
    search.Close();
  }
}

// Another user's order written after the list was read is in the database
// but not in the list: nothing moves to it. A text the number column cannot
// take is refused as Locate refuses it.
TEST_F(QueryLocateTest, ARowTheListDoesNotHoldIsNotFoundAndANumberColumnRefusesText) {
  search.Open();
  search.MoveBy(5);
  sql::Connection other{*db};
  other.Execute("INSERT INTO DUVKA.PEDIDO VALUES (9999, 'Pd-9999', 1)");
  EXPECT_FALSE(search.LocateInStatement("N° Pedido", Value::Text("pd-9999"), loCaseInsensitive | loPartialKey));
  EXPECT_EQ(search.FieldByName("ID").AsInteger(), kOrders - 5);
  EXPECT_ANY_THROW(search.LocateInStatement("Valor", Value::Text("ab"), loCaseInsensitive | loPartialKey));
  EXPECT_EQ(search.FieldByName("ID").AsInteger(), kOrders - 5);
}

}  // namespace
}  // namespace duvka::dataset
