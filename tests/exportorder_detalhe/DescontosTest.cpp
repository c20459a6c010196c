// The discounts of the "Financeiro" tab, typed in their grid on order 801 of
// the demo plant (invoice FE-0014/20 with its titles TR-9801/1 and TR-9801/2).
#include <QLineEdit>
#include <QTest>

#include "OrderEditorFixture.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/grid/ViewTable.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;

// The discounts are entered by mouse and keyboard, so each value passes through the grid's own
// in-place editor. NovoDesconto clicks the first cell through Clica and then calls Digita for each
// value, whose closing Enter puts the focus where the next Digita expects it. MostraFinanceiro has
// to run first, since the clicks need the grid on the visible tab.
class DescontosTest : public OrderEditorTest {
 protected:
  // The grid is refreshed before its table is taken, and Clica asks for the table again at each
  // click instead of keeping the pointer.
  ui::ViewTable* Grade() {
    editor->cxGrid2->Refresh();
    return editor->DTV_Desconto->Tables().front();
  }
  // Columns are matched by pointer, not by caption or position. A miss records a failure without
  // stopping the test, and the 0 returned sends the caller to the first column.
  int Coluna(ui::ViewTable* table, const ui::ViewColumn* column) {
    for (int i = 0; i < table->model()->columnCount(); ++i)
      if (table->ColumnAt(i) == column) return i;
    ADD_FAILURE() << "no column " << column->objectName().toStdString();
    return 0;
  }
  // Clicks the cell of `field` in `row`.
  void Clica(int row, const char* field) {
    ui::ViewTable* table = Grade();
    const QModelIndex cell = table->model()->index(row, Coluna(table, editor->DTV_Desconto->ColumnByField(field)));
    // The table takes the keyboard before the click because Digita then sends F2 to whatever holds
    // the focus.
    table->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
  }
  // Types `text` over the focused cell and goes on to the next with Enter.
  void Digita(const QString& text) {
    // F2 opens the cell's editor, which then must be the focused widget. The ASSERT below leaves
    // only this helper, so the caller's later steps still run.
    ui::test::PressKey(Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(ui::test::Focused());
    ASSERT_NE(edit, nullptr) << text.toStdString();
    // Selecting everything makes the typing replace the old content: "4" over a rate of 5.5 gives
    // 4.
    edit->selectAll();
    ui::test::TypeText(edit, text);
    ui::test::PressKey(Qt::Key_Return);
  }
  // Types a new discount in the new-item row.
  void NovoDesconto(const QString& invoice, const QString& titulo, const QString& valor) {
    // Only the first cell is clicked; each Enter moves one cell on, so the values must follow the
    // column order invoice, title, value. Afterwards the focus rests on the rate date.
    Clica(0, "NUMERO_INVOICE");
    Digita(invoice);
    Digita(titulo);
    Digita(valor);
  }
  void MostraFinanceiro() { editor->PageControl1->SetActivePage(editor->TabFinanceiro); }
};

TEST_F(DescontosTest, ANewDiscountTakesTheServersDateAndTheDaysRateAndShowsItsNationalValue) {
  // The rate expected below comes from this row, dated with the database's current day without a
  // time.
  Execute("INSERT INTO DUVKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, TRUNC(SYSDATE), 5.5)");
  // The reference day is asked of the database, not of the test machine, whose clock may differ.
  const double hoje = Read("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
  OpenOrders(1, 801);
  Alter([&] {
    ui::DialogScript script;
    MostraFinanceiro();
    // Order 801 starts with a single discount, 891, which the counts and the footer total below
    // build on.
    ASSERT_EQ(editor->Q_Desconto.RecordCount(), 1);
    NovoDesconto("FE-0014/20", "TR-9801/1", "1000");
    dataset::DataSet& desconto = editor->Q_Desconto;
    EXPECT_EQ(desconto.State(), DataSetState::Insert);
    EXPECT_DOUBLE_EQ(desconto.FieldByName("DATA_TAXA_CAMBIO").AsFloat(), hoje);
    EXPECT_DOUBLE_EQ(desconto.FieldByName("VALOR_TAXA_CAMBIO").AsFloat(), 5.5);
    // 1000 × 5.5 = 5500, already there while the row is still being inserted.
    EXPECT_DOUBLE_EQ(desconto.FieldByName("VALOR_MOEDA_NACIONAL").AsFloat(), 5500) << "before the row is saved";
    ui::test::PressKey(Qt::Key_Return);  // past the date
    Digita("4");
    // Overtyping the rate recalculates the amount: 1000 × 4 = 4000.
    EXPECT_DOUBLE_EQ(desconto.FieldByName("VALOR_MOEDA_NACIONAL").AsFloat(), 4000);
    editor->B_Grava->Click();
    EXPECT_TRUE(script.Texts().isEmpty());
  });
  // The typed invoice and title numbers must have been resolved to their keys, 811 and 8951.
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO WHERE ID_ORDEM_VENDA = 801 AND VALOR = 1000 "
                 "AND VALOR_TAXA_CAMBIO = 4 AND ID_INVOICE = 811 AND SEQUENCIAL_TITULO_RECEBER = 8951")
                .AsInteger(),
            1);
  OpenOrders(1, 801);
  Alter([&] {
    MostraFinanceiro();
    // The total of 2.250,00 includes the new 1000, so 1.250 belongs to the discount that was there
    // before.
    EXPECT_EQ(editor->DTV_Desconto->FooterSummaryText(0), "2.250,00");
  });
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET CODIGO_MOEDA = 1 WHERE ID_ORDEM_VENDA = 700");
  OpenOrders(1, 700);
  Alter([&] {
    MostraFinanceiro();
    // Inserting through the dataset, with nothing typed, shows that date and rate come with the
    // new row itself.
    editor->Q_Desconto.Insert();
    EXPECT_DOUBLE_EQ(editor->Q_Desconto.FieldByName("VALOR_TAXA_CAMBIO").AsFloat(), 0) << "an index without values";
    EXPECT_DOUBLE_EQ(editor->Q_Desconto.FieldByName("DATA_TAXA_CAMBIO").AsFloat(), hoje);
    // The unfinished row is dropped so that leaving the editor has no discount to save.
    editor->Q_Desconto.Cancel();
  });
}

TEST_F(DescontosTest, AnInvoiceOfAnotherOrderAndATitleOfAnotherInvoiceAreRefused) {
  // A second invoice of order 801 with a title of its own.
  Execute("INSERT INTO DUVKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (8981, 1, 'F')");
  Execute("INSERT INTO DUVKA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA, NUMERO_INVOICE) "
          "VALUES (8982, 801, 1, 'FE-0015/20')");
  Execute("INSERT INTO DUVKA_VEN.CONTAINER (ID_CONTAINER, ID_INVOICE, NUMERO_CONTAINER, SEQUENCIAL_PEDIDO) "
          "VALUES (8983, 8982, 'SMPL0008983', 8981)");
  Execute("INSERT INTO DUVKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR) "
          "VALUES (8984, 'TR-9815/1', 500)");
  // The title is tied to FE-0015/20 and to 8981, which the container carries too. TR-9815/1 thus
  // exists within order 801, and its refusal below concerns the pairing with FE-0014/20.
  Execute("INSERT INTO DUVKA_FIN.RELACIONAMENTO_TITULO_RECEBER (NUMERO_INVOICE, SEQUENCIAL_PEDIDO, "
          "SEQUENCIAL_TITULO_RECEBER) VALUES ('FE-0015/20', 8981, 8984)");
  // The number is read from a stored invoice, so the refusal is not for a number that does not
  // exist.
  const std::string outraOrdem = Read("SELECT NUMERO_INVOICE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 861").AsText();
  OpenOrders(1, 801);
  Alter([&] {
    MostraFinanceiro();
    ui::DialogScript script;
    NovoDesconto(QString::fromStdString(outraOrdem), "TR-9801/1", "10");
    editor->B_Grava->Click();
    // The first refusal left the row open, so this attempt types over its cells instead of
    // starting another row.
    NovoDesconto("FE-0014/20", "TR-9815/1", "10");
    editor->B_Grava->Click();
    // One message per save, in this order: TR-9801/1 does not fit the foreign invoice either, yet
    // the first save stops at the invoice.
    EXPECT_EQ(script.Texts(), (QStringList{"Invoice inexistente ou não pertence a esta ordem de venda !",
                                           "Título inexistente ou não pertence a invoice informada !"}));
    EXPECT_EQ(editor->Q_Desconto.State(), DataSetState::Insert) << "the row stays in editing";
    editor->Q_Desconto.Cancel();
  });
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO WHERE ID_ORDEM_VENDA = 801").AsInteger(), 1);
}

// A discount changed in its grid after another user changed it is not
// written: the error is the record changed by another user, the row keeps
// what was typed and the stored row keeps the other user's change.
TEST_F(DescontosTest, ADiscountChangedInPlaceOverAnotherUsersChangeIsNotWritten) {
  std::vector<std::string> erros;
  // Only the record-changed error is collected; if another one came instead, the list would stay
  // empty and the comparison below would fail.
  ui::Application::Instance().SetOnException([&](const std::exception& e) {
    if (dynamic_cast<const dataset::ERecordChanged*>(&e)) erros.push_back(e.what());
  });
  OpenOrders(1, 801);
  Alter([&] {
    MostraFinanceiro();
    // The other user's change has to come after the tab has loaded the discount; otherwise the
    // grid would start from the changed row and there would be no conflict.
    Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_DESCONTO SET MOTIVO = 'DO OUTRO' WHERE ID_ORDEM_VENDA_DESCONTO = 891");
    ui::GridView& grade = *editor->DTV_Desconto;
    dataset::DataSet& desconto = editor->Q_Desconto;
    ASSERT_TRUE(desconto.Locate("ID_ORDEM_VENDA_DESCONTO", {sql::Value::Integer(891)}));
    // The cell accepts the text; the conflict appears only when the row is posted.
    EXPECT_TRUE(grade.WriteCell(desconto.GetBookmark(), {}, grade.ColumnByField("VALOR"), "999"));
    // DispatchEvent hands the exception to the application's handler, as for a user's event; a
    // bare Post would throw through the test body.
    dataset::DispatchEvent([&] { desconto.Post(); });  // the row is left
    // Comparing with the text of a fresh exception avoids repeating its wording here, and also
    // requires that the error came exactly once.
    EXPECT_EQ(erros, std::vector<std::string>{dataset::ERecordChanged().what()});
    EXPECT_DOUBLE_EQ(desconto.FieldByName("VALOR").AsFloat(), 999) << "the typing stays";
    EXPECT_EQ(desconto.State(), DataSetState::Edit) << "in editing, where Esc drops it";
    desconto.Cancel();
    EXPECT_FALSE(desconto.UpdatesPending());
  });
  EXPECT_EQ(Read("SELECT MOTIVO FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO WHERE ID_ORDEM_VENDA_DESCONTO = 891").AsText(),
            "DO OUTRO");
  EXPECT_NE(Read("SELECT VALOR FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO WHERE ID_ORDEM_VENDA_DESCONTO = 891").AsFloat(),
            999);
}

TEST_F(DescontosTest, AStoredRateDateHasNoTimeOfDay) {
  OpenOrders(1, 801);
  Alter([&] {
    MostraFinanceiro();
    dataset::DataSet& desconto = editor->Q_Desconto;
    desconto.Edit();
    // Dates count in days, so 15.5 / 24 adds 15:30 to 2 March 2020. The field is set directly,
    // past any trimming an editor could do.
    desconto.FieldByName("DATA_TAXA_CAMBIO").SetAsDateTime(dataset::EncodeDate(2020, 3, 2) + 15.5 / 24);
    desconto.Post();
  });
  EXPECT_EQ(Read("SELECT TO_CHAR(DATA_TAXA_CAMBIO, 'DD/MM/YYYY HH24:MI:SS') FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO "
                 "WHERE ID_ORDEM_VENDA_DESCONTO = 891")
                .AsText(),
            "02/03/2020 00:00:00");
}

TEST_F(DescontosTest, TheTitleSearchListsTheTitlesOfTheTypedInvoiceOfThisOrderOnly) {
  OpenOrders(1, 801);
  Alter([&] {
    MostraFinanceiro();
    dataset::DataSet& desconto = editor->Q_Desconto;
    // -1 tells a search that never showed from one that listed no rows.
    int listados = -1;
    auto escolhe = [&](bool primeiro) {
      // The reaction is armed before the button is clicked, because that click does not return
      // until the search closes. `primeiro` is captured by value, as the parameter is gone when
      // the reaction runs.
      ui::test::WhenShown(search.get(), [&, primeiro] {
        listados = search->Query.RecordCount();
        (primeiro ? search->B_OK : search->B_Cancela)->Click();
      });
    };
    desconto.Insert();
    desconto.FieldByName("NUMERO_INVOICE").SetAsString("FE-0014/20");
    escolhe(true);
    editor->DTV_DescontoNUMERO_TITULOPropertiesButtonClick();
    EXPECT_EQ(listados, 2);
    // rfind with position 0 is a prefix test, so either of the two titles will do.
    EXPECT_EQ(desconto.FieldByName("NUMERO_TITULO").AsString().rfind("TR-9801/", 0), 0u);

    // The text is one invoice number, quotes included: were it read as a condition, 'X' = 'X'
    // would hold for every row and the list would not be empty.
    desconto.FieldByName("NUMERO_INVOICE").SetAsString("FE-0014/20' OR 'X' = 'X");
    // Emptied first, so that the null after the cancelled search shows that nothing was written
    // back.
    desconto.FieldByName("NUMERO_TITULO").Clear();
    escolhe(false);
    editor->DTV_DescontoNUMERO_TITULOPropertiesButtonClick();
    EXPECT_EQ(listados, 0) << "an unknown number lists nothing";
    EXPECT_TRUE(desconto.FieldByName("NUMERO_TITULO").IsNull());
    desconto.Cancel();
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
