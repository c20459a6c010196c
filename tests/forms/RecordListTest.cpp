#include <QDir>
#include <QTest>

#include "PortScreens.h"
#include "forms/base/U_Erro.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::forms::test {
namespace {

using ui::test::PressKey;
using ui::test::TypeText;
using ui::test::WhenShown;

class RecordListTest : public PortServer {
 protected:
  // Shows the list (rights read, query open) and runs `steps` in it.
  void InList(PortList& list, std::function<void()> steps) {
    list.show();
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
    EXPECT_TRUE(list.B_Altera->isEnabled());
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
      EXPECT_THROW(list.record.Grava(), dataset::EAbort);
      list.record.B_Sair->Click();
    });
    list.B_Altera->Click();
  });
  EXPECT_EQ(script.Texts(), QStringList{"Usuário sem permissão para alterar registros."});
  EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Browse);

  LogIn("DUVKA");
  WhenShown(&list.record, [&] {
    EXPECT_TRUE(list.record.B_Grava->isEnabled());
    EXPECT_FALSE(list.record.Nome->isReadOnly());
    EXPECT_FALSE(list.record.cxGrid1->ReadOnly());
    EXPECT_TRUE(list.record.cxGrid1->MayInsert());
    list.record.B_Sair->Click();
  });
  list.record.NovoRegistro(list.MainTable);
  EXPECT_EQ(script.Texts().size(), 1);
}

TEST_F(RecordListTest, EditingAndSavingCommitsTheRow) {
  PortList list;
  InList(list, [&] {
    ASSERT_TRUE(list.MainTable.Locate("CODIGO", {dataset::Variant::Integer(2)}));
    WhenShown(&list.record, [&] {
      EXPECT_EQ(ui::test::Focused(), list.record.Codigo);
      PressKey(Qt::Key_Return);
      list.record.Nome->selectAll();
      TypeText(list.record.Nome, "Itajaí Norte");
      PressKey(Qt::Key_S, Qt::ControlModifier);
    });
    list.B_Altera->Click();
  });
  EXPECT_EQ(Name(2).AsText(), "Itajaí Norte");
  EXPECT_FALSE(session->InTransaction());
  EXPECT_FALSE(list.MainTable.UpdatesPending());
}

TEST_F(RecordListTest, AConstraintFailureRollsBackKeepsTheUsersValuesAndShowsTheServersText) {
  PortList list;
  TF_Erro erro;
  ui::Application::Instance().SetOnException([&](const std::exception& e) { erro.Translate(e); });
  InList(list, [&] {
    WhenShown(&list.record, [&] {
      TypeText(list.record.Codigo, "1");
      PressKey(Qt::Key_Return);
      TypeText(list.record.Nome, "Santos Novo");
      WhenShown(&erro, [&] {
        EXPECT_EQ(erro.Memo1->toPlainText().toStdString(), "Registro já cadastrado. Por favor verifique.") << erro.sMensagemTecnica;
        erro.Copiarinformaestcnicas1->trigger();
        PressKey(Qt::Key_Return);
      });
      list.record.B_Grava->Click();
      EXPECT_TRUE(list.record.isVisible());
      EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Edit);
      EXPECT_EQ(list.MainTable.FieldByName("NOME").AsString(), "Santos Novo");
      EXPECT_EQ(list.record.Nome->text(), QString("Santos Novo"));
      EXPECT_FALSE(session->InTransaction());
      ui::DialogScript script({ui::mrNo});
      list.record.B_Sair->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    });
    list.B_Novo->Click();
  });
  const QString technical = QString::fromStdString(erro.sMensagemTecnica);
  EXPECT_TRUE(technical.startsWith("ORA-00001")) << technical.toStdString();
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
      list.record.B_Grava->Click();
      EXPECT_EQ(ui::test::Focused(), list.record.Nome);
      EXPECT_EQ(validations, 1);
      EXPECT_TRUE(list.record.Nome->OnExit) << "the handler is given back";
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
    for (ui::SpeedButton* button : {list.B_Altera, list.B_Exclui, list.B_Print}) EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(list.Altera1->isEnabled());

    WhenShown(&list.record, [&] {
      EXPECT_FALSE(list.record.B_Grava->isEnabled());
      EXPECT_FALSE(list.record.Novo1->isEnabled());
      EXPECT_TRUE(list.record.B_Sair->isEnabled());
      list.record.B_Sair->Click();
    });
    list.record.ConsultaRegistro(list.MainTable);
    EXPECT_TRUE(list.record.B_Grava->isEnabled());
    EXPECT_TRUE(list.record.Novo1->isEnabled());
  });
  EXPECT_EQ(Name(9).AsText(), "Pecém");
}

TEST_F(RecordListTest, AScreenshotOfTheListIsSavedForAPersonToLookAt) {
  PortList list;
  InList(list, [&] {
    list.resize(619, 323);
    const QString folder = QDir::current().absoluteFilePath("artifacts");
    QDir().mkpath(folder);
    const QString file = folder + "/F_EntryGrid5.png";
    ASSERT_TRUE(list.grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 1000);
  });
}

}  // namespace
}  // namespace duvka::forms::test
