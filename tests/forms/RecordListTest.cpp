/*
 * Exercises the list of ports and its record form together, as users with different rights:
 * adding, editing, viewing, deleting, and leaving with or without saving. A test builds a list,
 * shows it, and registers steps for the record form before the action that opens it, because that
 * action returns only when the form has closed. A dialog script supplies the answers to message
 * boxes in order and keeps their texts. After the visit the tests compare the table, read over
 * another connection, with the state of the shared data set.
 */
#include <QDir>
#include <QTest>

#include "PortScreens.h"
#include "forms/base/U_Erro.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Desktop.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/LanguageDispatcher.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::forms::test {
namespace {

using ui::test::PressKey;
using ui::test::TypeText;
using ui::test::WhenShown;

// Each test starts logged in as DUVKA with the four ports. A test about another user's rights
// calls LogIn before it shows the list, since the rights are read then.
class RecordListTest : public PortServer {
 protected:
  // Shows the list (rights read, query open) and runs `steps` in it.
  void InList(PortList& list, std::function<void()> steps) {
    list.show();
    // Simulated keys need an active window. A failed wait leaves only this helper, without running
    // the steps, and the test goes on after the call.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    steps();
    list.hide();
  }
};

TEST_F(RecordListTest, AUserWithoutTheInsertRightCannotAddByAnyPath) {
  LogIn("CONSULTA");
  PortList list;
  ui::DialogScript script;
  InList(list, [&] {
    EXPECT_FALSE(list.B_Novo->isEnabled());
    EXPECT_FALSE(list.Novo1->isEnabled());
    EXPECT_FALSE(list.B_Exclui->isEnabled());
    // Altera stays enabled without the update right, because it can still open the record for
    // reading.
    EXPECT_TRUE(list.B_Altera->isEnabled());
    // The disabled button and the Insert key must do nothing at all. Only the direct call below
    // reaches the check in the record form, which reports the refusal and aborts, so exactly one
    // message is expected.
    list.B_Novo->Click();
    PressKey(Qt::Key_Insert);
    EXPECT_THROW(list.record.NovoRegistro(list.MainTable), dataset::EAbort);
  });
  EXPECT_FALSE(list.record.isVisible());
  EXPECT_EQ(script.Texts(), QStringList{"Usuário sem permissão para incluir registros."});
  EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(Count(), 4);
}

TEST_F(RecordListTest, WithoutTheUpdateRightTheRecordOpensReadOnlyAndANewRecordGivesTheControlsBack) {
  LogIn("CONSULTA");
  PortList list;
  ui::DialogScript script;
  InList(list, [&] {
    WhenShown(&list.record, [&] {
      EXPECT_FALSE(list.record.B_Grava->isEnabled());
      EXPECT_FALSE(list.record.B_Novo->isEnabled());
      EXPECT_FALSE(list.record.Grava1->isEnabled());
      EXPECT_TRUE(list.record.B_Sair->isEnabled());
      EXPECT_TRUE(list.record.Nome->isReadOnly());
      EXPECT_TRUE(list.record.cxGrid1->ReadOnly());
      EXPECT_FALSE(list.record.cxGrid1->MayInsert());
      EXPECT_FALSE(list.record.cxGrid1->MayDelete());
      // Calling the save directly, past the disabled button, must abort too.
      EXPECT_THROW(list.record.Grava(), dataset::EAbort);
      list.record.B_Sair->Click();
    });
    list.B_Altera->Click();
  });
  EXPECT_EQ(script.Texts(), QStringList{"Usuário sem permissão para alterar registros."});
  EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Browse);

  // The right comes back while the same list and form live on. Opening a new record must read the
  // rights of the new session and undo the read-only state left by the earlier visit.
  LogIn("DUVKA");
  WhenShown(&list.record, [&] {
    EXPECT_TRUE(list.record.B_Grava->isEnabled());
    EXPECT_FALSE(list.record.Nome->isReadOnly());
    EXPECT_FALSE(list.record.cxGrid1->ReadOnly());
    EXPECT_TRUE(list.record.cxGrid1->MayInsert());
    list.record.B_Sair->Click();
  });
  list.record.NovoRegistro(list.MainTable);
  // Still the one message from the first visit: the second raised none.
  EXPECT_EQ(script.Texts().size(), 1);
}

TEST_F(RecordListTest, WithoutTheUpdateRightAViewIsReadOnlyAndSavesNothingByAnyWayOut) {
  LogIn("CONSULTA");
  PortList list;
  struct WayOut {
    const char* name;
    std::function<void()> leave;
  };
  // The same typing is tried with each way of leaving the form, since each could reach the save by
  // its own path.
  for (const WayOut& way : {WayOut{"Esc", [] { PressKey(Qt::Key_Escape); }},
                            WayOut{"Sair", [&] { list.record.B_Sair->Click(); }},
                            WayOut{"window close", [&] { list.record.close(); }}}) {
    SCOPED_TRACE(way.name);
    // No prompt is expected. The Yes is there so that a prompt shown by mistake would go on to
    // save, and the checks on the table would have a change to find.
    ui::DialogScript script({ui::mrYes});
    InList(list, [&] {
      WhenShown(&list.record, [&] {
        EXPECT_TRUE(list.record.Nome->isReadOnly());
        EXPECT_FALSE(list.record.B_Grava->isEnabled());
        // The edit can take the focus although it is read-only, so the typing really is aimed at
        // it.
        list.record.Nome->setFocus();
        TypeText(ui::test::Focused(), "Porto Novo");
        PressKey(Qt::Key_Return);
        way.leave();
      });
      list.record.ConsultaRegistro(list.MainTable);
      EXPECT_FALSE(list.record.isVisible());
    });
    EXPECT_TRUE(script.Texts().isEmpty()) << script.Texts().join('|').toStdString();
    EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Browse);
    EXPECT_FALSE(list.MainTable.UpdatesPending());
    EXPECT_EQ(Name(1).AsText(), "Santos");
  }
}

TEST_F(RecordListTest, AUserWhoMayInsertButNotUpdateIsAskedBeforeATypedNewRecordIsLost) {
  // OPERADOR loses the right to update but keeps the right to insert. It is set before LogIn, so
  // the new session starts with it.
  session->Execute("UPDATE DUVKA.USUARIO_DIREITO SET NO_UPDATE = 1 WHERE USERNAME = 'OPERADOR'");
  LogIn("OPERADOR");
  PortList list;
  ui::DialogScript script({ui::mrYes});
  InList(list, [&] {
    WhenShown(&list.record, [&] {
      TypeText(ui::test::Focused(), "7");
      PressKey(Qt::Key_Return);
      TypeText(ui::test::Focused(), "Rio Grande");
      // Leaving the name writes it; Esc in an edit being typed in would drop the typing.
      list.record.Codigo->setFocus();
      PressKey(Qt::Key_Escape);
    });
    list.B_Novo->Click();
    EXPECT_FALSE(list.record.isVisible());
  });
  // A new record counts as the user's own work, so leaving asks first, even without the update
  // right. The Yes then saves it under code 7.
  EXPECT_EQ(script.Texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
  EXPECT_EQ(Name(7).AsText(), "Rio Grande");
}

TEST_F(RecordListTest, EditingAndSavingCommitsTheRow) {
  PortList list;
  InList(list, [&] {
    // Altera opens the row the list stands on, so the cursor is moved to port 2 first.
    ASSERT_TRUE(list.MainTable.Locate("CODIGO", {dataset::Variant::Integer(2)}));
    WhenShown(&list.record, [&] {
      EXPECT_EQ(ui::test::Focused(), list.record.Codigo);
      PressKey(Qt::Key_Return);
      list.record.Nome->selectAll();
      TypeText(list.record.Nome, "Itajaí Norte");
      // Ctrl+S saves while the focus is still in the name, so the text being typed has to reach
      // the field before the row is posted.
      PressKey(Qt::Key_S, Qt::ControlModifier);
    });
    list.B_Altera->Click();
  });
  EXPECT_EQ(Name(2).AsText(), "Itajaí Norte");
  // Saving must end its transaction as well. One left open would mean the change was sent but not
  // committed.
  EXPECT_FALSE(session->InTransaction());
  EXPECT_FALSE(list.MainTable.UpdatesPending());
}

// One visit of the record form as a user makes it: the code typed over the
// one shown (when there is one), Enter, the name typed over, then Grava, or
// Esc answered No.
struct Visit {
  // For an edit, the code by which the row is located before the form opens.
  int row;  // 0 for a new record
  // An empty text here, or in the name, leaves the value already shown as it is.
  const char* code;
  const char* name;
  bool save;
};

// The visits of a case share one record form, so a control still holding its old value or state
// from the first visit would spoil the second.
TEST_F(RecordListTest, AFormReusedForAnotherRecordStoresEverythingTypedInIt) {
  struct Case {
    const char* name;
    std::vector<Visit> visits;
    std::vector<std::pair<int, const char*>> stored;
    std::vector<int> absent;
  };
  // In "edit then edit" port 1 is saved untouched, then port 2 becomes 20 with a new name. Code 20
  // must therefore exist, Santos be unchanged and code 2 be gone. In the last case the abandoned
  // 12 must be absent and 13 stored.
  for (const Case& c : {Case{"edit then edit", {{1, "", "", true}, {2, "20", "Itajaí Norte", true}},
                             {{20, "Itajaí Norte"}, {1, "Santos"}}, {2}},
                        Case{"new then new", {{0, "10", "Rio Grande", true}, {0, "11", "Suape", true}},
                             {{10, "Rio Grande"}, {11, "Suape"}}, {}},
                        Case{"abandoned then new", {{0, "12", "Vitória", false}, {0, "13", "Pecém", true}},
                             {{13, "Pecém"}}, {12}}}) {
    SCOPED_TRACE(c.name);
    PortList list;
    // Used up by the abandoned record, whose prompt is answered No. Visits that save ask nothing.
    ui::DialogScript script({ui::mrNo});
    InList(list, [&] {
      for (const Visit& visit : c.visits) {
        WhenShown(&list.record, [&] {
          ASSERT_EQ(ui::test::Focused(), list.record.Codigo);
          if (*visit.code) {
            list.record.Codigo->selectAll();
            TypeText(ui::test::Focused(), visit.code);
          }
          PressKey(Qt::Key_Return);
          // Stops the steps if Return has not moved the focus, as the name would otherwise be
          // typed into the code.
          ASSERT_EQ(ui::test::Focused(), list.record.Nome);
          if (*visit.name) {
            list.record.Nome->selectAll();
            TypeText(ui::test::Focused(), visit.name);
          }
          if (visit.save) {
            list.record.B_Grava->Click();
          } else {
            // The first Esc drops what is being typed in the name, the second leaves the form.
            PressKey(Qt::Key_Escape);
            PressKey(Qt::Key_Escape);
          }
        });
        if (visit.row == 0) {
          list.B_Novo->Click();
        } else {
          ASSERT_TRUE(list.MainTable.Locate("CODIGO", {dataset::Variant::Integer(visit.row)}));
          list.B_Altera->Click();
        }
        // Both saving and abandoning must have closed the form before the next visit opens it
        // again.
        ASSERT_FALSE(list.record.isVisible());
      }
    });
    for (const auto& [code, name] : c.stored) EXPECT_EQ(Name(code).AsText(), name) << code;
    for (int code : c.absent) EXPECT_TRUE(Name(code).IsNull()) << code;
    sql::Connection reader(server.Db());
    EXPECT_EQ(reader.QueryValue("SELECT COUNT(*) FROM DUVKA.PORTO_TESTE WHERE CODIGO IS NULL").AsInteger(), 0);
  }
}

TEST_F(RecordListTest, AConstraintFailureRollsBackKeepsTheUsersValuesAndShowsTheServersText) {
  PortList list;
  TF_Erro erro;
  // Sends exceptions that reach the application to the error window, which turns the server's text
  // into one for the user.
  ui::Application::Instance().SetOnException([&](const std::exception& e) { erro.Translate(e); });
  InList(list, [&] {
    WhenShown(&list.record, [&] {
      // Code 1 belongs to Santos, so the insert breaks the primary key.
      TypeText(list.record.Codigo, "1");
      PressKey(Qt::Key_Return);
      TypeText(list.record.Nome, "Santos Novo");
      // Registered inside the steps of the record form and before the save, because the error
      // window opens during that click and holds it until Return closes it.
      WhenShown(&erro, [&] {
        EXPECT_EQ(erro.Memo1->toPlainText().toStdString(), "Registro já cadastrado. Por favor verifique.") << erro.sMensagemTecnica;
        erro.Copiarinformaestcnicas1->trigger();
        PressKey(Qt::Key_Return);
      });
      list.record.B_Grava->Click();
      EXPECT_TRUE(list.record.isVisible());
      // The failed save rolls back on the server but not on the screen: the row stays in edit with
      // the typed values, so the user can correct the code and try again.
      EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Edit);
      EXPECT_EQ(list.MainTable.FieldByName("NOME").AsString(), "Santos Novo");
      EXPECT_EQ(list.record.Nome->text(), QString("Santos Novo"));
      EXPECT_FALSE(session->InTransaction());
      // This script covers only the way out. The No discards the record, and the table keeps its
      // four rows.
      ui::DialogScript script({ui::mrNo});
      list.record.B_Sair->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    });
    list.B_Novo->Click();
  });
  const QString technical = QString::fromStdString(erro.sMensagemTecnica);
  EXPECT_TRUE(technical.startsWith("ORA-00001")) << technical.toStdString();
  // The copied text has the message shown and the technical one under their own headings, with CR
  // LF line ends.
  EXPECT_EQ(ui::ClipboardText().toStdString(), "****** Mensagem Exibida ******\r\nRegistro já cadastrado. Por favor verifique.\r\n\r\n"
                                 "****** Mensagem Técnica ******\r\n" + technical.toStdString() + "\r\n");
  EXPECT_EQ(Name(1).AsText(), "Santos");
  EXPECT_EQ(Count(), 4);
  EXPECT_FALSE(list.MainTable.UpdatesPending());
}

TEST_F(RecordListTest, DeletingAsksAndARefusedDeleteLeavesTheRow) {
  struct Case {
    const char* user;
    std::vector<ui::ModalResult> answers;
    std::int64_t rows;
    QString message;
  };
  // The cases share one server, so their order counts. No keeps the 4 rows, Yes deletes one and
  // leaves 3, and OPERADOR is refused without being asked, which leaves the same 3.
  for (const Case& c : {Case{"DUVKA", {ui::mrNo}, 4, "Deseja excluir registro?"},
                        Case{"DUVKA", {ui::mrYes}, 3, "Deseja excluir registro?"},
                        Case{"OPERADOR", {}, 3, "Usuário sem permissão para excluir registros."}}) {
    SCOPED_TRACE(c.user);
    LogIn(c.user);
    PortList list;
    ui::DialogScript script(c.answers);
    InList(list, [&] {
      EXPECT_EQ(list.B_Exclui->isEnabled(), std::string(c.user) == "DUVKA");
      try {
        // Called directly, so that the refusal is also tested where the button is disabled. An
        // abort is an accepted outcome and is caught here so that the checks on messages and rows
        // still run.
        list.record.ExcluiRegistro(list.MainTable, true, 0);
      } catch (const dataset::EAbort&) {
      }
    });
    EXPECT_EQ(script.Texts(), QStringList{c.message});
    EXPECT_EQ(Count(), c.rows);
    EXPECT_FALSE(session->InTransaction());
  }
}

TEST_F(RecordListTest, TheClosePromptSpeaksTheActiveLanguageAndCancelKeepsTheRecordOpen) {
  // Set before the list is built, so that its captions and those of its record form come out in
  // Spanish.
  ui::LanguageDispatcher::Main().SetActiveLanguage(ui::Spanish);
  PortList list;
  InList(list, [&] {
    EXPECT_EQ(list.B_Localiza->text(), QString("En&contra"));
    EXPECT_EQ(list.record.B_Sair->text(), QString("&Salir"));
    EXPECT_EQ(list.record.B_Grava->text(), QString("&Grava"));
    WhenShown(&list.record, [&] {
      list.record.Nome->setFocus();
      list.record.Nome->selectAll();
      TypeText(list.record.Nome, "Santos Sul");
      // Leaving the name writes it; Esc in an edit being typed in would drop the typing.
      list.record.Codigo->setFocus();
      // The answers are taken in order. Cancel goes to the Esc and leaves the form open with the
      // typed name; Yes goes to Sair, which asks again and saves. That makes two prompts.
      ui::DialogScript script({ui::mrCancel, ui::mrYes});
      PressKey(Qt::Key_Escape);
      EXPECT_TRUE(list.record.isVisible());
      EXPECT_EQ(list.MainTable.FieldByName("NOME").AsString(), "Santos Sul");
      list.record.B_Sair->Click();
      EXPECT_EQ(script.Texts(), (QStringList{"Desea gravar el registro?", "Desea gravar el registro?"}));
    });
    list.B_Altera->Click();
  });
  EXPECT_EQ(Name(1).AsText(), "Santos Sul");
}

TEST_F(RecordListTest, AValidationErrorOfTheFocusedFieldStopsTheSaveWithTheFocusInIt) {
  PortList list;
  int validations = 0;
  // Counts its calls and refuses a name shorter than three characters, so the test can tell
  // whether the save ran the check and whether it ran it more than once.
  list.record.Nome->OnExit = [&] {
    ++validations;
    if (list.MainTable.FieldByName("NOME").AsString().size() < 3) throw dataset::EDatabaseError("Nome curto demais");
  };
  ui::DialogScript script;
  InList(list, [&] {
    WhenShown(&list.record, [&] {
      list.record.Nome->setFocus();
      list.record.Nome->selectAll();
      TypeText(list.record.Nome, "X");
      // The name is "X", one character, so the save stops here with the focus still in the edit.
      // The check must have run once, not a second time because the focus would move.
      list.record.B_Grava->Click();
      EXPECT_EQ(ui::test::Focused(), list.record.Nome);
      EXPECT_EQ(validations, 1);
      EXPECT_TRUE(list.record.Nome->OnExit) << "the handler is given back";
      // The refused "X" is still in the edit and is not selected, so the typing goes on to
      // "Xingu". Its five characters pass, which is the second and last call of the check.
      TypeText(list.record.Nome, "ingu");
      list.record.B_Grava->Click();
    });
    list.B_Altera->Click();
  });
  EXPECT_EQ(script.Texts(), QStringList{"Nome curto demais"});
  EXPECT_EQ(validations, 2);
  EXPECT_EQ(Name(1).AsText(), "Xingu");
}

TEST_F(RecordListTest, AnEmptyListOffersOnlyNewAndItsFirstSavedRecordEnablesTheRest) {
  // Empties the table before the list opens, so the list has no current row to edit, delete or
  // print.
  session->Execute("DELETE FROM DUVKA.PORTO_TESTE");
  PortList list;
  InList(list, [&] {
    for (ui::SpeedButton* button : {list.B_Altera, list.B_Exclui, list.B_Print}) EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(list.Imprime1->isEnabled());
    WhenShown(&list.record, [&] {
      TypeText(list.record.Codigo, "9");
      PressKey(Qt::Key_Return);
      TypeText(list.record.Nome, "Pecém");
      list.record.B_Grava->Click();
    });
    list.B_Novo->Click();
    // The first saved record must enable these at once, without the list being closed and shown
    // again.
    for (ui::SpeedButton* button : {list.B_Altera, list.B_Exclui, list.B_Print}) EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(list.Altera1->isEnabled());

    // Even a user with full rights gets no save and no new record while only viewing, but can
    // leave.
    WhenShown(&list.record, [&] {
      EXPECT_FALSE(list.record.B_Grava->isEnabled());
      EXPECT_FALSE(list.record.Novo1->isEnabled());
      EXPECT_TRUE(list.record.B_Sair->isEnabled());
      list.record.B_Sair->Click();
    });
    list.record.ConsultaRegistro(list.MainTable);
    // Viewing disables these only for that visit. If they stayed disabled, the next edit in the
    // same form could not be saved.
    EXPECT_TRUE(list.record.B_Grava->isEnabled());
    EXPECT_TRUE(list.record.Novo1->isEnabled());
  });
  EXPECT_EQ(Name(9).AsText(), "Pecém");
}

TEST_F(RecordListTest, AScreenshotOfTheListIsSavedForAPersonToLookAt) {
  PortList list;
  InList(list, [&] {
    // A fixed size keeps the layout in the picture the same from run to run.
    list.resize(619, 323);
    const QString folder = QDir::current().absoluteFilePath("artifacts");
    QDir().mkpath(folder);
    const QString file = folder + "/F_EntryGrid5.png";
    ASSERT_TRUE(list.grab().save(file));
    // A picture of more than 1000 bytes shows that something was written, not an empty file.
    EXPECT_GT(QFileInfo(file).size(), 1000);
  });
}

TEST_F(RecordListTest, AScreenshotOfTheListAsAReadOnlyUserShowsTheRefusedActionsGreyed) {
  // CONSULTA may only read, so the picture shows the buttons for new and delete greyed, as the
  // checks before it confirm.
  LogIn("CONSULTA");
  PortList list;
  InList(list, [&] {
    list.resize(619, 323);
    EXPECT_FALSE(list.B_Novo->isEnabled());
    EXPECT_FALSE(list.B_Exclui->isEnabled());
    EXPECT_FALSE(ui::test::SaveScreenshot(list, "forms", "F_EntryGrid5-consulta").isEmpty());
  });
}

}  // namespace
}  // namespace duvka::forms::test
