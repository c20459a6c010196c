// A row typed in the new-item row of a grid that has no other row is posted
// by each way a user finishes it: Enter on its last cell, leaving the grid,
// or a button of the form.
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/grid/ViewTable.h"
#include "platform/ui/windows/SpeedButton.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"
#include "ui/grid/GridFixture.h"

namespace duvka::ui::test {
namespace {

using dataset::DataSetState;

// Container 12 has no products: expanded, its products table holds only the
// new-item row (container 10 has Picanha and Contrafilé under it). The form
// has a line edit and a save button beside the grid.
struct NewRowScene {
  explicit NewRowScene(bool goToNextCell, int container = 12) {
    form.DTVContainerProduto->OptionsView.NewItemRow = true;
    form.DTVContainerProduto->OptionsBehavior.GoToNextCellOnEnter = goToNextCell;
    data.Q_ContainerProduto.OnNewRecord = [](dataset::DataSet& products) {
      products.FieldByName("ID_CONTAINER_PRODUTO").SetAsInteger(900);
    };
    outside = new QLineEdit(&form);
    outside->setObjectName("edtObservacao");
    form.layout()->addWidget(outside);
    B_Grava = new SpeedButton(&form, "B_Grava", "Grava");
    B_Grava->OnClick([this] { storedAtSave = Count(); });
    form.layout()->addWidget(B_Grava);
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    form.DTVInvoice->Record(0).Expand(false);
    form.DTVContainer->FindRecordByKey(dataset::Variant::Integer(container)).Expand(false);
    Settle();
  }
  void Settle() {
    QApplication::processEvents();
    form.cxGrid1->Refresh();
  }
  ViewTable* Products() {
    EXPECT_EQ(form.DTVContainerProduto->Tables().size(), 1u);
    return form.DTVContainerProduto->Tables().empty() ? nullptr : form.DTVContainerProduto->Tables().front();
  }
  // Types `text` into the cell of `row` (the new-item row's by default);
  // unless `close`, the cell is left open.
  void TypeCell(int column, const QString& text, bool close, int row = 0) {
    ViewTable* table = Products();
    const QModelIndex cell = table->model()->index(row, column);
    table->setFocus(Qt::MouseFocusReason);
    // A click on the current cell would open its editor a moment later.
    if (table->currentIndex() != cell)
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    PressKey(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(Focused());
    ASSERT_NE(editor, nullptr) << column;
    editor->selectAll();
    TypeText(editor, text);
    if (!close) return;
    PressKey(Qt::Key_Return);
    Settle();
  }
  std::int64_t Count() {
    return data.conn.QueryValue("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 12").AsInteger();
  }
  // The rows of the products table that show `description`.
  int RowsShowing(const QString& description) {
    int rows = 0;
    for (int row = 0; row < Products()->model()->rowCount(); ++row)
      rows += Products()->model()->index(row, 2).data().toString() == description;
    return rows;
  }
  void ClickOutside() {
    outside->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(outside, Qt::LeftButton);
  }

  InvoiceData data;
  InvoiceGridForm form{data};
  QLineEdit* outside;
  SpeedButton* B_Grava;
  std::int64_t storedAtSave = -1;
};

class GridNewRowTest : public UiTest {};

TEST_F(GridNewRowTest, ARowTypedAsTheGridsOnlyRowIsPostedWhenTheUserFinishesIt) {
  struct Case {
    const char* name;
    bool goToNextCell;
    int cells;  // typed, left to right; the last one stays open
    std::function<void(NewRowScene&)> finish;
  };
  const Case cases[] = {
      {"Return on the last cell", true, 3, [](NewRowScene&) { PressKey(Qt::Key_Return); }},
      {"Tab on the last cell", true, 3, [](NewRowScene&) { PressKey(Qt::Key_Tab); }},
      {"Return on the last cell, staying in the cell", false, 3, [](NewRowScene&) { PressKey(Qt::Key_Return); }},
      {"a click outside the grid while the cell is edited", true, 3, [](NewRowScene& s) { s.ClickOutside(); }},
      {"a click outside the grid after the cell was written", false, 2,
       [](NewRowScene& s) {
         PressKey(Qt::Key_Return);
         s.Settle();
         s.ClickOutside();
       }},
      {"the form's button while the cell is edited", true, 3,
       [](NewRowScene& s) {
         QTest::mouseClick(s.B_Grava, Qt::LeftButton);
         EXPECT_EQ(s.storedAtSave, 1) << "posted before the button's handler ran";
       }},
  };
  const QStringList values{"504", "Fraldinha", "12"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<NewRowScene>(c.goToNextCell);
    ASSERT_EQ(scene->Products()->model()->rowCount(), 1);
    DialogScript script;
    for (int column = 1; column <= c.cells; ++column) scene->TypeCell(column, values[column - 1], column < c.cells);
    EXPECT_EQ(scene->Count(), 0) << "nothing written while the row is typed";
    c.finish(*scene);
    scene->Settle();
    EXPECT_TRUE(script.Texts().isEmpty()) << script.Texts().join('|').toStdString();
    EXPECT_EQ(scene->data.Q_ContainerProduto.State(), DataSetState::Browse);
    EXPECT_EQ(scene->Count(), 1);
    EXPECT_EQ(scene->data.conn
                  .QueryValue("SELECT CODIGO_PRODUTO FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = 900")
                  .AsInteger(),
              504);
    if (c.cells == 3) {
      EXPECT_EQ(scene->data.conn
                    .QueryValue("SELECT QUANTIDADE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = 900")
                    .AsFloat(),
                12.0);
    }
    ViewTable* products = scene->Products();
    ASSERT_EQ(products->model()->rowCount(), 2) << "the new-item row and the stored row";
    EXPECT_EQ(products->model()->index(1, 2).data().toString(), "Fraldinha");
  }
}

// A refused new row stays typed: the button's handler does not run, and the
// user is left in the grid to correct it.
TEST_F(GridNewRowTest, ARefusedNewRowKeepsTheFormsButtonFromRunning) {
  NewRowScene scene(true);
  scene.data.Q_ContainerProduto.BeforePost = [](dataset::DataSet& products) {
    if (products.FieldByName("QUANTIDADE").IsNull()) {
      MessageDlg("Informe a quantidade", mtWarning, {mbOK});
      dataset::Abort();
    }
  };
  DialogScript script;
  scene.TypeCell(1, "504", true);
  scene.TypeCell(2, "Fraldinha", false);
  QTest::mouseClick(scene.B_Grava, Qt::LeftButton);
  scene.Settle();
  EXPECT_EQ(script.Texts(), QStringList{"Informe a quantidade"});
  EXPECT_EQ(scene.storedAtSave, -1);
  EXPECT_EQ(scene.data.Q_ContainerProduto.State(), DataSetState::Insert);
  EXPECT_EQ(scene.data.Q_ContainerProduto.FieldByName("DESCRICAO").AsString(), "Fraldinha");
  EXPECT_EQ(scene.Count(), 0);
}

// Esc on a refused row being typed drops the row, whether its cell is still
// open or not, and the grid shows the stored rows again; the window's own Esc
// ("Sair") is left for when no row is typed.
TEST_F(GridNewRowTest, EscDropsARefusedRowAndLeavesTheWindowsEscAlone) {
  for (const bool cellOpen : {true, false}) {
    SCOPED_TRACE(cellOpen ? "cell open" : "cell closed");
    NewRowScene scene(true);
    int sair = 0;
    auto* Sair1 = new QAction("Sair", &scene.form);
    Sair1->setShortcut(Qt::Key_Escape);
    QObject::connect(Sair1, &QAction::triggered, [&sair] { ++sair; });
    scene.form.addAction(Sair1);
    scene.data.Q_ContainerProduto.BeforePost = [](dataset::DataSet&) {
      MessageDlg("Informe a quantidade", mtWarning, {mbOK});
      dataset::Abort();
    };
    DialogScript script;
    scene.TypeCell(1, "504", true);
    scene.TypeCell(2, "Fraldinha", !cellOpen);
    QTest::mouseClick(scene.B_Grava, Qt::LeftButton);
    scene.Settle();
    ASSERT_EQ(script.Texts(), QStringList{"Informe a quantidade"});
    ASSERT_EQ(scene.data.Q_ContainerProduto.State(), DataSetState::Insert);
    QTest::keyClick(Focused(), Qt::Key_Escape);
    scene.Settle();
    EXPECT_EQ(scene.data.Q_ContainerProduto.State(), DataSetState::Browse);
    EXPECT_EQ(sair, 0);
    EXPECT_EQ(script.Texts().size(), 1) << "nothing posted again";
    EXPECT_EQ(scene.Products()->model()->rowCount(), 1) << "only the new-item row, empty";
    EXPECT_TRUE(scene.Products()->model()->index(0, 2).data().toString().isEmpty());
    QTest::keyClick(Focused(), Qt::Key_Escape);
    EXPECT_EQ(sair, 1) << "with no row typed, Esc is the window's";
  }
}

// A new row whose write the server refuses once posted (its key is another
// row's) is typed again: it shows once, as the row being typed, until Esc
// drops it; the refusal is said once.
TEST_F(GridNewRowTest, ANewRowTheServerRefusesShowsOnceUntilEscDropsIt) {
  NewRowScene scene(true);
  scene.data.conn.Execute("INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO VALUES (900, 11, 501, 'Maminha', 1)");
  QStringList errors;
  Application::Instance().SetOnException([&errors](const std::exception& error) { errors << error.what(); });
  DialogScript script;
  scene.TypeCell(1, "504", true);
  scene.TypeCell(2, "Fraldinha", true);
  scene.TypeCell(3, "12", false);
  PressKey(Qt::Key_Return);
  scene.Settle();
  EXPECT_EQ(errors.size(), 1) << errors.join('|').toStdString();
  EXPECT_EQ(scene.data.Q_ContainerProduto.State(), DataSetState::Insert);
  EXPECT_EQ(scene.RowsShowing("Fraldinha"), 1);
  EXPECT_EQ(scene.Products()->model()->rowCount(), 2) << "the new-item row and the refused row";
  QTest::keyClick(Focused(), Qt::Key_Escape);
  scene.Settle();
  EXPECT_EQ(scene.data.Q_ContainerProduto.State(), DataSetState::Browse);
  EXPECT_EQ(scene.RowsShowing("Fraldinha"), 0);
  EXPECT_EQ(scene.Products()->model()->rowCount(), 1);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(script.Texts().isEmpty());
}

// A product changed and left by a click on the new-item row is posted, as
// when another row is clicked: a refusal is said at once, once, and keeps the
// user on the product with what was typed.
TEST_F(GridNewRowTest, AChangedRowLeftForTheNewItemRowIsPostedOrRefusedAtOnce) {
  const char* const kProduzida = "A Quantidade não pode ser menor que a produzida(1200)";
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "posted");
    NewRowScene scene(false, 10);
    if (refused)
      scene.data.Q_ContainerProduto.BeforePost = [kProduzida](dataset::DataSet& products) {
        if (products.FieldByName("QUANTIDADE").AsFloat() < 1200) {
          MessageDlg(kProduzida, mtWarning, {mbOK});
          dataset::Abort();
        }
      };
    DialogScript script;
    ASSERT_EQ(scene.Products()->model()->index(1, 2).data().toString(), "Picanha");
    scene.TypeCell(3, "1199", true, 1);
    ViewTable* products = scene.Products();
    QTest::mouseClick(products->viewport(), Qt::LeftButton, {},
                      products->visualRect(products->model()->index(0, 2)).center());
    scene.Settle();
    const auto stored = [&] {
      return scene.data.conn.QueryValue("SELECT QUANTIDADE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = 100")
          .AsFloat();
    };
    if (refused) {
      EXPECT_EQ(script.Texts(), QStringList{kProduzida});
      EXPECT_EQ(scene.data.Q_ContainerProduto.State(), DataSetState::Edit);
      EXPECT_EQ(scene.data.Q_ContainerProduto.FieldByName("QUANTIDADE").AsFloat(), 1199.0);
      EXPECT_EQ(scene.Products()->currentIndex().row(), 1) << "the user stays on the product";
      EXPECT_EQ(stored(), 1200.0);
    } else {
      EXPECT_TRUE(script.Texts().isEmpty());
      EXPECT_EQ(scene.data.Q_ContainerProduto.State(), DataSetState::Browse);
      EXPECT_EQ(stored(), 1199.0);
    }
  }
}

}  // namespace
}  // namespace duvka::ui::test
