// The export order list driven offscreen as a user would: companies, shipping
// status and contract category choose the orders listed, highest first.
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <vector>

#include <QLineEdit>

#include "ExportOrderServer.h"
#include "OtherUsersSave.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/LanguageDispatcher.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

// Shows a list, sets its filters as a user would and reads back what it holds. Each test builds
// its own list and hands it to the helpers, so no choice is carried from one test to the next.
// Listed reads the dataset behind the grid, the tests look at the grid's model separately, and
// SaveDescription goes through the real editor. Tests that must stay free of dialogs declare a
// DialogScript before the list and compare its texts at the end.
class OrdemVendaExportacaoTest : public ExportOrderServer {
 protected:
  void Show(TF_OrdemVendaExportacao& list) {
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  }
  // Picks the company in the company box with the keyboard.
  static void ChooseCompany(TF_OrdemVendaExportacao& list, int company) {
    ui::DBLookupComboBox& box = *list.DBLookupComboBox1;
    // findData gives -1 for a company the box does not hold, and the assertion names it.
    const int wanted = box.findData(QString::number(company));
    ASSERT_GE(wanted, 0) << company;
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Home);
    // The index is counted from Home: a company at index 2 takes two presses of Down.
    for (int index = 0; index < wanted; ++index) QTest::keyClick(&box, Qt::Key_Down);
    ASSERT_EQ(box.currentIndex(), wanted);
  }
  // Clicks the title of the grid's column `title`.
  static void ClickTitle(TF_OrdemVendaExportacao& list, const QString& title) {
    int column = 0;
    // The search stops at the column count when no title matches, which the assertion below
    // reports.
    while (column < list.grdOV->Model()->columnCount() &&
           list.grdOV->model()->headerData(column, Qt::Horizontal).toString() != title)
      ++column;
    ASSERT_LT(column, list.grdOV->Model()->columnCount()) << title.toStdString();
    // A title outside the visible part of the grid cannot be clicked, so its column is scrolled
    // into view first.
    list.grdOV->scrollTo(list.grdOV->Model()->index(0, column));
    ui::test::ClickTitle(list.grdOV, column);
  }
  // "Altera" on the current order, its description typed over and "Grava".
  static void SaveDescription(TF_OrdemVendaExportacao& list, const char* description) {
    TF_OrdemVendaExportacaoDetalhe* editor = F_OrdemVendaExportacaoDetalhe;
    // Queued before the click on "Altera", which returns after the modal editor has closed; the
    // captured text therefore outlives the steps.
    ui::test::WhenShown(editor, [&] {
      auto* edit = editor->findChild<QLineEdit*>("edtDescricao");
      edit->setFocus();
      // Selecting the old description makes the typing replace it.
      edit->selectAll();
      ui::test::TypeText(edit, description);
      QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(list.B_Altera, Qt::LeftButton);
  }
  static std::vector<std::int64_t> Listed(TF_OrdemVendaExportacao& list) {
    std::vector<std::int64_t> orders;
    // An empty dataset has no record to bookmark, so it is answered before the bookmark is taken.
    if (list.MainTable.IsEmpty()) return orders;
    const dataset::Bookmark current = list.MainTable.GetBookmark();
    for (list.MainTable.First(); !list.MainTable.Eof(); list.MainTable.Next())
      orders.push_back(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger());
    // Walking the rows moves the current one. The bookmark puts it back, so a test can call Listed
    // and still check which order is current.
    list.MainTable.GotoBookmark(current);
    return orders;
  }
};

TEST_F(OrdemVendaExportacaoTest, FiltersChooseTheOrdersOfTheCompanyHighestFirst) {
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
  Show(list);
  // The state the list opens in: company 1, open orders, with contract.
  EXPECT_EQ(list.DBLookupComboBox1->currentText(), "( 01) FRIGORIFICO EXEMPLO LTDA");
  EXPECT_TRUE(list.RdBtnAbertas->isChecked());
  EXPECT_TRUE(list.rbComContrato->isChecked());
  EXPECT_EQ(Listed(list), std::vector<std::int64_t>{700});

  // The buttons belong to the list, so the cases are built after it and point into it.
  struct Case {
    int company;
    QRadioButton* situation;
    QRadioButton* category;
    std::vector<std::int64_t> orders;
  };
  // "Ambas" is the union of open and closed, still highest first: for company 2, the closed 852
  // falls between 3121 and 851.
  const std::vector<Case> cases{
      {1, list.RdBtnFechadas, list.rbComContrato, {801}},
      {1, list.RdBtnAmbas, list.rbComContrato, {801, 700}},
      {1, list.RdBtnAbertas, list.rbSemContrato, {802}},
      {1, list.RdBtnFechadas, list.rbSemContrato, {803}},
      {1, list.RdBtnAmbas, list.rbSemContrato, {803, 802}},
      {2, list.RdBtnAbertas, list.rbComContrato, {3204, 3203, 3202, 3123, 3122, 3121, 851}},
      {2, list.RdBtnFechadas, list.rbComContrato, {852}},
      {2, list.RdBtnAmbas, list.rbComContrato, {3204, 3203, 3202, 3123, 3122, 3121, 852, 851}},
      {2, list.RdBtnAbertas, list.rbSemContrato, {853}},
      {4, list.RdBtnAmbas, list.rbComContrato, {3201}},
  };
  for (const Case& c : cases) {
    // Company, situation and category are set anew for each case, so the cases do not depend on
    // their order.
    ChooseCompany(list, c.company);
    QTest::mouseClick(c.situation, Qt::LeftButton);
    QTest::mouseClick(c.category, Qt::LeftButton);
    SCOPED_TRACE(testing::Message() << "company " << c.company << ", " << c.situation->objectName().toStdString()
                                    << ", " << c.category->objectName().toStdString());
    EXPECT_EQ(Listed(list), c.orders);
    // Listed reads the dataset; this checks that the grid shows as many rows.
    EXPECT_EQ(list.grdOV->Model()->rowCount(), static_cast<int>(c.orders.size()));
    if (!c.orders.empty()) {
      EXPECT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), c.orders.front());
    }
    // Changing and deleting need a row, a new order does not. The cases here have rows; the
    // company without orders has a test of its own.
    EXPECT_EQ(list.B_Altera->isEnabled(), !c.orders.empty());
    EXPECT_EQ(list.B_Exclui->isEnabled(), !c.orders.empty());
    EXPECT_TRUE(list.B_Novo->isEnabled());
  }
  EXPECT_EQ(script.Texts(), QStringList());
}

// Ordered by a column title, the list keeps that order after "Grava": on its
// first row, the saved order where its new description puts it, and, once
// another user's process has saved, their change in its place too, each as
// "Localiza" then lists them.
TEST_F(OrdemVendaExportacaoTest, AfterGravaAListOrderedByATitleShowsEachOrderInThatOrder) {
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
  Show(list);
  ChooseCompany(list, 2);
  ClickTitle(list, "Descrição");
  // The starting order is read from the list itself, so the test does not depend on the demo
  // descriptions.
  std::vector<std::int64_t> expected = Listed(list);
  ASSERT_EQ(expected.size(), 7u);
  const std::int64_t first = expected.front();
  ASSERT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), first);

  SaveDescription(list, "ZZ ULTIMA");
  // "ZZ ULTIMA" sends the first order to the end: a b c d e f g becomes b c d e f g a.
  expected.erase(expected.begin());
  expected.push_back(first);
  EXPECT_EQ(Listed(list), expected);
  EXPECT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), expected.front());
  // Locate makes the saved order current so that its description can be read.
  EXPECT_EQ(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(first)}, {}), true);
  EXPECT_EQ(list.MainTable.FieldByName("DESCRICAO").AsString(), "ZZ ULTIMA");
  // Back to the first row, since the next save works on the current order and expects it to be the
  // first.
  list.MainTable.First();

  // In b c d e f g a this is e, an order from the middle, so that its move to the front can be
  // seen.
  const std::int64_t moved = expected[3];
  // The change is made by another process on the file itself, and Release has it committed before
  // the list saves again; until then the process holds the write lock.
  OtherUsersSave(server.File(), QString("UPDATE \"DUVKA_VEN.ORDEM_VENDA\" SET DESCRICAO = '00 PRIMEIRA' "
                                        "WHERE ID_ORDEM_VENDA = %1")
                                    .arg(moved))
      .Release();
  const std::int64_t saved = expected.front();
  SaveDescription(list, "ZZZ ULTIMA");
  // Position 3 is removed before the front, because removing the front first would shift it to 2.
  // From b c d e f g a the result is e c d f g a b.
  expected.erase(expected.begin() + 3);
  expected.erase(expected.begin());
  expected.insert(expected.begin(), moved);
  expected.push_back(saved);
  EXPECT_EQ(Listed(list), expected);
  EXPECT_EQ(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), moved);
  // "Localiza" lists the orders again, and the order on the screen has to be the same as after the
  // save.
  QTest::mouseClick(list.B_Localiza, Qt::LeftButton);
  EXPECT_EQ(Listed(list), expected);
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(OrdemVendaExportacaoTest, RowsShowTheirStampsNamesStatusAndTheCompanysMasks) {
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
  Show(list);
  // Leaves company 1's closed order with contract, 801, as the current row.
  QTest::mouseClick(list.RdBtnFechadas, Qt::LeftButton);
  dataset::DataSet& orders = list.MainTable;
  // User, date and time of the closing are joined in one text; an open order has an empty one, as
  // checked further down.
  EXPECT_EQ(orders.FieldByName("FECHAMENTO").AsString(), "USER1 - 03/03/2020 14:05:09");
  EXPECT_EQ(orders.FieldByName("RAZAO_SOCIAL_CLIENTE").AsString(), "SAMPLEFORD MEAT TRADERS LTD");
  EXPECT_EQ(orders.FieldByName("DESCRICAO_PRODUTO").AsString(), "PICANHA BOVINA CONGELADA");
  EXPECT_EQ(orders.FieldByName("QTD_INVOICE").AsInteger(), 1);
  EXPECT_EQ(orders.FieldByName("CONTAINER").AsInteger(), 1);
  // Masks come with the company: these are company 1's, and a company without orders has none.
  EXPECT_EQ(orders.FieldByName("numero_referencia_frigorifico").EditMask, "FE-00/000;1;_");
  EXPECT_EQ(orders.FieldByName("NUMERO_CONTRATO_PREFERENCIA").EditMask, "CC-000000;0");
  EXPECT_EQ(orders.FieldByName("percentual_comissao").DisplayText(), "1,50");
  // The first column holds the integration status. It is hidden for company 1 and shown for
  // company 2.
  EXPECT_TRUE(list.grdOV->isColumnHidden(0));

  ChooseCompany(list, 2);
  QTest::mouseClick(list.RdBtnAbertas, Qt::LeftButton);
  // Highest first, 851 is the last of the open orders, so it has to be located.
  ASSERT_TRUE(orders.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(851)}));
  EXPECT_EQ(orders.FieldByName("STATUS_INTEGRACAO").AsString(), "ERRO");
  EXPECT_EQ(orders.FieldByName("NUMERO_PROFORMA").AsString(), "PF-0012/26");
  EXPECT_EQ(orders.FieldByName("IMPORTADOR_PROFORMA").AsString(), "SAMPLEFORD MEAT TRADERS LTD");
  EXPECT_EQ(orders.FieldByName("NOME_COMPRADOR").AsString(), "COMPRADOR EXEMPLO (TRADING DESK)");
  EXPECT_EQ(orders.FieldByName("FECHAMENTO").AsString(), "");
  EXPECT_FALSE(list.grdOV->isColumnHidden(0));
  EXPECT_EQ(list.grdOV->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Integração");
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(OrdemVendaExportacaoTest, ACompanyWithoutOrdersLeavesOnlyNewAndNoMasks) {
  TF_OrdemVendaExportacao list;
  Show(list);
  ChooseCompany(list, 3);
  EXPECT_TRUE(list.MainTable.IsEmpty());
  EXPECT_TRUE(list.B_Novo->isEnabled());
  EXPECT_FALSE(list.B_Altera->isEnabled());
  EXPECT_FALSE(list.B_Exclui->isEnabled());
  EXPECT_TRUE(list.grdOV->isColumnHidden(0));
  EXPECT_EQ(list.MainTable.FieldByName("numero_referencia_frigorifico").EditMask, "");
  // isVisibleTo tells whether the button would show with its window, whatever the state of the
  // window itself.
  EXPECT_FALSE(list.B_Print->isVisibleTo(&list));
  EXPECT_TRUE(list.B_LocalizaInvoice->isVisibleTo(&list));
  // The x positions check the order from left to right: invoice search, separator, exit.
  EXPECT_GT(list.B_Sair->x(), list.SeparadorInvoice->x());
  EXPECT_GT(list.SeparadorInvoice->x(), list.B_LocalizaInvoice->x());
}

TEST_F(OrdemVendaExportacaoTest, TheWeekListHoldsWeeks01To52) {
  TF_OrdemVendaExportacao list;
  Show(list);
  // The list is shown a second time on purpose: if showing it added the weeks again, there would
  // be 104.
  list.hide();
  Show(list);
  ASSERT_EQ(list.cdsSemanas.RecordCount(), 52);
  list.cdsSemanas.First();
  EXPECT_EQ(list.cdsSemanas.FieldByName("SEMANA").AsString(), "Week 01");
  EXPECT_EQ(list.cdsSemanas.FieldByName("NUMERO_SEMANA").AsInteger(), 1);
  list.cdsSemanas.Last();
  EXPECT_EQ(list.cdsSemanas.FieldByName("SEMANA").AsString(), "Week 52");
  EXPECT_EQ(list.cdsSemanas.FieldByName("NUMERO_SEMANA").AsInteger(), 52);
}

TEST_F(OrdemVendaExportacaoTest, ANewHeaderGetsItsDefaultsWhateverTheFilters) {
  TF_OrdemVendaExportacao list;
  Show(list);
  // Filters other than the opening ones: the company goes into the header, but the category still
  // starts as "C" although orders without contract are listed.
  ChooseCompany(list, 2);
  QTest::mouseClick(list.RdBtnFechadas, Qt::LeftButton);
  QTest::mouseClick(list.rbSemContrato, Qt::LeftButton);
  list.MainTable.Insert();
  const auto text = [&](const char* field) { return list.MainTable.FieldByName(field).AsString(); };
  // A lower bound, since the test does not fix the number itself.
  EXPECT_GE(list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(), 1000);
  EXPECT_EQ(list.MainTable.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
  EXPECT_EQ(text("CATEGORIA"), "C");
  EXPECT_EQ(text("TIPO"), "ED");
  EXPECT_EQ(text("TIPO_CONSIGNATARIO"), "N");
  EXPECT_EQ(text("TIPO_COMISSAO"), "G");
  EXPECT_EQ(text("PRE_PAGAMENTO"), "P");
  EXPECT_EQ(text("USUARIO_CRIACAO"), "DUVKA");
  EXPECT_EQ(text("CIFRA_MOEDA_NACIONAL"), "R$");
  EXPECT_EQ(list.MainTable.FieldByName("PERCENTUAL_COMISSAO").AsFloat(), 0);
  EXPECT_EQ(list.MainTable.FieldByName("VALOR_ADIANTAMENTO").AsFloat(), 0);
  EXPECT_EQ(list.MainTable.FieldByName("EXIGENCIA").AsInteger(), 0);
  // The insert is dropped, so no half-made order stays in the dataset when the list goes away.
  list.MainTable.Cancel();
}

TEST_F(OrdemVendaExportacaoTest, AHeaderIsWrittenInsertedChangedAndDeletedThroughItsUpdateStatements) {
  ui::DialogScript script;
  TF_OrdemVendaExportacao list;
  Show(list);
  dataset::Query& orders = list.MainTable;
  // Counted first, so that the end can show the table back at its starting size.
  const std::int64_t demoOrders = session->QueryValue("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA").AsInteger();
  orders.Insert();
  const std::int64_t order = orders.FieldByName("ID_ORDEM_VENDA").AsInteger();
  orders.FieldByName("DESCRICAO").SetAsString("CORTES RESFRIADOS - TESTE");
  orders.FieldByName("SHIP_SEMANA_INICIO").SetAsInteger(14);
  // What the header rules ask of a direct export: a country and a production company.
  orders.FieldByName("CODIGO_PAIS").SetAsString("999");
  // Written straight to the database before the header is posted, since the rules look for a
  // production company. It can name the order because the number is given on insert.
  session->Execute("INSERT INTO DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO (ID_ORDEM_VENDA_LINHA_PRODUCAO, ID_ORDEM_VENDA, "
                   "CODIGO_EMPRESA) VALUES (9999, " + std::to_string(order) + ", 2)");
  // Post closes the edit in the dataset, ApplyUpdates writes it to the database, and CommitUpdates
  // then clears the list of pending changes. Each of the three writes in this test keeps this
  // order.
  orders.Post();
  orders.ApplyUpdates();
  orders.CommitUpdates();
  // Read through the session and not the dataset, so it shows what reached the table.
  const auto stored = [&](const char* column) {
    return session->QueryValue(std::string("SELECT ") + column + " FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :1",
                               {{"1", sql::Value::Integer(order)}});
  };
  EXPECT_EQ(stored("DESCRICAO").AsText(), "CORTES RESFRIADOS - TESTE");
  EXPECT_EQ(stored("CODIGO_EMPRESA").AsInteger(), 1);
  // The defaults in column order: "C", "ED", "N", "G" and "P".
  EXPECT_EQ(stored("CATEGORIA || TIPO || TIPO_CONSIGNATARIO || TIPO_COMISSAO || PRE_PAGAMENTO").AsText(), "CEDNGP");
  EXPECT_EQ(stored("USUARIO_CRIACAO").AsText(), "DUVKA");
  EXPECT_EQ(stored("SHIP_SEMANA_INICIO").AsInteger(), 14);
  orders.Edit();
  orders.FieldByName("DESCRICAO").SetAsString("CORTES RESFRIADOS - REVISTO");
  orders.Post();
  orders.ApplyUpdates();
  orders.CommitUpdates();
  EXPECT_EQ(stored("DESCRICAO").AsText(), "CORTES RESFRIADOS - REVISTO");
  orders.Delete();
  orders.ApplyUpdates();
  orders.CommitUpdates();
  EXPECT_TRUE(stored("DESCRICAO").IsNull());
  EXPECT_EQ(session->QueryValue("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA").AsInteger(), demoOrders);
  EXPECT_EQ(script.Texts(), QStringList()) << "the editor's week boxes leave the week list alone";
}

TEST_F(OrdemVendaExportacaoTest, CaptionsFollowTheLanguageAndAScreenshotIsKept) {
  TF_OrdemVendaExportacao list;
  Show(list);
  ChooseCompany(list, 2);
  QTest::mouseClick(list.RdBtnAmbas, Qt::LeftButton);
  ui::LanguageDispatcher::Main().SetActiveLanguage(ui::English);
  EXPECT_EQ(list.RdBtnFechadas->text(), "Closed");
  EXPECT_EQ(list.windowTitle(), "Export Sales Order");
  // The dispatcher is shared, so Portuguese is set again before the remaining checks and for the
  // tests that follow.
  ui::LanguageDispatcher::Main().SetActiveLanguage(ui::Portuguese);
  EXPECT_EQ(list.windowTitle(), "Ordem Venda de Exportação");
  EXPECT_EQ(list.GroupBox_Situacao->title(), "Situação");
  EXPECT_EQ(list.B_LocalizaInvoice->toolTip(), "Localizar Invoice");
  // Leaves a maximised state first, so that the size set next holds for the picture.
  list.showNormal();
  list.resize(1200, 420);
  const QString folder = QDir::current().absoluteFilePath("artifacts");
  QDir().mkpath(folder);
  const QString file = folder + "/F_OrdemVendaExportacao.png";
  ASSERT_TRUE(list.grab().save(file));
  EXPECT_GT(QFileInfo(file).size(), 1000);
}

}  // namespace
}  // namespace duvka::exportorder::test
