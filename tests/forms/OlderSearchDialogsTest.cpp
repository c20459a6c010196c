// The two older search dialogs, each by what sets it apart from
// TF_PesquisaGlobal5.
#include <QTest>

#include "forms/base/C_PesquisaGlobal.h"
#include "forms/base/C_PesquisaGlobal2.h"
#include "platform/sql/Database.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::forms {
namespace {

using sql::Value;
using ui::test::Focused;
using ui::test::PressKey;
using ui::test::TypeText;
using ui::test::WhenShown;

// Ports 10 Santos, 11 Paranaguá, 12 Itajaí, 13 Rio Grande, 14 Porto d'Ouro.
class OlderSearchDialogsTest : public ::testing::Test {
 protected:
  // Clears the application's exception handler, then fills the table with codes that rise from 10
  // in the order of the names. The tests depend on that order: Porto d'Ouro, fifth in the list,
  // gets 14.
  void SetUp() override {
    ui::Application::Instance().SetOnException({});
    conn.Execute("CREATE TABLE DUVKA.PORTO (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))");
    int code = 10;
    for (const char* name : {"Santos", "Paranaguá", "Itajaí", "Rio Grande", "Porto d'Ouro"})
      conn.Execute("INSERT INTO DUVKA.PORTO (CODIGO, NOME) VALUES (:1, :2)",
                   {{"1", Value::Integer(code++)}, {"2", Value::Text(name)}});
  }
  // Reads the codes in the data set's current order and then goes back to the first row. The
  // rewind matters: a test that accepts the current row right after this call gets the first code
  // of the returned list.
  static std::vector<std::int64_t> Codes(dataset::DataSet& rows) {
    std::vector<std::int64_t> codes;
    for (rows.First(); !rows.Eof(); rows.Next()) codes.push_back(rows.FieldByName("CODIGO").AsInteger());
    rows.First();
    return codes;
  }

  // Declared before the connection that is built on it, so it is also destroyed after it.
  sql::Database db;
  sql::Connection conn{db};
};

// Runs one dialog through four openings of the same statement. Because the dialog is reused, a
// later case also shows that nothing is carried over: the search for "an" in the second case must
// not narrow the rows of the single style in the last.
TEST_F(OlderSearchDialogsTest, PesquisaGlobal2ListsEveryColumnAndLeavesTheChoiceToTheUser) {
  // A row identity in the first column, as the screens' statements give it.
  constexpr const char* kStatement = "SELECT 'AAAR' || CODIGO \"ROWID\", CODIGO, NOME FROM DUVKA.PORTO";
  TF_PesquisaGlobal2 dialog(nullptr, &conn);
  struct Case {
    const char* name;
    pgStyle style;
    std::function<void()> steps;
    Value chosen;
  };
  // Each case pairs the user's steps with the value Open must return. A default Value is null and
  // stands for no choice.
  const Case cases[] = {
      {"operator 1, ROWID listed, one row found stays for the user",
       pgWordSearch,
       [&] {
         EXPECT_EQ(dialog.ComboBox2->currentText(), QString("Contendo"));
         EXPECT_EQ(dialog.ComboBox1->count(), 3);
         EXPECT_EQ(dialog.ComboBox1->itemText(0).toUpper(), QString("ROWID"));
         EXPECT_EQ(dialog.ComboBox1->currentText(), QString("NOME"));
         EXPECT_TRUE(dialog.Query.Fields(0).Visible) << "no column is hidden";
         EXPECT_EQ(Focused(), dialog.Word_Search);
         TypeText(dialog.Word_Search, "paranag");
         PressKey(Qt::Key_Return);
         // One row was found, yet the dialog waits with the focus in the grid. It takes the second
         // Return, pressed there, to accept Paranaguá and give 11.
         EXPECT_TRUE(dialog.isVisible()) << "no automatic choice";
         EXPECT_EQ(dialog.DBGrid1->Model()->rowCount(), 1);
         EXPECT_EQ(Focused(), dialog.DBGrid1);
         EXPECT_FALSE(ui::test::SaveScreenshot(dialog, "forms", "F_PesquisaGlobal2").isEmpty());
         PressKey(Qt::Key_Return);
       },
       Value::Integer(11)},
      {"several rows, ordered by a title with the condition kept",
       pgWordSearch,
       [&] {
         dialog.Word_Search->setText("an");
         dialog.B_Pesquisa->Click();
         // The text is compared in upper case, so "an" finds SANTOS, PARANAGUÁ and RIO GRANDE: 10,
         // 11 and 13, still in the order of insertion.
         EXPECT_EQ(Codes(dialog.Query), (std::vector<std::int64_t>{10, 11, 13}));
         // Title indexes start at 0 and ROWID is listed, so 2 is NOME.
         ui::test::ClickTitle(dialog.DBGrid1, 2);
         EXPECT_EQ(dialog.Query.SQL.Text(),
                   "SELECT * FROM (\n" + std::string(kStatement) + "\n)\n/* Clausula WHERE */\n"
                   "WHERE Upper(\"NOME\") LIKE :PESQUISA\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n");
         // By name the rows are Paranaguá, Rio Grande, Santos. Codes rewinds to the first of them,
         // which is why the double click below chooses 11.
         EXPECT_EQ(Codes(dialog.Query), (std::vector<std::int64_t>{11, 13, 10}));
         dialog.DBGrid1DblClick();
       },
       Value::Integer(11)},
      {"cancelled", pgWordSearch, [&] { PressKey(Qt::Key_Escape); }, Value()},
      {"single style",
       pgSingle,
       [&] {
         EXPECT_FALSE(dialog.Panel1->isVisible());
         EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
         // The choice is the row the query stands on: moving to the last one makes the double
         // click return 14.
         dialog.Query.Last();
         dialog.DBGrid1DblClick();
       },
       Value::Integer(14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The steps are registered first, because Open returns only after they have closed the dialog.
    // The 2 makes CODIGO the returned column, the 3 starts the column box on NOME and the 1 starts
    // the operator box on "Contendo".
    WhenShown(&dialog, c.steps);
    EXPECT_EQ(dialog.Open(kStatement, 2, 3, 1, c.style), c.chosen);
    EXPECT_FALSE(dialog.Query.Active());
  }
}

// Here the caller's own statement holds the condition, and the dialog only supplies the value of
// :WordSearch. The radio buttons decide how the typed text is matched.
TEST_F(OlderSearchDialogsTest, PesquisaGlobalSearchesThroughTheCallersParameterInThreeModes) {
  TF_PesquisaGlobal dialog(nullptr, &conn);
  struct Case {
    QRadioButton* mode;
    const char* typed;
    std::vector<std::int64_t> codes;
  };
  // Spaces around " an " are dropped before the search. "p" finds the two names that begin with P,
  // 11 and 14, and "S" finds Santos, which ends in it. The lone apostrophe is ordinary data and
  // finds Porto d'Ouro.
  const Case cases[] = {{dialog.RadioButton1, " an ", {10, 11, 13}},
                        {dialog.RadioButton2, "p", {11, 14}},
                        {dialog.RadioButton3, "S", {10}},
                        {dialog.RadioButton1, "'", {14}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog.Query.SQL.SetText("SELECT CODIGO, NOME FROM DUVKA.PORTO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO");
    dialog.ResultField = 1;
    dialog.WordSearch = true;
    WhenShown(&dialog, [&] {
      EXPECT_TRUE(dialog.Word_Search->text().isEmpty());
      // Nothing has been typed yet, so the parameter must hold a pattern that matches every name,
      // not an empty text that matches none.
      EXPECT_EQ(Codes(dialog.Query), (std::vector<std::int64_t>{10, 11, 12, 13, 14})) << "all rows at first";
      c.mode->setChecked(true);
      TypeText(Focused(), c.typed);
      PressKey(Qt::Key_Return);
      EXPECT_EQ(Codes(dialog.Query), c.codes);
      // The first Return searches and moves the focus to the grid, so that the second one accepts
      // the current row, the first one after Codes.
      EXPECT_EQ(Focused(), dialog.DBGrid1);
      PressKey(Qt::Key_Return);
    });
    // ResultField is 1, so Open gives CODIGO. GetResults counts columns from 1 too and still
    // answers after the dialog has closed: 1 repeats the code and 2 gives the name.
    EXPECT_EQ(dialog.Open(), Value::Integer(c.codes.front()));
    EXPECT_EQ(dialog.GetResults(1), Value::Integer(c.codes.front()));
    EXPECT_FALSE(dialog.GetResults(2).IsNull());
  }
  WhenShown(&dialog, [] { PressKey(Qt::Key_Escape); });
  EXPECT_TRUE(dialog.Open().IsNull());
}

TEST_F(OlderSearchDialogsTest, PesquisaGlobalTitleOrderingTogglesAndABadOneIsPutBack) {
  TF_PesquisaGlobal dialog(nullptr, &conn);
  dialog.ResultField = 2;
  // The statement already has a WHERE and an ORDER BY. A title click must keep the condition and
  // replace only the ordering.
  dialog.Query.SQL.SetText("SELECT CODIGO, NOME FROM DUVKA.PORTO\nWHERE UPPER(NOME) LIKE :WordSearch\nORDER BY CODIGO\n");
  dialog.WordSearch = true;
  WhenShown(&dialog, [&] {
    TypeText(Focused(), "o");
    dialog.B_Pesquisa->Click();
    ui::test::ClickTitle(dialog.DBGrid1, 1);
    EXPECT_EQ(dialog.Query.SQL.Text(),
              "SELECT CODIGO, NOME FROM DUVKA.PORTO\n where UPPER(NOME) LIKE :WordSearch order by \"NOME\" ASC /* "
              "ORDER ASC */\n");
    // Santos, Rio Grande and Porto d'Ouro contain an O. Ascending by name they are 14, 13, 10, and
    // the second click on the title reverses them.
    EXPECT_EQ(Codes(dialog.Query), (std::vector<std::int64_t>{14, 13, 10}));
    ui::test::ClickTitle(dialog.DBGrid1, 1);
    EXPECT_EQ(Codes(dialog.Query), (std::vector<std::int64_t>{10, 13, 14})) << "the same title turns the order round";
    EXPECT_TRUE(dialog.Query.SQL.Text().find("DESC /* ORDER DESC */") != std::string::npos);
    dialog.B_OK->Click();
  });
  // ResultField 2 returns the name instead of the code, and after the descending order the first
  // row is Santos.
  EXPECT_EQ(dialog.Open(), Value::Text("Santos"));

  // The alias ANYWHERE contains the letters WHERE although the statement has no condition.
  // Ordering by a title fails on it, and the dialog must then restore the old text, reopen the
  // query with its five rows and report the error once.
  dialog.Query.SQL.SetText("SELECT CODIGO, NOME ANYWHERE FROM DUVKA.PORTO");
  dialog.WordSearch = false;
  ui::DialogScript script;
  WhenShown(&dialog, [&] {
    EXPECT_FALSE(dialog.Panel1->isVisible());
    ui::test::ClickTitle(dialog.DBGrid1, 0);
    EXPECT_EQ(dialog.Query.SQL.Text(), "SELECT CODIGO, NOME ANYWHERE FROM DUVKA.PORTO\n");
    EXPECT_TRUE(dialog.Query.Active());
    EXPECT_EQ(dialog.DBGrid1->Model()->rowCount(), 5);
    dialog.B_Cancela->Click();
  });
  EXPECT_TRUE(dialog.Open().IsNull());
  // An assertion that stops the test, because the lines below index the first message.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, QString("Erro no filtro!"));
  EXPECT_EQ(script.Shown()[0].type, ui::mtError);
}

}  // namespace
}  // namespace duvka::forms
