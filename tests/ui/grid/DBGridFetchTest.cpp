// A grid over a long result shows its first rows without reading the rest;
// scrolling to the end, Ctrl+End or the dataset's own moves read more
// (scrolling sideways reads none); the title ordering and the footer totals
// read every record; a record edited and posted refreshes its row, not the
// grid.
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/grid/DBGrid.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

using dataset::FieldType;
using dataset::Variant;

// Large enough that reading everything cannot pass for reading the first rows: the tests compare
// `given` with this number or with the size of the first batch.
constexpr int kRecords = 5000;

// Records 1..kRecords (NUMERO, NOME, PESO = NUMERO / 2), counting those given.
class Numbered : public dataset::DataSet {
 public:
  // Stands in for a long query result: the base class calls the two overrides below, and `given`
  // lets a test tell how many records were really read from how many rows show.
  Numbered() : DataSet("Q_Numerado") {}
  int given = 0;

 protected:
  // Starts again at record 1 on each opening but leaves `given` alone, so the count runs on across
  // a Close and Open.
  std::vector<dataset::ColumnDef> OpenCursor() override {
    next_ = 1;
    return {{"NUMERO", FieldType::Integer}, {"NOME", FieldType::String, 20}, {"PESO", FieldType::Float}};
  }
  bool FetchRow(std::vector<Variant>& row) override {
    // The end is tested before counting, so asking again past the last record adds nothing to
    // `given`.
    if (next_ > kRecords) return false;
    ++given;
    row = {Variant::Integer(next_), Variant::Text("ORDEM " + std::to_string(next_)), Variant::Float(next_ / 2.0)};
    ++next_;
    return true;
  }

 private:
  int next_ = 1;
};

GridColumn ColumnOf(const char* field) {
  GridColumn column;
  column.FieldName = field;
  return column;
}

class DBGridFetchTest : public UiTest {
 protected:
  // The dataset is open before the grid is bound to it. The window must be exposed before a test
  // uses the scroll bars, whose ranges depend on the laid-out size. EXPECT is used because ASSERT
  // returns from the function, which a constructor does not allow.
  DBGridFetchTest() {
    numbered.CachedUpdates = true;
    numbered.Open();
    grid.SetColumns({ColumnOf("NUMERO"), ColumnOf("NOME"), ColumnOf("PESO")});
    grid.SetDataSource(&source);
    grid.resize(400, 300);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
  }
  // Asks the model, not the painted view, so a row scrolled out of sight can be checked too.
  QString Cell(int row, int column) { return grid.Model()->index(row, column).data().toString(); }
  int Rows() { return grid.Model()->rowCount(); }

  // Declared in the order of use: the grid is destroyed first, then the source, then the dataset
  // they read from.
  Numbered numbered;
  DataSource source{&numbered};
  DBGrid grid;
};

TEST_F(DBGridFetchTest, TheFirstRowsShowWithoutReadingTheRestAndScrollingReadsMore) {
  EXPECT_EQ(Rows(), DataSetModel::kFirstRows);
  // The bound leaves room for one record read beyond the rows shown.
  EXPECT_LE(numbered.given, DataSetModel::kFirstRows + 1);
  EXPECT_EQ(Cell(0, 1), "ORDEM 1");
  EXPECT_EQ(Cell(DataSetModel::kFirstRows - 1, 0), QString::number(DataSetModel::kFirstRows));
  EXPECT_EQ(grid.currentIndex().row(), 0);

  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
  QApplication::processEvents();
  EXPECT_EQ(Rows(), 2 * DataSetModel::kFirstRows) << "the end of the rows reached reads more";
  EXPECT_LE(numbered.given, 2 * DataSetModel::kFirstRows + 1);
  EXPECT_EQ(numbered.RecNo(), 1) << "reading rows moves no cursor";

  ASSERT_TRUE(numbered.Locate("NUMERO", {Variant::Integer(3000)}));
  EXPECT_GE(Rows(), 3000) << "a record the dataset read by itself shows";
  // Model rows count from 0 and records from 1, so record 3000 is row 2999.
  EXPECT_EQ(grid.currentIndex().row(), 2999);
  EXPECT_EQ(Cell(2999, 1), "ORDEM 3000");

  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Rows(), kRecords);
  // Equality also shows that no record was read twice on the way through scrolling, Locate and
  // Ctrl+End.
  EXPECT_EQ(numbered.given, kRecords);
  EXPECT_EQ(grid.currentIndex().row(), kRecords - 1);
  EXPECT_EQ(numbered.FieldByName("NUMERO").AsInteger(), kRecords);
}

TEST_F(DBGridFetchTest, OrderingAndFootersReadEveryRecord) {
  grid.SortOnTitleClick = true;
  // The second click on the same title turns the order to descending.
  ClickTitle(&grid, 0);
  ClickTitle(&grid, 0);
  EXPECT_EQ(grid.SortOrderOf(0), SortOrder::Descending);
  ASSERT_EQ(Rows(), kRecords);
  EXPECT_EQ(Cell(0, 0), QString::number(kRecords));
  EXPECT_EQ(Cell(kRecords - 1, 0), "1");
  EXPECT_EQ(numbered.FieldByName("NUMERO").AsInteger(), 1) << "the cursor stays on its record";
  // In descending order record n stands in row 5000 - n, so the current record 1 is now in row
  // 4999.
  EXPECT_EQ(grid.currentIndex().row(), kRecords - 1);

  std::vector<GridColumn> columns{ColumnOf("NUMERO"), ColumnOf("PESO")};
  columns[0].Footer = FooterKind::Count;
  columns[1].Footer = FooterKind::Sum;
  grid.SetColumns(columns);
  EXPECT_EQ(grid.FooterText(0), "5.000");
  // PESO is half of NUMERO: 5000 * 5001 / 2 = 12,502,500, and half of that is 6,251,250.
  EXPECT_EQ(grid.FooterText(1), "6.251.250,00");
}

// Rows come with scrolling down: the right end of the grid reads none, also
// when the dataset is opened again while the bar stands there (as a click on
// a column title that orders the query does).
TEST_F(DBGridFetchTest, ScrollingSidewaysReadsNoRows) {
  // Three columns of 300 pixels make 900, wider than the 400-pixel grid, so the horizontal bar has
  // somewhere to go.
  for (int column = 0; column < grid.ColumnCount(); ++column) grid.setColumnWidth(column, 300);
  QApplication::processEvents();
  QScrollBar* sideways = grid.horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0);
  sideways->setValue(sideways->maximum());
  QApplication::processEvents();
  EXPECT_EQ(Rows(), DataSetModel::kFirstRows);
  EXPECT_LE(numbered.given, DataSetModel::kFirstRows + 1);

  // The reopening is measured as a difference, since the count still includes the first opening.
  const int givenBefore = numbered.given;
  numbered.Close();
  numbered.Open();
  QApplication::processEvents();
  EXPECT_EQ(Rows(), DataSetModel::kFirstRows);
  EXPECT_LE(numbered.given - givenBefore, DataSetModel::kFirstRows + 1);
}

TEST_F(DBGridFetchTest, AnEditedAndPostedRecordRefreshesItsRowNotTheGrid) {
  // Both spies listen before the first key, so a reset at any step from here to the Post would be
  // counted.
  QSignalSpy resets(grid.Model(), &QAbstractItemModel::modelReset);
  QSignalSpy changed(grid.Model(), &QAbstractItemModel::dataChanged);
  QTest::keyClick(&grid, Qt::Key_Down);
  ASSERT_EQ(numbered.RecNo(), 2);
  numbered.Edit();
  numbered.FieldByName("NOME").SetAsString("ORDEM DOIS");
  EXPECT_EQ(Cell(1, 1), "ORDEM DOIS") << "the row shows the record as it is being edited";
  numbered.Post();
  EXPECT_EQ(Cell(1, 1), "ORDEM DOIS");
  EXPECT_EQ(Cell(0, 1), "ORDEM 1");
  EXPECT_EQ(grid.currentIndex().row(), 1);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_GE(changed.count(), 1);
  // Checked before the Insert: moving, editing and posting within the first batch must not read
  // further.
  EXPECT_LE(numbered.given, DataSetModel::kFirstRows + 1);

  numbered.Insert();
  EXPECT_EQ(Rows(), DataSetModel::kFirstRows + 1) << "the record being inserted has a row";
  numbered.Cancel();
  EXPECT_EQ(Rows(), DataSetModel::kFirstRows);
}

}  // namespace
}  // namespace duvka::ui::test
