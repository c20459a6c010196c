/*
 * Follows filter criteria from the dialog to the rows a list shows. Criteria are written into
 * Q_Criterio, directly or through the controls, OK confirms them, and Filtro turns them into bound
 * conditions in the list's SQL and reopens it. Some tests call Filtro on a dialog of their own;
 * others click B_Filtro, where the list brings up the dialog, remembers confirmed criteria and
 * returns to its previous SQL if reopening fails. The dialog holds control while open, so the code
 * that operates it is scheduled beforehand.
 */
#include <QHeaderView>
#include <QTest>

#include "PortScreens.h"
#include "forms/base/C_FiltroGlobal2.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::forms::test {
namespace {

using dataset::Variant;
using ui::test::WhenShown;

struct Criterion {
  const char* conector;
  const char* campo;
  const char* operador;
  const char* valor1;
  // The upper bound of ENTRE; criteria with one value leave it empty.
  const char* valor2 = "";
};

class FiltroGlobal2Test : public PortServer {
 protected:
  FiltroGlobal2Test() {
    // Q_Criterio_Filtro2 holds the criteria remembered between two openings of the filter, so it
    // is opened along with the table.
    list.MainTable.Open();
    list.Q_Criterio_Filtro2.Open();
  }
  // Writes `criteria` in the dialog and confirms it.
  static void Confirm(TF_FiltroGlobal2& dialog, const std::vector<Criterion>& criteria) {
    for (const Criterion& c : criteria) {
      dialog.Q_Criterio.Append();
      dialog.Q_Criterio.FieldByName("CONECTOR").SetAsString(c.conector);
      dialog.Q_Criterio.FieldByName("CAMPO").SetAsString(c.campo);
      dialog.Q_Criterio.FieldByName("OPERADOR").SetAsString(c.operador);
      dialog.Q_Criterio.FieldByName("VALOR1").SetAsString(c.valor1);
      dialog.Q_Criterio.FieldByName("VALOR2").SetAsString(c.valor2);
      // Each row is posted before the next is appended, so OK finds finished rows; typing a value
      // and leaving it unposted is tested separately.
      dialog.Q_Criterio.Post();
    }
    dialog.B_OK->Click();
  }
  // The list's filter dialog while it is open.
  TF_FiltroGlobal2* FilterDialog() {
    // The dialog is a child of the list, so it can be found by type while the filter is open;
    // otherwise the result is null.
    for (QWidget* child : list.findChildren<QWidget*>())
      if (auto* dialog = dynamic_cast<TF_FiltroGlobal2*>(child)) return dialog;
    return nullptr;
  }
  std::vector<std::int64_t> Codes() {
    std::vector<std::int64_t> codes;
    // Reads the rows in their present order, so comparing the codes checks the sorting as well as
    // the selection. The cursor ends up past the last row.
    for (list.MainTable.First(); !list.MainTable.Eof(); list.MainTable.Next())
      codes.push_back(list.MainTable.FieldByName("CODIGO").AsInteger());
    return codes;
  }
  PortList list;
};

TEST_F(FiltroGlobal2Test, CriteriaBecomeBoundConditions) {
  struct Case {
    std::vector<Criterion> criteria;
    std::vector<std::int64_t> codes;
    QString message;
  };
  // Values are bound, not written into the SQL: a name with an apostrophe finds its row, and "' OR
  // 1=1 --" is just a name nobody has. In a DENTRO list quotes are optional and surrounding blanks
  // are dropped, so "'1', 4 " means 1 and 4. 31/02/2024 has the right shape but is no real day, so
  // it is refused.
  const std::vector<Case> cases{
      {{{"E", "NOME", "IGUAL", "Porto d'Ouro"}}, {3}, ""},
      {{{"E", "NOME", "IGUAL", "' OR 1=1 --"}}, {}, ""},
      {{{"E", "CHEGADA", "ENTRE", "01/01/2024", "29/02/2024"}}, {1, 2}, ""},
      {{{"E", "CODIGO", "DENTRO", "'1', 4 "}}, {1, 4}, ""},
      {{{"E", "NOME", "DENTRO", "'Santos', Paranaguá ,x'"}}, {1, 4}, ""},
      {{{"E", "CHEGADA", "NULO", "ignorado"}, {"OU", "NOME", "INICIADO", "Para"}}, {3, 4}, ""},
      {{{"E", "NOME", "CONTENDO", "a"}, {"E", "CHEGADA", "MAIOR", "01/02/2024"}}, {2, 4}, ""},
      {{{"E", "CHEGADA", "IGUAL", "31/02/2024"}}, {}, "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
      {{{"E", "NADA", "IGUAL", "1"}}, {}, "Erro no Critério de Seleção!"},
      {{{"E", "CODIGO", "MAIOR", " 2 "}}, {3, 4}, ""},
      {{{"E", "CODIGO", "CONTENDO", "4"}}, {4}, ""},
      // Letters for a number column are refused at OK, also where no row of
      // the list compares them now (they would fail the list's next opening,
      // with another company chosen).
      {{{"E", "CODIGO", "IGUAL", "abc"}}, {}, "Erro no Critério de Seleção!"},
      {{{"E", "NOME", "IGUAL", "nenhum"}, {"E", "CODIGO", "IGUAL", "abc"}}, {}, "Erro no Critério de Seleção!"},
      {{{"E", "CODIGO", "DENTRO", "1, x"}}, {}, "Erro no Critério de Seleção!"},
      {{{"E", "CODIGO", "ENTRE", "1", "dois"}}, {}, "Erro no Critério de Seleção!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.criteria.front().valor1);
    // The list is shared by all cases, so each starts from the filter the last accepted one left.
    // An accepted filter replaces that one; a refused one must leave this SQL and these rows
    // untouched.
    const std::string before = list.MainTable.SQL.Text();
    const std::vector<std::int64_t> codesBefore = Codes();
    TF_FiltroGlobal2 dialog(&list);
    dialog.Q_Criterio.Open();
    ui::DialogScript script;
    WhenShown(&dialog, [&] { Confirm(dialog, c.criteria); });
    try {
      dialog.Filtro(list.MainTable);
    } catch (const dataset::EAbort&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(Codes(), c.message.isEmpty() ? c.codes : codesBefore) << list.MainTable.SQL.Text();
    EXPECT_EQ(dialog.OK, c.message.isEmpty());
    EXPECT_EQ(script.Texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    if (!c.message.isEmpty()) {
      EXPECT_EQ(list.MainTable.SQL.Text(), before);
    }
  }
}

TEST_F(FiltroGlobal2Test, TitleOrderingKeepsTheFilterAndTheNextFilterKeepsTheOrderingAndTheCriteria) {
  TF_FiltroGlobal2* first = nullptr;
  // The click below returns only after the dialog closes. The zero-delay timer fires inside the
  // dialog's own event loop, when the list already has the dialog as a child, and then arms the
  // step that fills it in.
  QTimer::singleShot(0, [&] {
    first = FilterDialog();
    ASSERT_NE(first, nullptr);
    WhenShown(first, [&] { Confirm(*first, {{"E", "NOME", "CONTENDO", "o"}}); });
  });
  list.B_Filtro->Click();
  EXPECT_EQ(Codes(), (std::vector<std::int64_t>{1, 3}));

  // Column 1 is NOME. The filtered rows turn from 1, 3 into 3, 1 because "Porto d'Ouro" sorts
  // before "Santos".
  list.CliqueTitulo(list.DBGrid1, 1);
  EXPECT_EQ(list.MainTable.SQL.Text(),
            "SELECT CODIGO, NOME, CHEGADA FROM DUVKA.PORTO_TESTE\n/* Clausula WHERE */\nWHERE \n"
            "  \"NOME\" LIKE :FILTRO_1\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n");
  EXPECT_EQ(Codes(), (std::vector<std::int64_t>{3, 1}));

  QTimer::singleShot(0, [&] {
    auto* second = FilterDialog();
    ASSERT_NE(second, nullptr);
    WhenShown(second, [&, second] {
      // The criterion from the first filter comes back as a row, which is edited in place here
      // instead of adding a second one.
      EXPECT_EQ(second->Q_Criterio.RecordCount(), 1) << "the criteria confirmed before";
      EXPECT_EQ(second->Q_Criterio.FieldByName("VALOR1").AsString(), "o");
      second->Q_Criterio.Edit();
      second->Q_Criterio.FieldByName("OPERADOR").SetAsString("INICIADO");
      second->Q_Criterio.FieldByName("VALOR1").SetAsString("P");
      second->B_OK->Click();
    });
  });
  list.B_Filtro->Click();
  // Names beginning with P, still in name order: Paranaguá is 4 and Porto d'Ouro is 3.
  EXPECT_EQ(Codes(), (std::vector<std::int64_t>{4, 3}));
  EXPECT_EQ(list.MainTable.SQL[list.MainTable.SQL.Count() - 1], "ORDER BY \"NOME\"");

  QTimer::singleShot(0, [&] {
    auto* third = FilterDialog();
    ASSERT_NE(third, nullptr);
    WhenShown(third, [third] {
      // The remembered criterion is the edited one, and cancelling must leave both the rows and
      // their order as they were.
      EXPECT_EQ(third->Q_Criterio.FieldByName("OPERADOR").AsString(), "INICIADO");
      third->B_Cancela->Click();
    });
  });
  list.B_Filtro->Click();
  EXPECT_EQ(Codes(), (std::vector<std::int64_t>{4, 3}));
}

// Adds a criterion with the dialog's controls as a user does: "+", the
// choices, then the value typed, the focus left in its box.
void TypeCriterion(TF_FiltroGlobal2& dialog, const Criterion& c) {
  dialog.nbInsert->Click();
  const auto choose = [](ui::DBComboBox* box, const QString& text) {
    // Setting the text from code does not emit activated, which Qt sends for a user's choice, so
    // the signal is emitted by hand for the handlers that depend on it.
    box->setCurrentText(text);
    emit box->activated(box->currentIndex());
  };
  choose(dialog.DBComboBox3, c.conector);
  choose(dialog.DBComboBox1, c.campo);
  choose(dialog.DBComboBox2, c.operador);
  dialog.DBEdit1->setFocus();
  ui::test::TypeText(ui::test::Focused(), c.valor1);
}

TEST_F(FiltroGlobal2Test, TypedCriteriaFollowOneAnotherAndOkTakesTheValueStillBeingTyped) {
  struct Case {
    std::vector<Criterion> criteria;
    std::vector<std::int64_t> codes;
  };
  for (const Case& c : {Case{{{"E", "NOME", "IGUAL", "Porto d'Ouro"}}, {3}},
                        Case{{{"E", "NOME", "IGUAL", "Santos"}, {"OU", "CODIGO", "IGUAL", "4"}}, {1, 4}}}) {
    SCOPED_TRACE(c.criteria.back().valor1);
    TF_FiltroGlobal2 dialog(&list);
    dialog.Q_Criterio.Open();
    WhenShown(&dialog, [&] {
      // Adding the second criterion has to keep the value typed for the first, and OK has to take
      // the last value although the focus never left its box.
      for (const Criterion& criterion : c.criteria) TypeCriterion(dialog, criterion);
      dialog.B_OK->Click();
    });
    dialog.Filtro(list.MainTable);
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(Codes(), c.codes) << list.MainTable.SQL.Text();
  }
}

TEST_F(FiltroGlobal2Test, TheCriteriaShowTheirCaptionsByTheirBoxesAndTheValueAsItIsTyped) {
  TF_FiltroGlobal2 dialog(&list);
  dialog.Q_Criterio.Open();
  QString picture;
  WhenShown(&dialog, [&] {
    TypeCriterion(dialog, {"E", "NOME", "CONTENDO", "Santos"});
    TypeCriterion(dialog, {"OU", "CHEGADA", "ENTRE", "01/01/2024"});
    const QAbstractItemModel& rows = *dialog.DBCtrlGrid1->Model();
    // Column 3 shows the first value. This row is read while its edit box still has the focus,
    // before the value is posted.
    EXPECT_EQ(rows.data(rows.index(1, 3)).toString(), QString("01/01/2024")) << "the row shows what is being typed";
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.data(rows.index(0, 3)).toString(), QString("Santos"));
    EXPECT_TRUE(dialog.DBCtrlGrid1->horizontalHeader()->isHidden()) << "the captions above head the columns";
    // Both positions are converted to window coordinates, so they compare even under different
    // parents. The left edges may differ by 8 pixels, and the label must end above its box with a
    // gap of at most 12.
    const auto above = [](QWidget* label, QWidget* box) {
      const QRect labelAt(label->mapTo(label->window(), QPoint()), label->size());
      const QRect boxAt(box->mapTo(box->window(), QPoint()), box->size());
      EXPECT_NEAR(labelAt.left(), boxAt.left(), 8) << label->objectName().toStdString();
      EXPECT_LE(labelAt.bottom(), boxAt.top()) << label->objectName().toStdString();
      EXPECT_LE(boxAt.top() - labelAt.bottom(), 12) << label->objectName().toStdString();
    };
    above(dialog.Label1, dialog.DBComboBox1);
    above(dialog.Label2, dialog.DBComboBox2);
    above(dialog.Label3, dialog.DBEdit1);
    picture = ui::test::SaveScreenshot(dialog, "forms", "F_FiltroGlobal2");
    dialog.B_Cancela->Click();
  });
  dialog.Filtro(list.MainTable);
  EXPECT_FALSE(picture.isEmpty());
}

TEST_F(FiltroGlobal2Test, AFilterThatFailsWhenTheListReopensLeavesThePreviousListInForce) {
  std::vector<std::string> errors;
  ui::Application::Instance().SetOnException([&](const std::exception& e) { errors.push_back(e.what()); });
  const std::string before = list.MainTable.SQL.Text();
  // The server fails the filtered list's opening after the check passed.
  list.MainTable.BeforeOpen = [](dataset::DataSet& table) {
    // Fails just the statements that carry a filter, so going back to the unfiltered SQL can open
    // the table again.
    if (static_cast<dataset::Query&>(table).SQL.Text().find("/* Clausula WHERE */") != std::string::npos)
      throw std::runtime_error("ORA-01722: invalid number");
  };
  QTimer::singleShot(0, [&] {
    TF_FiltroGlobal2* dialog = FilterDialog();
    ASSERT_NE(dialog, nullptr);
    WhenShown(dialog, [&, dialog] { Confirm(*dialog, {{"E", "CODIGO", "IGUAL", "3"}}); });
  });
  list.B_Filtro->Click();
  // A single error is expected: reopening the previous list must not raise another.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ORA-01722"), std::string::npos) << errors[0];
  EXPECT_EQ(list.MainTable.SQL.Text(), before);
  EXPECT_TRUE(list.MainTable.Active());
  EXPECT_EQ(Codes(), (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_TRUE(list.B_Altera->isEnabled());
  EXPECT_EQ(list.Q_Criterio_Filtro2.RecordCount(), 0) << "the failed criteria are not kept";

  QTimer::singleShot(0, [&] {
    TF_FiltroGlobal2* dialog = FilterDialog();
    ASSERT_NE(dialog, nullptr);
    WhenShown(dialog, [dialog] {
      // The three are CODIGO, NOME and CHEGADA; after the failed opening the list must still know
      // its fields.
      EXPECT_EQ(dialog->DBComboBox1->count(), 3) << "the next filter offers the list's fields";
      dialog->B_Cancela->Click();
    });
  });
  list.B_Filtro->Click();
}

TEST_F(FiltroGlobal2Test, ChoosingAnOperatorEmptiesTheValuesItDoesNotUse) {
  TF_FiltroGlobal2 dialog(&list);
  dialog.Q_Criterio.Open();
  WhenShown(&dialog, [&] {
    // A new row starts with the first field and the connector E already chosen.
    dialog.nbInsert->Click();
    EXPECT_EQ(dialog.Q_Criterio.FieldByName("CAMPO").AsString(), "CODIGO");
    EXPECT_EQ(dialog.Q_Criterio.FieldByName("CONECTOR").AsString(), "E");
    dialog.Q_Criterio.FieldByName("VALOR1").SetAsString("1");
    dialog.Q_Criterio.FieldByName("VALOR2").SetAsString("2");
    const auto choose = [&](const QString& operador) {
      dialog.DBComboBox2->setCurrentText(operador);
      emit dialog.DBComboBox2->activated(dialog.DBComboBox2->currentIndex());
    };
    // ENTRE needs two values, so the second stays "2"; NULO needs none, so both become null, not
    // merely empty text.
    choose("ENTRE");
    EXPECT_EQ(dialog.Q_Criterio.FieldByName("VALOR2").AsString(), "2");
    choose("NULO");
    EXPECT_TRUE(dialog.Q_Criterio.FieldByName("VALOR1").IsNull());
    EXPECT_TRUE(dialog.Q_Criterio.FieldByName("VALOR2").IsNull());
    // Clicking a value box applies the operator's rule to it: under NULO neither box accepts
    // typing.
    dialog.DBEdit2Click();
    EXPECT_TRUE(dialog.DBEdit2->ReadOnly());
    dialog.DBEdit1Click();
    EXPECT_TRUE(dialog.DBEdit1->ReadOnly());
    dialog.B_Cancela->Click();
  });
  // The callback armed above runs inside this call, and its cancel is what leaves OK false.
  dialog.Filtro(list.MainTable);
  EXPECT_FALSE(dialog.OK);
}

}  // namespace
}  // namespace duvka::forms::test
