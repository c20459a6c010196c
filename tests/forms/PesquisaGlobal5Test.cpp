/*
 * Drives the search dialog from the keyboard and mouse against a small table of ports and checks
 * both what it shows and what Open returns. Most tests go through one helper, which registers the
 * user's steps and then opens the dialog; Open comes back when the steps have closed it. The steps
 * look at the live grid, query and statement, and the lines after them check the chosen value,
 * which is null when nothing was chosen. The fixture owns the database, connection and dialog, so
 * each test starts with a fresh set.
 */
#include "forms/base/C_PesquisaGlobal5.h"

#include <QHeaderView>
#include <QTest>

#include "platform/sql/Database.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::forms {
namespace {

using sql::Value;
using ui::test::PressKey;
using ui::test::TypeText;
using ui::test::WhenShown;

// Ports on the embedded server, searched through the dialog as the screens do.
class PesquisaGlobal5Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Instance().SetOnException({});
    conn.Execute("CREATE TABLE DUVKA.PORTO (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))");
    int code = 10;
    for (const char* name : {"Santos", "Paranaguá", "Itajaí", "Rio Grande", "Porto d'Ouro"})
      conn.Execute("INSERT INTO DUVKA.PORTO (CODIGO, NOME) VALUES (:1, :2)",
                   {{"1", Value::Integer(code++)}, {"2", Value::Text(name)}});
  }
  // Opens the dialog with CODIGO (column 1) as the result, NOME (column 2) as the column searched
  // and operator 3, "Contendo". The steps must close the dialog, or Open does not return.
  Value Search(std::function<void()> steps) {
    WhenShown(&dialog, std::move(steps));
    return dialog.Open("SELECT CODIGO, NOME FROM DUVKA.PORTO", 1, 2, 3, pgWordSearch, "");
  }
  int Rows() const { return dialog.DBGrid1->Model()->rowCount(); }

  // The order of these three members matters: the connection needs the database and the dialog
  // needs the connection, and they are destroyed in reverse.
  sql::Database db;
  sql::Connection conn{db};
  TF_PesquisaGlobal5 dialog{nullptr, &conn};
};

// With exactly one row found, the Return that starts the search also makes the choice, so no
// second key is pressed. The search button is enabled only once there is text to look for.
TEST_F(PesquisaGlobal5Test, ASingleMatchClosesTheDialogWithItsValue) {
  const Value chosen = Search([&] {
    EXPECT_EQ(ui::test::Focused(), dialog.Word_Search);
    EXPECT_EQ(dialog.ComboBox1->currentText(), QString("NOME"));
    EXPECT_EQ(dialog.ComboBox2->currentText(), QString("Contendo"));
    EXPECT_FALSE(dialog.B_Localiza->isEnabled());
    TypeText(dialog.Word_Search, "paranag");
    EXPECT_TRUE(dialog.B_Localiza->isEnabled());
    PressKey(Qt::Key_Return);
  });
  ASSERT_FALSE(chosen.IsNull());
  EXPECT_EQ(chosen.AsInteger(), 11);
  EXPECT_FALSE(dialog.Query.Active());
}

TEST_F(PesquisaGlobal5Test, CancellingReturnsNull) {
  const Value chosen = Search([&] {
    EXPECT_EQ(Rows(), 5);
    PressKey(Qt::Key_Escape);
  });
  EXPECT_TRUE(chosen.IsNull());
}

TEST_F(PesquisaGlobal5Test, TypedTextIsComparedAsDataNeverAsStatement) {
  const Value chosen = Search([&] {
    // Joined into the statement, this text would make the condition true for every row. Bound as a
    // parameter it is just a name no port has, so no row is found and the dialog stays open for
    // the next search.
    TypeText(dialog.Word_Search, "' OR 1=1 --");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Rows(), 0);
    // The apostrophe needs no doubling by the user. The one match, Porto d'Ouro, closes the dialog
    // with 14.
    dialog.Word_Search->setText("d'ouro");
    dialog.B_Localiza->Click();
  });
  EXPECT_EQ(chosen.AsInteger(), 14);
}

TEST_F(PesquisaGlobal5Test, SeveralMatchesStayOnTheFirstAndTitleOrderingKeepsTheCondition) {
  const Value chosen = Search([&] {
    dialog.ComboBox2->setCurrentText("Iniciado");
    TypeText(dialog.Word_Search, "  x ");
    dialog.B_Localiza->Click();
    EXPECT_EQ(Rows(), 0) << "trimmed and compared in upper case";
    dialog.Word_Search->setText("an");
    dialog.ComboBox2->setCurrentText("Contendo");
    dialog.B_Localiza->Click();
    EXPECT_EQ(Rows(), 3);
    // Three rows match, so the dialog stays open, on the first of them.
    EXPECT_EQ(dialog.Query.RecNo(), 1);

    QHeaderView* header = dialog.DBGrid1->horizontalHeader();
    // Clicks five pixels inside the left edge of section 1, NOME. The position is asked of the
    // header so that column widths and scrolling don't matter.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(Rows(), 3);
    // The caller's statement is wrapped as a subquery, with the condition and the ordering added
    // outside it. A title click therefore changes only the last part, and the search parameter
    // stays in force.
    EXPECT_EQ(dialog.Query.SQL.Text(),
              "SELECT * FROM (\nSELECT CODIGO, NOME FROM DUVKA.PORTO\n)\n/* Clausula WHERE */\n"
              "WHERE Upper(\"NOME\") LIKE :PESQUISA\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n");
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
  });
  EXPECT_EQ(chosen.AsInteger(), 13) << "Paranaguá, Rio Grande, Santos by name: the second";
}

TEST_F(PesquisaGlobal5Test, TheSingleStyleHidesTheSearchBar) {
  WhenShown(&dialog, [&] {
    EXPECT_FALSE(dialog.Panel1->isVisible());
    EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
    EXPECT_EQ(ui::test::Focused(), dialog.DBGrid1);
    // The last argument of Open orders the rows by NOME, so the dialog starts on Itajaí. In the
    // order of insertion it would start on Santos.
    EXPECT_EQ(dialog.Query.FieldByName("NOME").AsString(), "Itajaí");
    dialog.DBGrid1DblClick();
  });
  // Result column 2 returns the name, not the code.
  const Value chosen = dialog.Open("SELECT CODIGO, NOME FROM DUVKA.PORTO", 2, 1, 1, pgSingle, "NOME");
  EXPECT_EQ(chosen.AsText(), "Itajaí");
}

// A search the server refuses leaves the query closed: the refusal is said
// once, and OK then chooses nothing (no "List index out of bounds").
TEST_F(PesquisaGlobal5Test, OkAfterARefusedSearchChoosesNothing) {
  QStringList errors;
  ui::Application::Instance().SetOnException([&errors](const std::exception& error) { errors << error.what(); });
  const Value chosen = Search([&] {
    // Offers a column the table does not have, so that the server refuses the search statement.
    dialog.ComboBox1->addItem("SEM_COLUNA");
    dialog.ComboBox1->setCurrentText("SEM_COLUNA");
    TypeText(dialog.Word_Search, "santos");
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(dialog.Query.Active());
    dialog.B_OK->Click();
  });
  // The handler refers to the local list of errors, so it is removed before that list goes out of
  // scope.
  ui::Application::Instance().SetOnException({});
  EXPECT_TRUE(chosen.IsNull());
  EXPECT_EQ(errors.size(), 1) << errors.join('|').toStdString();
}

TEST_F(PesquisaGlobal5Test, AnInvalidStatementRaisesBeforeTheDialogShows) {
  // The statement names a column that does not exist. No steps are registered, because the
  // exception leaves Open before there is a window to act on.
  EXPECT_ANY_THROW(dialog.Open("SELECT NADA FROM DUVKA.PORTO", 1, 1, 1, pgWordSearch, ""));
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PesquisaGlobal5Test, TheSearchBarShowsItsChoicesWholeInAScreenshot) {
  QString picture;
  Search([&] {
    TypeText(dialog.Word_Search, "porto");
    EXPECT_EQ(dialog.ComboBox2->currentText(), QString("Contendo"));
    // A box narrower than its size hint would cut off the text of its choice, so each must be at
    // least that wide.
    for (QComboBox* box : {dialog.ComboBox1, dialog.ComboBox2})
      EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString() << " cuts its choice";
    // Taken while the dialog is still open. The path is checked after it has closed.
    picture = ui::test::SaveScreenshot(dialog, "forms", "F_PesquisaGlobal5");
    dialog.B_Cancela->Click();
  });
  EXPECT_FALSE(picture.isEmpty());
}

}  // namespace
}  // namespace duvka::forms
