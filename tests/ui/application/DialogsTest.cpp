/*
 * Checks message dialogs in two ways. With a DialogScript in scope, calls are answered from the
 * script and recorded, so the tests compare return values and the recorded caption, type, buttons
 * and default. Without one, a real QMessageBox opens and a timer clicks it. The expected captions
 * are Portuguese, the language the fixture sets before each test.
 */
#include "platform/ui/application/Dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/Modal.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

class DialogsTest : public UiTest {};

TEST_F(DialogsTest, ScriptAnswersInOrderThenByTheDefaultButtonAndRecordsEachMessage) {
  DialogScript script({mrNo});
  EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}), mrNo);
  // The only scripted answer went to the first question, so this one is answered by its default
  // button, OK.
  EXPECT_EQ(MessageDlg("Informe a senha e confirme!", mtInformation, {mbOK}), mrOk);
  ASSERT_EQ(script.Shown().size(), 2u);
  const ShownMessage& question = script.Shown()[0];
  EXPECT_EQ(question.caption, QString("Confirmação"));
  EXPECT_EQ(question.type, mtConfirmation);
  EXPECT_EQ(question.buttons, (MsgDlgButtons{mbYes, mbNo}));
  // The default stays Yes although the script answered No.
  EXPECT_EQ(question.defaultButton, mbYes);
  EXPECT_EQ(script.Shown()[1].caption, QString("Informação"));
  EXPECT_EQ(script.Texts(), QStringList({"Deseja excluir registro?", "Informe a senha e confirme!"}));
}

TEST_F(DialogsTest, MessageBoxTakesCaptionButtonsIconAndDefaultFromItsFlags) {
  DialogScript script;
  // MB_DEFBUTTON2 picks the second of Yes, No and Cancel, so the empty script answers mrNo.
  EXPECT_EQ(MessageBox("O ano não pode ser maior", "Ordem Venda de Exportação",
                       MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2),
            mrNo);
  // No button flag is given, which means a lone OK button.
  EXPECT_EQ(MessageBox("É Necessário Informar o Destino do Abate !", "", MB_ICONERROR), mrOk);
  const ShownMessage& first = script.Shown()[0];
  EXPECT_EQ(first.caption, QString("Ordem Venda de Exportação"));
  EXPECT_EQ(first.type, mtWarning);
  EXPECT_EQ(first.buttons, (MsgDlgButtons{mbYes, mbNo, mbCancel}));
  EXPECT_EQ(first.defaultButton, mbNo);
  EXPECT_EQ(script.Shown()[1].type, mtError);
  EXPECT_EQ(script.Shown()[1].buttons, MsgDlgButtons{mbOK});
}

TEST_F(DialogsTest, StandardTextsFollowTheActiveLanguage) {
  struct Case {
    Language language;
    const char* yes;
    const char* error;
    const char* confirmation;
  };
  for (const Case& c : {Case{Portuguese, "&Sim", "Erro", "Confirmação"}, Case{Spanish, "&Si", "Error", "Confirm"},
                        Case{English, "&Yes", "Error", "Confirm"}}) {
    // Captions are looked up after each switch; the fixture's destructor sets Portuguese again for
    // later tests.
    LanguageDispatcher::Main().SetActiveLanguage(c.language);
    EXPECT_EQ(ButtonCaption(mbYes), QString::fromUtf8(c.yes));
    EXPECT_EQ(TypeCaption(mtError), QString::fromUtf8(c.error));
    EXPECT_EQ(TypeCaption(mtConfirmation), QString::fromUtf8(c.confirmation));
  }
  LanguageDispatcher::Main().SetActiveLanguage(Spanish);
  EXPECT_EQ(TypeCaption(mtInformation), QString("Informacíon"));
}

TEST_F(DialogsTest, WithoutAScriptARealMessageBoxIsShownAndItsButtonAnswers) {
  // Queued before MessageDlg blocks, this runs inside the box's own event loop; the click on No
  // ends that loop and lets the call below return mrNo.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(window);
      if (!box || !box->isVisible()) continue;
      EXPECT_EQ(box->windowTitle(), QString("Confirmação"));
      EXPECT_EQ(box->text(), QString("Dados alterados. Deseja gravar o registro?"));
      EXPECT_EQ(box->defaultButton()->text(), QString("&Sim"));
      for (QAbstractButton* button : box->buttons())
        if (button->text() == QString("&Não")) button->click();
    }
  });
  EXPECT_EQ(MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, {mbYes, mbNo, mbCancel}), mrNo);
}

}  // namespace
}  // namespace duvka::ui::test
