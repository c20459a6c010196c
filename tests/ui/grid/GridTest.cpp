/*
 * Works a three-level grid of invoices, containers and products through key presses, mouse clicks
 * and direct calls, then checks what the cells show, the state of the datasets and the rows stored
 * in the database. The fixture shows the form and offers helpers that find a view's table, click a
 * cell, type in it and read a column. After a change a test calls Settle before it looks at the
 * grid, and then usually asks for the table again instead of keeping the old pointer. A value
 * passes through three stages, the cell editor, the dataset's record and the stored row, and the
 * tests tell them apart by asking each one.
 */
#include "platform/ui/grid/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/dataset/Errors.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/grid/GridStyle.h"
#include "platform/ui/grid/ViewModel.h"
#include "platform/ui/grid/ViewTable.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"
#include "ui/grid/GridFixture.h"

namespace duvka::ui::test {
namespace {

using dataset::FieldType;
using dataset::Variant;

class GridTest : public UiTest {
 protected:
  // Key presses go to the focused widget of the active window, so no test body may start before
  // the form is active. A failed ASSERT here makes the framework skip the body.
  void SetUp() override {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Settle();
  }
  // Lets the grid lay itself out after what changed.
  void Settle() {
    // Events already queued run first, so that Refresh works on the state they leave behind.
    QApplication::processEvents();
    form.cxGrid1->Refresh();
  }
  // A view has one table for each expanded master record, and `part` picks among them: with three
  // containers expanded, part 2 is the products table of the third. A part out of range records a
  // failure and gives nullptr, because EXPECT does not stop the test.
  ViewTable* Table(GridView* view, std::size_t part = 0) {
    EXPECT_GT(view->Tables().size(), part) << view->objectName().toStdString();
    return view->Tables().size() > part ? view->Tables()[part] : nullptr;
  }
  // Reads the displayed text from the model, row by row. A new-item row counts as row 0, which is
  // why callers drop it with mid(1).
  QStringList Column(ViewTable* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
      texts << table->model()->index(row, column).data().toString();
    return texts;
  }
  // The cell is scrolled into view first, since visualRect gives viewport coordinates and a click
  // outside the viewport would miss it.
  void Click(ViewTable* table, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    table->scrollTo(table->model()->index(row, column));
    table->setFocus(Qt::MouseFocusReason);  // a click on a widget focuses it
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                      table->visualRect(table->model()->index(row, column)).center());
  }
  // Starts editing the focused cell and types `text` over its value.
  void TypeInCell(const QString& text) {
    PressKey(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(Focused());
    // ASSERT leaves only this helper; the calling test goes on after the failure is recorded.
    ASSERT_NE(editor, nullptr);
    // With the old value selected, the typed text replaces it instead of being added to it.
    editor->selectAll();
    TypeText(editor, text);
  }
  // Reads the dataset's current record, not the database, so the answer follows the focused row
  // and includes a value that is not yet posted.
  QString Numero() { return QString::fromStdString(data.Q_Container.FieldByName("NUMERO_CONTAINER").AsString()); }

  InvoiceData data;
  InvoiceGridForm form{data};
};

TEST_F(GridTest, ARefusedValueKeepsTheCellEditingAndAnAcceptedOneIsPostedOnLeavingTheRecord) {
  QStringList refused;
  // Only values beginning with X are refused: XPTO aborts, while MSKU 777777 passes untouched.
  form.DTVContainer->ColumnByField("NUMERO_CONTAINER")->OnValidate = [&](ViewColumn&, QString& value) {
    if (!value.startsWith("X")) return;
    refused << value;
    dataset::Abort();
  };
  form.DTVInvoice->Record(0).Expand(false);
  Settle();
  ViewTable* containers = Table(form.DTVContainer);
  Click(containers, 1, 1);
  TypeInCell("XPTO");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(refused, QStringList{"XPTO"});
  EXPECT_TRUE(containers->Editing());
  // The refusal stopped the value between the editor and the dataset, so the field still holds the
  // old number.
  EXPECT_EQ(Numero(), "MSKU 100002");

  // The refused editor is still open and focused, so the new value goes straight into it without
  // another F2.
  qobject_cast<QLineEdit*>(Focused())->selectAll();
  TypeText(Focused(), "MSKU 777777");
  PressKey(Qt::Key_Return);
  Settle();
  containers = Table(form.DTVContainer);
  EXPECT_FALSE(containers->Editing());
  EXPECT_EQ(containers->currentIndex().column(), 2) << "Enter goes on to the next cell";
  EXPECT_EQ(Numero(), "MSKU 777777");
  // Return moved to another cell of the same record, which writes the field but does not post; the
  // record stays in Edit until its row is left.
  EXPECT_EQ(data.Q_Container.State(), dataset::DataSetState::Edit);

  // Moving from row 1 to row 2 leaves container 11, and that is what posts it. The query below
  // goes through the connection to prove that the value reached the table.
  Click(containers, 2, 1);
  Settle();
  EXPECT_EQ(data.Q_Container.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(data.conn.QueryValue("SELECT NUMERO_CONTAINER FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 11").AsText(),
            "MSKU 777777");
}

TEST_F(GridTest, EveryColumnOfEveryLevelShowsItsWholeTitle) {
  // Product tables exist only under expanded containers, so without the full expansion the loops
  // would have no tables of the lower levels to measure.
  form.DTVInvoice->FullExpand();
  Settle();
  for (GridView* view : {form.DTVInvoice, form.DTVContainer, form.DTVContainerProduto})
    for (ViewTable* table : view->Tables())
      for (int column = 1; column < table->model()->columnCount(); ++column) {
        // A hidden column reports a width of 0 and would fail the comparison below.
        if (table->isColumnHidden(column)) continue;
        EXPECT_GE(table->columnWidth(column), table->horizontalHeader()->sectionSizeHint(column))
            << view->objectName().toStdString() << " " << column;
      }
}

TEST_F(GridTest, CtrlDelAsksAndDeletesOnlyOnYes) {
  form.DTVInvoice->Record(0).Expand(false);
  Settle();
  Click(Table(form.DTVContainer), 1, 1);
  // The answers are used in order: the first Ctrl+Del gets No and leaves 4 containers, the second
  // gets Yes and leaves 3.
  DialogScript script({mrNo, mrYes});
  PressKey(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(data.Count("CONTAINER"), 4);
  Settle();
  Click(Table(form.DTVContainer), 1, 1);
  PressKey(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(script.Texts(), QStringList({"Deseja excluir registro?", "Deseja excluir registro?"}));
  EXPECT_EQ(data.Count("CONTAINER"), 3);
  // SELECT 1 cannot give a null from a row it finds, so a null means that container 11 is gone.
  EXPECT_TRUE(data.conn.QueryValue("SELECT 1 FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 11").IsNull());
}

TEST_F(GridTest, TheNewItemRowInsertsUnderItsMasterRecord) {
  form.DTVContainerProduto->OptionsView.NewItemRow = true;
  form.DTVContainerProduto->OptionsView.NewItemRowInfoText = "Clique aqui para incluir um novo registro";
  // The new record needs a key of its own before it is posted; 900 is also how the query below
  // finds it.
  data.Q_ContainerProduto.OnNewRecord = [](dataset::DataSet& products) {
    products.FieldByName("ID_CONTAINER_PRODUTO").SetAsInteger(900);
  };
  form.DTVInvoice->Record(0).Expand(true);
  Settle();
  ViewTable* products = Table(form.DTVContainerProduto);
  EXPECT_EQ(Column(products, 1).first(), "Clique aqui para incluir um novo registro");
  // Row 0 is the new-item row with its hint text, so the stored products start at row 1.
  EXPECT_EQ(Column(products, 2).mid(1), QStringList({"Picanha", "Contrafilé"}));
  Click(products, 0, 1);
  TypeInCell("504");
  // Tab commits 504 and moves on to the description, so the next text is typed there.
  PressKey(Qt::Key_Tab);
  Settle();
  TypeInCell("Fraldinha");
  PressKey(Qt::Key_Return);
  Settle();
  // Both cells are filled but the row has not been left, so the record is still being inserted.
  // Its ID_CONTAINER is already 10, though only the key was set by the handler and two cells by
  // typing.
  EXPECT_EQ(data.Q_ContainerProduto.State(), dataset::DataSetState::Insert);
  EXPECT_EQ(data.Q_ContainerProduto.FieldByName("ID_CONTAINER").AsInteger(), 10);

  // Row 1 is Picanha, a stored product: going there leaves the new-item row and posts the insert,
  // taking the count from 4 to 5.
  Click(Table(form.DTVContainerProduto), 1, 1);
  Settle();
  EXPECT_EQ(data.Count("CONTAINER_PRODUTO"), 5);
  EXPECT_EQ(data.conn.QueryValue("SELECT ID_CONTAINER FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = 900 "
                                 "AND CODIGO_PRODUTO = 504 AND DESCRICAO = 'Fraldinha'")
                .AsInteger(),
            10);
  EXPECT_EQ(Column(Table(form.DTVContainerProduto), 2).mid(1), QStringList({"Picanha", "Contrafilé", "Fraldinha"}));
}

TEST_F(GridTest, WithoutTheInsertRightNothingIsInsertedInPlaceByAnyPath) {
  form.DTVContainerProduto->OptionsView.NewItemRow = true;
  // The option above still asks for a new-item row; the missing right has to win over it.
  form.cxGrid1->SetRights(false, true);
  form.DTVInvoice->Record(0).Expand(true);
  Settle();
  ViewTable* products = Table(form.DTVContainerProduto);
  EXPECT_EQ(Column(products, 2), QStringList({"Picanha", "Contrafilé"})) << "no new-item row";
  Click(products, 0, 1);
  PressKey(Qt::Key_Insert);
  EXPECT_FALSE(form.DTVContainerProduto->CanInsert());
  // Calls the write directly, past the keyboard and the screen, so the refusal must come from the
  // view itself and not only from the hidden row.
  EXPECT_FALSE(form.DTVContainerProduto->WriteCell({}, dataset::Variant::Integer(10),
                                                   form.DTVContainerProduto->Column(0), "504"));
  EXPECT_EQ(data.Q_ContainerProduto.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(data.Count("CONTAINER_PRODUTO"), 4);
}

TEST_F(GridTest, ReadOnlyCoversEveryLevelForKeyboardMouseAndNewItemRow) {
  form.DTVContainerProduto->OptionsView.NewItemRow = true;
  // Set once on the grid and not on a view, so the checks below cover containers and products
  // alike.
  form.cxGrid1->SetReadOnly(true);
  form.DTVInvoice->Record(0).Expand(true);
  Settle();
  // Yes is ready as the answer, so a delete question that did appear would be recorded and would
  // also cost a container.
  DialogScript script({mrYes});
  ViewTable* containers = Table(form.DTVContainer);
  Click(containers, 1, 1);
  PressKey(Qt::Key_F2);
  TypeText(containers, "Z");
  EXPECT_FALSE(Table(form.DTVContainer)->Editing());
  // The tick is tried at the middle of its cell and again 8 pixels from the left edge, so the test
  // does not depend on where the box is drawn; Space then tries it from the keyboard.
  const QRect tick = containers->visualRect(containers->model()->index(1, 3));
  QTest::mouseClick(containers->viewport(), Qt::LeftButton, {}, tick.center());
  QTest::mouseClick(containers->viewport(), Qt::LeftButton, {}, QPoint(tick.left() + 8, tick.center().y()));
  PressKey(Qt::Key_Space);
  PressKey(Qt::Key_Delete, Qt::ControlModifier);
  ViewTable* products = Table(form.DTVContainerProduto);
  EXPECT_EQ(Column(products, 2), QStringList({"Picanha", "Contrafilé"})) << "no new-item row";
  Click(products, 0, 1);
  PressKey(Qt::Key_Insert);
  // Goes to whatever widget has the focus, which would be a cell editor if Insert or the click had
  // opened one.
  TypeText(Focused(), "9");
  Settle();
  EXPECT_TRUE(script.Texts().isEmpty());
  EXPECT_EQ(data.Q_Container.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(data.Q_ContainerProduto.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(data.conn.QueryValue("SELECT LIBERADO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 11").AsText(), "0");
  EXPECT_EQ(data.Count("CONTAINER"), 4);
}

TEST_F(GridTest, ExpandingAnInvoiceShowsOnlyItsContainersAndFocusingAProductReportsItsView) {
  std::vector<QString> asked;
  form.DTVContainerProduto->OnCanFocusRecord = [&](GridView& view, const GridRecord& record, bool&) {
    asked.push_back(view.objectName() + " " + QString::fromStdString(record.Value("DESCRICAO").AsText()));
  };
  form.DTVInvoice->Record(0).Expand(false);
  Settle();
  ASSERT_EQ(form.DTVContainer->Tables().size(), 1u);
  EXPECT_EQ(Column(Table(form.DTVContainer), 1), QStringList({"MSKU 100001", "MSKU 100002", "MSKU 100003"}));
  // Expanding with false opens one level only: the containers show, but none of them has a
  // products table yet.
  EXPECT_TRUE(form.DTVContainerProduto->Tables().empty());

  form.DTVContainer->FindRecordByKey(dataset::Variant::Integer(10)).Expand(false);
  Settle();
  Click(Table(form.DTVContainerProduto), 1, 2);
  EXPECT_EQ(form.cxGrid1->FocusedView(), form.DTVContainerProduto);
  // A single entry means that the handler was asked once, for the clicked row, and not while the
  // levels were being expanded.
  EXPECT_EQ(asked, std::vector<QString>{"DTVContainerProduto Contrafilé"});
  // One click on a product places all three datasets: product 101, its container 10 and its
  // invoice 1.
  EXPECT_EQ(data.Q_ContainerProduto.FieldByName("ID_CONTAINER_PRODUTO").AsInteger(), 101);
  EXPECT_EQ(data.Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 10);
  EXPECT_EQ(data.Q_Invoice.FieldByName("ID_INVOICE").AsInteger(), 1);
  EXPECT_EQ(form.DTVContainerProduto->FocusedRecord().Value("CODIGO_PRODUTO").AsInteger(), 502);
}

TEST_F(GridTest, LeftAndRightCollapseAndExpandTheRecordThatTookTheFocusWithAllItsLevels) {
  GridRecord RecordInvoice;
  // Keeps a copy of the record that is taking the focus; the key handler below works on that copy
  // and does not ask the grid for the focused record.
  form.DTVInvoice->OnCanFocusRecord = [&](GridView&, const GridRecord& record, bool&) { RecordInvoice = record; };
  form.DTVInvoice->OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
      // Qt does not support exceptions leaving an event handler, so they end here; a failed expand
      // or collapse then shows only in the table counts below.
      try {
      if (key == Qt::Key_Left) RecordInvoice.Collapse(true);
      if (key == Qt::Key_Right) RecordInvoice.Expand(true);
    } catch (const std::exception&) {
    }
  };
  // Row 1 is clicked first so that the click on row 0 is a real change of record and fills
  // RecordInvoice with the first invoice.
  Click(form.cxGrid1->RootTable(), 1, 1);
  Click(form.cxGrid1->RootTable(), 0, 1);
  PressKey(Qt::Key_Right);
  Settle();
  EXPECT_EQ(form.DTVContainer->Tables().size(), 1u);
  EXPECT_EQ(form.DTVContainerProduto->Tables().size(), 3u) << "every container of the invoice expanded";
  EXPECT_EQ(Column(Table(form.DTVContainerProduto, 2), 2), QStringList()) << "a container without products";
  PressKey(Qt::Key_Left);
  Settle();
  EXPECT_TRUE(form.DTVContainer->Tables().empty());
  // Expanded again by one level only, the invoice would bring back product tables if the
  // containers had stayed expanded inside the collapsed record.
  form.DTVInvoice->Record(0).Expand(false);
  Settle();
  EXPECT_TRUE(form.DTVContainerProduto->Tables().empty()) << "collapsing took the levels below along";
}

TEST_F(GridTest, DeletingTwoSelectedContainersRemovesExactlyThoseThroughTheUpdateObject) {
  form.DTVInvoice->Record(0).Expand(false);
  Settle();
  Click(Table(form.DTVContainer), 0, 1);
  // Ctrl adds row 2 to the selection without taking in row 1 between them, so container 11 must
  // survive.
  Click(Table(form.DTVContainer), 2, 1, Qt::ControlModifier);
  EXPECT_EQ(form.cxGrid1->FocusedView(), form.DTVContainer);
  ASSERT_EQ(form.DTVContainer->SelectedRecords().size(), 2u);
  form.DTVContainer->DeleteSelection();
  Settle();
  QStringList left;
  // Reads the containers of all invoices, not only the expanded one, so 20 also proves that
  // nothing outside the selection was deleted.
  for (sql::Cursor rows = data.conn.Query("SELECT ID_CONTAINER FROM DUVKA_VEN.CONTAINER ORDER BY 1"); rows.Next();)
    left << QString::fromStdString(rows["ID_CONTAINER"].AsText());
  EXPECT_EQ(left, QStringList({"11", "20"}));
  EXPECT_EQ(Column(Table(form.DTVContainer), 1), QStringList{"MSKU 100002"});
}

// A column's best fit measures the first rows a view shows, whatever follows
// them: a list of 3,000 records fits as fast as one of 100, and a longer text
// far down leaves the width as the first rows need it.
TEST_F(GridTest, ABestFitMeasuresTheFirstRowsOfALongList) {
  dataset::MemDataSet items("Q_Itens");
  items.FieldDefs = {{"NOME", FieldType::String, 80}};
  items.CreateDataSet();
  // Record 2500 holds 60 wide letters, far past the first rows; the others are short, such as ITEM
  // 0.
  for (int row = 0; row < 3000; ++row)
    items.AppendRecord({Variant::Text(row == 2500 ? std::string(60, 'W') : "ITEM " + std::to_string(row))});
  DataSource source(&items);
  Grid grid;
  GridView* view = grid.AddView("DbtvItens", &source);
  ViewColumn* nome = view->AddColumn("DbtvItensNOME", "NOME", "Nome");
  nome->ApplyBestFit();
  const QFontMetrics metrics(QApplication::font());
  // The two bounds together show which rows were measured: wide enough for ITEM 99, yet narrower
  // than the long text of record 2500.
  EXPECT_GE(nome->Width(), metrics.horizontalAdvance("ITEM 99"));
  EXPECT_LT(nome->Width(), metrics.horizontalAdvance(QString(60, 'W')));
}

TEST_F(GridTest, ColumnSettingsChangedAtRunTimeShowAtOnce) {
  form.DTVInvoice->Record(0).Expand(false);
  Settle();
  ViewColumn* numero = form.DTVContainer->ColumnByField("NUMERO_CONTAINER");
  numero->SetCaption("Container");
  numero->SetWidth(200);
  Settle();
  ViewTable* containers = Table(form.DTVContainer);
  EXPECT_EQ(containers->model()->headerData(1, Qt::Horizontal).toString(), "Container");
  EXPECT_EQ(containers->columnWidth(1), 200);
  numero->SetVisible(false);
  Settle();
  EXPECT_TRUE(Table(form.DTVContainer)->isColumnHidden(1));
  numero->SetVisible(true);
  numero->ApplyBestFit();
  Settle();
  containers = Table(form.DTVContainer);
  // The best fit replaces the fixed 200 with a smaller width that still holds a container number.
  EXPECT_LT(numero->Width(), 200);
  EXPECT_GE(containers->columnWidth(1), containers->fontMetrics().horizontalAdvance("MSKU 100001"));

  const GridStyle cxStyle15(&form, "cxStyle15", GridStyle::FromWindowsColor(13619151));
  // A Windows colour keeps red in the lowest byte and blue in the highest: 16768991 is 255, 223,
  // 223 from high to low, so it becomes QColor(223, 223, 255) below. The grey above has three
  // equal bytes of 207 and could not show a swapped order.
  const GridStyle cxStyle21(&form, "cxStyle21", GridStyle::FromWindowsColor(16768991));
  EXPECT_EQ(cxStyle15.Color, QColor(207, 207, 207));
  numero->SetContentStyle(&cxStyle15);
  numero->SetEditing(false);
  Settle();
  const QModelIndex cell = Table(form.DTVContainer)->model()->index(0, 1);
  EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), cxStyle15.Color);
  EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable);
  numero->SetContentStyle(&cxStyle21);
  numero->SetEditing(true);
  Settle();
  // The index is taken again after Settle, because a model index is not meant to be kept across
  // changes to its model.
  const QModelIndex again = Table(form.DTVContainer)->model()->index(0, 1);
  EXPECT_EQ(again.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(223, 223, 255));
  EXPECT_TRUE(again.flags() & Qt::ItemIsEditable);

  form.DTVContainer->BeginUpdate();
  numero->SetVisible(false);
  // Only events run here, without Settle and its Refresh, so the column must stay visible through
  // BeginUpdate and then hide because of EndUpdate alone.
  QApplication::processEvents();
  EXPECT_FALSE(Table(form.DTVContainer)->isColumnHidden(1)) << "held back until EndUpdate";
  form.DTVContainer->EndUpdate();
  QApplication::processEvents();
  EXPECT_TRUE(Table(form.DTVContainer)->isColumnHidden(1));
}

TEST_F(GridTest, EnterAndTabWalkTheCellsAndGoOnToTheNextRecordAfterTheLast) {
  // Lets the walk go past the last cell: from column 1 to 2 and 3, then to column 1 of the next
  // row. Column 0 is not a stop.
  form.DTVContainer->OptionsBehavior.FocusCellOnCycle = true;
  form.DTVInvoice->Record(0).Expand(false);
  Settle();
  Click(Table(form.DTVContainer), 0, 1);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Table(form.DTVContainer)->currentIndex().column(), 2);
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(Table(form.DTVContainer)->currentIndex().column(), 3);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Table(form.DTVContainer)->currentIndex().row(), 1);
  EXPECT_EQ(Table(form.DTVContainer)->currentIndex().column(), 1);
  // The dataset moved along with the focus, from container 10 to 11.
  EXPECT_EQ(data.Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 11);
}

TEST_F(GridTest, ThePickListTellsItsColumnBeforeDroppingDownAndAChoiceIsPostedAtOnce) {
  QStringList heard;
  ViewColumn* tipo = form.DTVContainer->ColumnByField("DESC_TIPO_ESTUFAGEM");
  // Fills the list only when it is about to drop down, so the combo has 2 entries before showPopup
  // and 3 after it.
  tipo->OnInitPopup = [&](ViewColumn& column) {
    heard << "popup";
    column.Properties.Items = {"Local", "Terceirizado", "Armazem"};
  };
  // Reads the field inside the handler, so hearing Armazem proves that the dataset had the new
  // value before OnChange ran.
  tipo->OnChange = [&](ViewColumn&) {
    heard << "change " + QString::fromStdString(data.Q_Container.FieldByName("DESC_TIPO_ESTUFAGEM").AsString());
  };
  form.DTVInvoice->Record(0).Expand(false);
  Settle();
  Click(Table(form.DTVContainer), 1, 2);
  PressKey(Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(Focused());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 2);
  combo->showPopup();
  EXPECT_EQ(combo->count(), 3);
  combo->hidePopup();
  combo->setCurrentIndex(2);
  // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so the
  // test sends it by hand.
  emit combo->activated(2);
  EXPECT_EQ(heard, QStringList({"popup", "change Armazem"}));
  // The row was never left, yet the dataset is back in Browse: a choice from the list posts
  // without waiting for a change of record.
  EXPECT_EQ(data.Q_Container.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(data.conn.QueryValue("SELECT DESC_TIPO_ESTUFAGEM FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 11").AsText(),
            "Armazem");
}

TEST_F(GridTest, ButtonLinkAndLookupCellsRunTheirHandlersAndShowTheListText) {
  QStringList heard;
  ViewColumn* numero = form.DTVContainer->ColumnByField("NUMERO_CONTAINER");
  numero->Properties.Kind = EditorKind::Button;
  numero->OnButtonClick = [&](ViewColumn& column) { heard << "search " + column.objectName(); };
  ViewColumn* descricao = form.DTVContainerProduto->ColumnByField("DESCRICAO");
  descricao->Properties.Kind = EditorKind::HyperLink;
  descricao->OnStartClick = [&](ViewColumn&) {
    heard << "open " + QString::fromStdString(data.Q_ContainerProduto.FieldByName("DESCRICAO").AsString());
  };
  dataset::MemDataSet products("Q_LookupProduto");
  products.FieldDefs = {{"CODIGO", FieldType::Integer}, {"NOME", FieldType::String, 30}};
  products.CreateDataSet();
  products.AppendRecord({Variant::Integer(501), Variant::Text("Picanha bovina")});
  products.AppendRecord({Variant::Integer(502), Variant::Text("Contrafilé bovino")});
  DataSource DS_LookupProduto(&products);
  ViewColumn* produto = form.DTVContainerProduto->ColumnByField("CODIGO_PRODUTO");
  produto->Properties.Kind = EditorKind::Lookup;
  // The cell looks up its own value in KeyField and shows ListField: a product with code 501 reads
  // Picanha bovina.
  produto->Properties.ListSource = &DS_LookupProduto;
  produto->Properties.KeyField = "CODIGO";
  produto->Properties.ListField = "NOME";
  form.DTVInvoice->Record(0).Expand(true);
  Settle();

  Click(Table(form.DTVContainer), 0, 1);
  PressKey(Qt::Key_F3);
  // The second F3 must do nothing, so only one search entry is expected in `heard`.
  numero->Properties.ButtonEnabled = false;
  PressKey(Qt::Key_F3);
  ViewTable* items = Table(form.DTVContainerProduto);
  EXPECT_EQ(Column(items, 1), QStringList({"Picanha bovina", "Contrafilé bovino"}));
  EXPECT_FALSE(items->model()->index(1, 2).flags() & Qt::ItemIsEditable);
  // One click both moves to the row and opens the link. The handler hears Contrafilé, so the
  // dataset was already on that row when it ran.
  Click(items, 1, 2);
  EXPECT_EQ(heard, QStringList({"search DTVContainerNUMERO_CONTAINER", "open Contrafilé"}));

  Click(Table(form.DTVContainerProduto), 0, 1);
  PressKey(Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(Focused());
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  PressKey(Qt::Key_Return);
  // The chosen entry shows Contrafilé bovino, but the field receives its key, 502.
  EXPECT_EQ(data.Q_ContainerProduto.FieldByName("CODIGO_PRODUTO").AsInteger(), 502);
}

TEST_F(GridTest, AThreeLevelGridIsSavedAsAPictureForAPersonToLookAt) {
  form.DTVInvoice->Record(0).Expand(true);
  form.DTVInvoice->Record(1).Expand(false);
  Settle();
  Click(Table(form.DTVContainerProduto), 1, 3);
  Settle();
  EXPECT_FALSE(SaveScreenshot(form, "ui", "three-level-grid").isEmpty());
  EXPECT_EQ(form.cxGrid1->FocusedView(), form.DTVContainerProduto);
  // One containers table for each expanded invoice.
  EXPECT_EQ(form.DTVContainer->Tables().size(), 2u);
  // The footer adds the quantities of the first products table, 1200 + 800.5 = 2000.5, and shows
  // them with a dot for thousands, a decimal comma and three decimals.
  EXPECT_EQ(Table(form.DTVContainerProduto)->FooterText(3), "2.000,500");
}

}  // namespace
}  // namespace duvka::ui::test
