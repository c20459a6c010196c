// A grid over a list read by key, ordered as a click on a column title
// orders its query: scrolling to the end runs one short statement per batch
// of rows (never the ordered list again) and shows each row once, also the
// one another user moved in the order from the edge of what was shown;
// Ctrl+End reads the last batch alone, a row deleted meanwhile left out. In
// the order of its key, the list takes the keys after its first rows once
// scrolled on.
#include <QScrollBar>
#include <QTest>

#include "platform/dataset/Query.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/ui/grid/DBGrid.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

constexpr int kOrders = 1000;

class DBGridKeysetTest : public UiTest {
 protected:
  DBGridKeysetTest() {
    conn.Execute("CREATE TABLE DUVKA.PEDIDO (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(30))");
    // In the order of DESCRICAO the ids come kOrders, kOrders - 1, ... 1.
    conn.Execute("INSERT INTO DUVKA.PEDIDO SELECT LEVEL, 'PEDIDO ' || TO_CHAR(1000 - LEVEL, 'FM0000') "
                 "FROM DUAL CONNECT BY LEVEL <= 1000");
    update.ModifySQL.SetText("UPDATE DUVKA.PEDIDO SET DESCRICAO = :DESCRICAO WHERE ID = :OLD_ID");
    list.UpdateObject = &update;
    list.SQL.SetText("SELECT ID, DESCRICAO FROM DUVKA.PEDIDO ORDER BY DESCRICAO");
    GridColumn id, description;
    id.FieldName = "ID";
    description.FieldName = "DESCRICAO";
    grid.SetColumns({id, description});
    grid.SetDataSource(&source);
    grid.resize(400, 300);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    list.Open();
    QApplication::processEvents();
  }
  int Rows() { return grid.Model()->rowCount(); }
  // Drags the scroll bar down until `rows` rows show.
  void ScrollToTheEnd(int rows = kOrders) {
    for (int round = 0; Rows() < rows && round < rows; ++round) {
      grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
      QApplication::processEvents();
    }
  }
  std::int64_t IdAt(int row) { return grid.Model()->index(row, 0).data().toLongLong(); }

  sql::Database db;
  sql::Connection conn{db};
  sql::Connection other{db};
  dataset::UpdateSQL update;
  dataset::Query list{&conn, "MainTable"};
  DataSource source{&list};
  DBGrid grid;
};

TEST_F(DBGridKeysetTest, ScrollingToTheEndRunsOneStatementPerBatchAndShowsEachRowOnce) {
  ASSERT_EQ(Rows(), DataSetModel::kFirstRows);
  ASSERT_EQ(IdAt(DataSetModel::kFirstRows - 1), kOrders - DataSetModel::kFirstRows + 1);
  // The last row shown moves to the end of the order.
  other.Execute("UPDATE DUVKA.PEDIDO SET DESCRICAO = 'PEDIDO 9999' WHERE ID = :ID",
                {{"ID", sql::Value::Integer(kOrders - DataSetModel::kFirstRows + 1)}});
  const std::uint64_t before = conn.StatementsRun();
  ScrollToTheEnd();
  ASSERT_EQ(Rows(), kOrders);
  EXPECT_EQ(conn.StatementsRun() - before, static_cast<std::uint64_t>(kOrders / DataSetModel::kFirstRows - 1));
  for (int row = 0; row < kOrders; ++row) ASSERT_EQ(IdAt(row), kOrders - row) << "row " << row;
}

// A list in the order of its key shows its first rows having taken their
// keys alone. Scrolled to its end after another user saved the last order
// shown and the next one, deleted one, added one before the rows shown and
// one after them, it takes the rest of the keys once and shows each row of
// its statement once, in order: the order added before waits for the list
// to be read again, the one added after shows at its place, the next one as
// saved. Also when the statement repeats orders (it reaches their buyers by
// a code two buyer rows share: one order in the first rows, the last one
// shown, one after them, the one added after), and another user adds a
// buyer to an order not shown yet and takes one from the last one shown.
TEST_F(DBGridKeysetTest, AListInTheOrderOfItsKeyTakesTheRestOfTheKeysOnceScrolledOn) {
  struct Case {
    const char* list;
    const char* buyers;  // the others' change of the buyers
  };
  const std::vector<Case> cases = {
      {"SELECT ID, DESCRICAO, 'C' NOME FROM DUVKA.PEDIDO ORDER BY ID DESC", "DELETE DUVKA.COMPRADOR WHERE CODIGO < 0"},
      {"SELECT P.ID, P.DESCRICAO, C.NOME FROM DUVKA.PEDIDO P, DUVKA.COMPRADOR C WHERE C.CODIGO(+) = P.ID "
       "ORDER BY P.ID DESC",
       "INSERT INTO DUVKA.COMPRADOR VALUES (700, 'E')"},
  };
  conn.Execute("CREATE TABLE DUVKA.COMPRADOR (CODIGO NUMBER(10), NOME VARCHAR2(20))");
  conn.Execute("CREATE INDEX DUVKA.IX_COMPRADOR_CODIGO ON DUVKA.COMPRADOR (CODIGO)");
  GridColumn id, description, buyer;
  id.FieldName = "ID";
  description.FieldName = "DESCRICAO";
  buyer.FieldName = "NOME";
  grid.SetColumns({id, description, buyer});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    conn.Execute("DELETE DUVKA.PEDIDO");
    conn.Execute("INSERT INTO DUVKA.PEDIDO SELECT LEVEL, 'PEDIDO' FROM DUAL CONNECT BY LEVEL <= 1000");
    conn.Execute("DELETE DUVKA.COMPRADOR");
    conn.Execute("INSERT INTO DUVKA.COMPRADOR SELECT LEVEL - 1, 'C' FROM DUAL CONNECT BY LEVEL <= 1001");
    conn.Execute("INSERT INTO DUVKA.COMPRADOR SELECT CODIGO, 'D' FROM DUVKA.COMPRADOR WHERE CODIGO IN (0, 990, 902, 600)");
    const std::uint64_t opening = conn.StatementsRun();
    list.SQL.SetText(c.list);
    list.Open();
    QApplication::processEvents();
    EXPECT_EQ(conn.StatementsRun() - opening, 2u) << "the keys of the first batch, then the batch";
    ASSERT_EQ(Rows(), DataSetModel::kFirstRows);
    const std::int64_t lastShown = IdAt(DataSetModel::kFirstRows - 1);
    const QString buyerShown = grid.Model()->index(DataSetModel::kFirstRows - 1, 2).data().toString();
    other.Execute("UPDATE DUVKA.PEDIDO SET DESCRICAO = 'SALVO' WHERE ID IN (:ID, :ID - 1)",
                  {{"ID", sql::Value::Integer(lastShown)}});
    other.Execute("DELETE DUVKA.PEDIDO WHERE ID = 500");
    other.Execute("INSERT INTO DUVKA.PEDIDO VALUES (2000, 'NOVO')");
    other.Execute("INSERT INTO DUVKA.PEDIDO VALUES (0, 'NOVO')");
    other.Execute(c.buyers);
    other.Execute("DELETE DUVKA.COMPRADOR WHERE CODIGO = :ID AND NOME = :NOME",
                  {{"ID", sql::Value::Integer(lastShown)}, {"NOME", sql::Value::Text(buyerShown.toStdString())}});

    // Each row the statement now gives once, the rows shown first as shown
    // and the new order before them waiting.
    std::vector<std::pair<std::int64_t, QString>> expected;
    for (int row = 0; row < DataSetModel::kFirstRows; ++row)
      expected.emplace_back(IdAt(row), grid.Model()->index(row, 2).data().toString());
    sql::Statement now = other.Prepare(c.list);
    for (sql::Cursor row = now.Open(); row.Next();)
      if (const std::int64_t order = row.Row()[0].AsInteger(); order <= lastShown) {
        const QString name = QString::fromStdString(row.Row()[2].AsText());
        if (order < lastShown || name != buyerShown) expected.emplace_back(order, name);
      }
    const std::uint64_t before = conn.StatementsRun();
    ScrollToTheEnd(static_cast<int>(expected.size()));
    ASSERT_EQ(Rows(), static_cast<int>(expected.size()));
    EXPECT_EQ(conn.StatementsRun() - before, (expected.size() - 1) / DataSetModel::kFirstRows + 1)
        << "the rest of the keys, then a statement per batch";
    std::vector<std::pair<std::int64_t, QString>> shown;
    for (int row = 0; row < Rows(); ++row) {
      shown.emplace_back(IdAt(row), grid.Model()->index(row, 2).data().toString());
      EXPECT_TRUE(row == 0 || IdAt(row - 1) >= IdAt(row)) << "row " << row;
    }
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(grid.Model()->index(DataSetModel::kFirstRows - 1, 1).data().toString(), "PEDIDO");
    for (int row = DataSetModel::kFirstRows; row < Rows(); ++row)
      if (IdAt(row) == lastShown - 1) {
        EXPECT_EQ(grid.Model()->index(row, 1).data().toString(), "SALVO");
      }
  }
}

// Another user deleted the last order and one in the middle: Ctrl+End
// stands on the last order still stored, and the row of the other goes once
// it is shown, no blank row left.
TEST_F(DBGridKeysetTest, CtrlEndReadsTheLastBatchAloneAndARowFoundGoneWhenShownGoes) {
  other.Execute("DELETE DUVKA.PEDIDO WHERE ID IN (1, 500)");
  const std::uint64_t before = conn.StatementsRun();
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(conn.StatementsRun() - before, 1u);
  ASSERT_EQ(Rows(), kOrders - 1);
  EXPECT_EQ(grid.currentIndex().row(), kOrders - 2);
  EXPECT_EQ(list.FieldByName("ID").AsInteger(), 2);
  EXPECT_EQ(list.RecNo(), kOrders - 1);
  EXPECT_EQ(IdAt(kOrders - 2), 2);
  EXPECT_EQ(conn.StatementsRun() - before, 1u);

  grid.scrollTo(grid.Model()->index(kOrders - 500, 0));
  for (int round = 0; Rows() != kOrders - 2 && round < 50; ++round) QTest::qWait(10);
  ASSERT_EQ(Rows(), kOrders - 2);
  for (int row = 0; row < Rows(); ++row) ASSERT_EQ(IdAt(row), kOrders - row - (row >= kOrders - 500 ? 1 : 0)) << row;
}

// Opened again after this user saved an order through it (an editor's
// "Grava"), a list ordered by a title keeps the keys it sorted: the saved
// order moves to where its new description puts it, found in a few two-row
// reads, and the list does not sort again (an order this user changed
// otherwise keeps its place). After another user's commit it is read again
// as any list opens, their new order shown.
TEST_F(DBGridKeysetTest, ReopenedAfterASaveAListOrderedByATitlePlacesTheSavedOrderWithoutSortingAgain) {
  ASSERT_EQ(list.FieldByName("ID").AsInteger(), kOrders);
  list.Edit();
  list.FieldByName("DESCRICAO").SetAsString("PEDIDO 0500A");
  list.Post();
  conn.Execute("UPDATE DUVKA.PEDIDO SET DESCRICAO = 'PEDIDO 0000' WHERE ID = 2");
  const std::uint64_t before = conn.StatementsRun();
  list.ReopenAfterSaving();
  QApplication::processEvents();
  EXPECT_LE(conn.StatementsRun() - before, 12u) << "at most 11 two-row reads, then the first batch";
  EXPECT_EQ(list.RecNo(), 1);
  ScrollToTheEnd();
  ASSERT_EQ(Rows(), kOrders);
  std::vector<std::int64_t> expected;
  for (std::int64_t id = kOrders - 1; id >= 500; --id) expected.push_back(id);
  expected.push_back(kOrders);
  for (std::int64_t id = 499; id >= 1; --id) expected.push_back(id);
  for (int row = 0; row < kOrders; ++row)
    ASSERT_EQ(IdAt(row), expected[static_cast<std::size_t>(row)]) << "row " << row;

  other.Execute("INSERT INTO DUVKA.PEDIDO VALUES (2000, 'PEDIDO 0000A')");
  list.ReopenAfterSaving();
  QApplication::processEvents();
  ASSERT_GE(Rows(), 3);
  EXPECT_EQ(IdAt(0), 2);
  EXPECT_EQ(IdAt(1), 2000);
  EXPECT_EQ(IdAt(2), kOrders - 1);
}

}  // namespace
}  // namespace duvka::ui::test
