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
// new-item row. The form has a line edit and a save button beside the grid.
struct NewRowScene {
  explicit NewRowScene(bool goToNextCell) {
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
    form.DTVContainer->FindRecordByKey(dataset::Variant::Integer(12)).Expand(false);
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
  // Types `text` into the new-item row's cell; the last one is left open.
  void TypeCell(int column, const QString& text, bool close) {
    ViewTable* table = Products();
    const QModelIndex cell = table->model()->index(0, column);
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

}  // namespace
}  // namespace duvka::ui::test
