/*
 * Drives a five-column grid over a three-record table with real key presses and clicks, and checks
 * the grid, its model and the dataset against one another. ListForm ties an edit and the grid to
 * one data source, so choosing a row moves the table's cursor and the edit's text follows, while a
 * cursor moved in code moves the grid's row. DBGridTest gives each test a fresh table and form,
 * shown with the focus in the grid before the test body runs.
 */
#include "platform/ui/grid/DBGrid.h"

#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <fstream>

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Keyboard.h"
#include "platform/ui/application/SuiteTexts.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/windows/Form.h"
#include "support/TempDir.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"
#include "ui/dataaware/DataFixture.h"

namespace duvka::ui::test {
namespace {

// Positions of the columns in the list ListForm passes to SetColumns. Both must keep the same
// order, since these numbers serve as model columns and as selected indexes.
enum { kNumero, kCliente, kPeso, kAtivo, kTipo };

GridColumn ColumnOf(const char* field, const char* title, int width) {
  GridColumn column;
  column.FieldName = field;
  column.Title = title;
  column.Width = width;
  return column;
}

struct ListForm : Form {
  explicit ListForm(Orders& data) : DS_Ordem(&data.table) {
    setWindowTitle("Ordens de Venda de Exportação");
    KeyPreview = true;
    OnKeyPress = [this](QChar& key) { NextFieldOnEnter(*this, key, MemoEnter::NewLine); };
    auto* layout = new QVBoxLayout(this);
    edtCliente = new DBEdit(this, "edtCliente");
    edtCliente->Bind(&DS_Ordem, "CLIENTE");
    layout->addWidget(edtCliente);
    Grid = new DBGrid(this, "DBGrid1");
    GridColumn numero = ColumnOf("NUMERO", "Número", 70);
    numero.Footer = FooterKind::Count;
    numero.FooterFormat = "Total:,0";
    GridColumn cliente = ColumnOf("CLIENTE", "Cliente", 160);
    cliente.HasButton = true;
    GridColumn peso = ColumnOf("PESO", "Peso", 90);
    peso.Footer = FooterKind::Sum;
    GridColumn ativo = ColumnOf("ATIVO", "Ativo", 50);
    ativo.CheckBox = true;
    // The box stands for text in the field: ticked is "S", and clearing it with Space stores "N".
    ativo.ValueChecked = "S";
    ativo.ValueUnchecked = "N";
    GridColumn tipo = ColumnOf("TIPO", "Tipo", 50);
    Grid->SetColumns({numero, cliente, peso, ativo, tipo});
    Grid->SetDataSource(&DS_Ordem);
    layout->addWidget(Grid);
    resize(520, 260);
  }
  DataSource DS_Ordem;
  DBEdit* edtCliente;
  DBGrid* Grid;
};

class DBGridTest : public UiTest {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test types into an inactive
  // window. The grid takes the focus because PressKey is given no target.
  void SetUp() override {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Grid->setFocus();
  }
  QString Cell(int row, int column) { return form.Grid->Model()->index(row, column).data().toString(); }
  QStringList ColumnTexts(int column) {
    QStringList texts;
    for (int row = 0; row < form.Grid->Model()->rowCount(); ++row) texts << Cell(row, column);
    return texts;
  }
  // The qualified name is needed, as this method hides the free function of the same name.
  void ClickTitle(int column) { ui::test::ClickTitle(form.Grid, column); }

  // Declared before the form, which takes it by reference, and so destroyed after it.
  Orders data;
  ListForm form{data};
};

TEST_F(DBGridTest, RowsAreTheRecordsAndTheSelectedRowIsTheCurrentRecord) {
  EXPECT_EQ(ColumnTexts(kCliente), QStringList({"Quennor", "Zelbrun", "Açores Ltda"}));
  EXPECT_EQ(form.Grid->Model()->headerData(kPeso, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Peso"));
  int scrolls = 0;
  data.table.AfterScroll = [&](dataset::DataSet&) { ++scrolls; };

  PressKey(Qt::Key_Down);
  // RecNo counts from 1 and grid rows from 0: record 2 is row 1, and Last() below lands on record
  // 3, row 2.
  EXPECT_EQ(data.table.RecNo(), 2);
  EXPECT_EQ(form.edtCliente->text(), QString("Zelbrun"));
  EXPECT_EQ(scrolls, 1);
  data.table.Last();
  EXPECT_EQ(form.Grid->currentIndex().row(), 2);
  EXPECT_EQ(scrolls, 2) << "reading the rows scrolls nobody";
}

// The first click sorts ascending and a second on the same title reverses it. A click on another
// title starts ascending there and clears the old column's order. OnTitleClick still fires once
// per click.
TEST_F(DBGridTest, TheTitleClickOrdersTheViewAndTogglesTheDirection) {
  std::vector<int> clicked;
  form.Grid->OnTitleClick = [&](int column) { clicked.push_back(column); };
  form.Grid->SortOnTitleClick = true;
  ClickTitle(kNumero);
  EXPECT_EQ(ColumnTexts(kNumero), QStringList({"1", "2", "3"}));
  EXPECT_EQ(form.Grid->SortOrderOf(kNumero), SortOrder::Ascending);
  ClickTitle(kNumero);
  EXPECT_EQ(ColumnTexts(kNumero), QStringList({"3", "2", "1"}));
  ClickTitle(kCliente);
  EXPECT_EQ(ColumnTexts(kCliente), QStringList({"Açores Ltda", "Quennor", "Zelbrun"}));
  EXPECT_EQ(form.Grid->SortOrderOf(kNumero), SortOrder::None);
  EXPECT_EQ(clicked, (std::vector<int>{kNumero, kNumero, kCliente}));
  EXPECT_EQ(data.table.FieldByName("CLIENTE").AsString(), "Quennor") << "the cursor stays on its record";
  // Sorted by client, Quennor comes second, so the unmoved cursor now shows at row 1.
  EXPECT_EQ(form.Grid->currentIndex().row(), 1);
}

TEST_F(DBGridTest, CheckBoxCellsToggleTheFieldAndFootersSumTheColumns) {
  EXPECT_EQ(form.Grid->FooterText(kNumero), QString("Total:3"));
  EXPECT_EQ(form.Grid->FooterText(kPeso), QString("1.850,50"));
  EXPECT_EQ(form.Grid->Model()->index(0, kAtivo).data(Qt::CheckStateRole).toInt(), Qt::Checked);

  form.Grid->SetSelectedIndex(kAtivo);
  PressKey(Qt::Key_Space);
  // Space leaves the record in edit, unposted; Post() below stores the tick together with the
  // weight.
  EXPECT_EQ(data.table.State(), dataset::DataSetState::Edit);
  EXPECT_EQ(data.table.FieldByName("ATIVO").AsString(), "N");
  EXPECT_EQ(form.Grid->Model()->index(0, kAtivo).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

  data.table.FieldByName("PESO").SetAsFloat(2000);
  data.table.Post();
  // The two other records weigh 350 together, so raising the first from 1500.5 to 2000 moves the
  // total from 1.850,50 to 2.350,00.
  EXPECT_EQ(form.Grid->FooterText(kPeso), QString("2.350,00"));
}

TEST_F(DBGridTest, AReadOnlyGridChangesNothing) {
  form.Grid->SetReadOnly(true);
  form.Grid->SetSelectedIndex(kAtivo);
  PressKey(Qt::Key_Space);
  form.Grid->SetSelectedIndex(kCliente);
  TypeText(form.Grid, "x");
  // Checked before First(), since moving the cursor could end an open edit and hide it.
  EXPECT_EQ(data.table.State(), dataset::DataSetState::Browse);
  data.table.First();
  EXPECT_EQ(data.table.FieldByName("ATIVO").AsString(), "S");
  EXPECT_EQ(data.table.FieldByName("CLIENTE").AsString(), "Quennor");
  EXPECT_FALSE(data.table.UpdatesPending());
}

TEST_F(DBGridTest, EnterWalksTheColumnsAndF3RunsTheButtonOfItsCell) {
  std::vector<int> buttons;
  form.Grid->OnButtonClick = [&](int column) { buttons.push_back(column); };
  form.Grid->SetSelectedIndex(kAtivo);
  // Enter goes from column 3 to 4, then wraps from the last column to 0.
  PressKey(Qt::Key_Return);
  EXPECT_EQ(form.Grid->SelectedIndex(), kTipo);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(form.Grid->SelectedIndex(), kNumero);
  PressKey(Qt::Key_F3);
  EXPECT_TRUE(buttons.empty());
  PressKey(Qt::Key_Return);
  PressKey(Qt::Key_F3);
  EXPECT_EQ(buttons, std::vector<int>{kCliente});
  data.table.Next();
  EXPECT_EQ(form.Grid->SelectedIndex(), kCliente) << "the selected column stays as the rows change";
}

TEST_F(DBGridTest, ARefusedMoveKeepsTheRowOnTheCurrentRecord) {
  // The refusal comes before the cursor moves, so the grid has to show row 0 again and not leave
  // the highlight on row 1.
  data.table.BeforeScroll = [](dataset::DataSet&) { dataset::Abort(); };
  PressKey(Qt::Key_Down);
  EXPECT_EQ(data.table.RecNo(), 1);
  EXPECT_EQ(form.Grid->currentIndex().row(), 0);
}

TEST_F(DBGridTest, SeveralRowsCanBeSelectedAndRowsGroupedUnderAColumn) {
  form.Grid->SetMultiSelect(true);
  const QRect second = form.Grid->visualRect(form.Grid->Model()->index(1, kCliente));
  const QRect third = form.Grid->visualRect(form.Grid->Model()->index(2, kCliente));
  QTest::mouseClick(form.Grid->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseClick(form.Grid->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
  const auto selected = form.Grid->SelectedBookmarks();
  ASSERT_EQ(selected.size(), 2u);
  data.table.GotoBookmark(selected[1]);
  EXPECT_EQ(data.table.FieldByName("CLIENTE").AsString(), "Açores Ltda");

  form.Grid->GroupBy(kTipo);
  DataSetModel* model = form.Grid->Model();
  // Two group rows join the three records: row 0 heads A with Zelbrun below it, and row 2 heads M
  // with Quennor and Açores Ltda at rows 3 and 4.
  ASSERT_EQ(model->rowCount(), 5);
  EXPECT_TRUE(model->IsGroupRow(0));
  EXPECT_EQ(Cell(0, 0), QString("Tipo: A"));
  EXPECT_EQ(Cell(1, kCliente), QString("Zelbrun"));
  EXPECT_EQ(Cell(2, 0), QString("Tipo: M"));
  EXPECT_EQ(ColumnTexts(kCliente).mid(3), QStringList({"Quennor", "Açores Ltda"}));
}

TEST_F(DBGridTest, AnEmptyGridSaysSoInTheSuitesLanguage) {
  data.table.EmptyDataSet();
  EXPECT_EQ(form.Grid->Model()->rowCount(), 0);
  EXPECT_EQ(form.Grid->FooterText(kPeso), QString("0,00"));
  EXPECT_EQ(DBGrid::NoDataText(), QString("<No data to display>"));
  duvka::test::TempDir dir;
  // The unnamed stream closes at the end of this statement, so the file is complete before Load
  // reads it. Both sections hold the same key, and the text under [1046] is the one expected.
  std::ofstream(dir / kSuiteTextsFile) << "[1033]\nscxGridNoDataInfoText=<No data>\n"
                                          "[1046]\nscxGridNoDataInfoText=<Sem dados para exibir>\n";
  ASSERT_TRUE(SuiteTexts::Load(dir / kSuiteTextsFile));
  EXPECT_EQ(DBGrid::NoDataText(), QString("<Sem dados para exibir>"));
  // SuiteTexts is reached through static calls, so the loaded texts would otherwise stay for later
  // tests.
  SuiteTexts::Reset();
}

// A column designed narrower than its title in the header's bold font is
// widened to show the title whole; a wider one keeps its width.
TEST_F(DBGridTest, EveryColumnShowsItsWholeTitle) {
  // These replace the form's five columns. 40 and 0 are too narrow for their titles and must grow;
  // 160 has room and must stay exactly 160.
  form.Grid->SetColumns({ColumnOf("NUMERO", "Nº. Ordem Venda", 40), ColumnOf("CLIENTE", "Cliente", 160),
                         ColumnOf("PESO", "Previsão Entrega", 0)});
  QHeaderView* header = form.Grid->horizontalHeader();
  for (int column = 0; column < 3; ++column)
    EXPECT_GE(form.Grid->columnWidth(column), header->sectionSizeHint(column)) << column;
  EXPECT_GT(form.Grid->columnWidth(kNumero), 40);
  EXPECT_EQ(form.Grid->columnWidth(kCliente), 160);
}

TEST_F(DBGridTest, AListFormIsSavedAsAPictureForAPersonToLookAt) {
  form.Grid->SetSelectedIndex(kPeso);
  const QPixmap picture = form.grab();
  const QDir folder(qEnvironmentVariable("DUVKA_BINARY_DIR", QDir::currentPath()) + "/test-artifacts/ui");
  ASSERT_TRUE(folder.mkpath("."));
  ASSERT_TRUE(picture.save(folder.filePath("list-form.png")));
  // QPixmap sizes are in device pixels, so this equality needs a device pixel ratio of 1.
  EXPECT_EQ(picture.size(), form.size());
}

}  // namespace
}  // namespace duvka::ui::test
