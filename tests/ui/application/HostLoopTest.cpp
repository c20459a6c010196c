// Real message boxes and dialogs answered each way while the host's event
// loop runs (quit on the last window closed on, as a host has it) and inside
// a list shown modally: the window behind stays open with what was typed in
// it, a record form asks once whether to save, and the loop ends only when
// the steps are done.
#include <QFileDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/application/Dialogs.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/SpeedButton.h"
#include "support/HostLoop.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

using namespace duvka::test::steps;

constexpr const char* kQuestion = "Deseja excluir registro?";
constexpr const char* kSave = "Dados alterados. Deseja gravar o registro?";

// A window with a field to type in and a button that asks a question; with
// `asksOnClose` it is a record form: leaving with a change asks whether to
// save ("Cancela" keeps it open).
struct Window : Form {
  explicit Window(const char* name, bool asksOnClose = false) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    Edit1 = new QLineEdit(this);
    layout->addWidget(Edit1);
    B_Exclui = new SpeedButton(this, "B_Exclui", "&Exclui");
    B_Exclui->OnClick([this] { answer = MessageDlg(kQuestion, mtConfirmation, {mbYes, mbNo, mbCancel}); });
    layout->addWidget(B_Exclui);
    if (!asksOnClose) return;
    OnClose = [this](CloseAction& action) {
      if (Edit1->text().isEmpty()) return;
      ++asked;
      switch (MessageDlg(kSave, mtConfirmation, {mbYes, mbNo, mbCancel})) {
        case mrYes: saved = Edit1->text(); break;
        case mrNo: break;
        default: action = caNone; break;
      }
    };
  }
  QLineEdit* Edit1;
  SpeedButton* B_Exclui;
  ModalResult answer = mrNone;
  int asked = 0;
  QString saved;
};

struct Button {
  const char* caption;
  ModalResult result;
};
constexpr Button kButtons[] = {{"&Sim", mrYes}, {"&Não", mrNo}, {"Cancela", mrCancel}, {"Esc", mrCancel}};

class HostLoopTest : public UiTest {
 protected:
  HostLoopTest() {
    list.show();
    list.activateWindow();
    TypeText(list.Edit1, "Ação na lista");
  }
  ~HostLoopTest() override { list.hide(); }

  // Opens `form` modally from the list, as a list opens its editor.
  UserStep OpenModal(Window& form) {
    return Do("open " + form.objectName().toStdString(), [&form] { form.ShowModal(); });
  }
  static UserStep Type(Window& form, const QString& text) {
    return Do("type", [&form, text] { TypeText(form.Edit1, text); });
  }
  static UserStep Press(SpeedButton* button) {
    return Do("press " + button->objectName().toStdString(), [button] { button->Click(); });
  }

  Window list{"F_Lista"};
};

TEST_F(HostLoopTest, AQuestionOnTheListOrInAModalFormLeavesBothOpenWithTheirTyping) {
  for (const Button& button : kButtons) {
    SCOPED_TRACE(button.caption);
    Window editor("F_Editor");
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Press(list.B_Exclui),
        Answer(kQuestion, button.caption),
        BoxGone(),
        OpenModal(editor),
        Active(&editor),
        Type(editor, "Ação no editor"),
        Press(editor.B_Exclui),
        Answer(kQuestion, button.caption),
        BoxGone(),
        Do("check", [&] {
          EXPECT_TRUE(editor.isVisible());
          EXPECT_TRUE(list.isVisible());
          EXPECT_EQ(editor.Edit1->text(), "Ação no editor");
          editor.SetModalResult(mrOk);
        }),
    }));
    EXPECT_EQ(list.answer, button.result);
    EXPECT_EQ(editor.answer, button.result);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.Edit1->text(), "Ação na lista");
  }
}

// Each answer to the save question of a record form opened from a modal
// editor, asked once: "Sim" saves and closes, "Não" closes, "Cancela" and
// Escape keep the form with its typing; the editor behind stays open.
TEST_F(HostLoopTest, TheSaveQuestionOfARecordFormIsAskedOnceAndLeavesTheEditorOpen) {
  struct Case {
    const char* button;
    bool closes;
    const char* saved;
  };
  for (const Case& c : {Case{"&Sim", true, "Ação no registro"}, Case{"&Não", true, ""},
                        Case{"Cancela", false, ""}, Case{"Esc", false, ""}}) {
    SCOPED_TRACE(c.button);
    Window editor("F_Editor");
    Window record("F_Registro", true);
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        OpenModal(editor),
        Active(&editor),
        OpenModal(record),
        Active(&record),
        Type(record, "Ação no registro"),
        Do("leave", [&] { record.Close(); }),
        Answer(kSave, c.button),
        BoxGone(),
        Do("check", [&] {
          EXPECT_EQ(record.isVisible(), !c.closes);
          EXPECT_EQ(record.Edit1->text(), "Ação no registro");
          EXPECT_TRUE(editor.isVisible());
          record.Edit1->clear();
          record.Close();
        }),
        WaitUntil("record form closed", [&] { return !record.isVisible(); }),
        Do("close the editor", [&] { editor.Close(); }),
    }));
    EXPECT_EQ(record.asked, 1);
    EXPECT_EQ(record.saved, c.saved);
    EXPECT_TRUE(list.isVisible());
  }
}

// A file dialog and a plain dialog left with Escape end nothing either.
TEST_F(HostLoopTest, LeavingAFileDialogOrAPlainDialogKeepsTheHostRunning) {
  for (const bool fileDialog : {true, false}) {
    SCOPED_TRACE(fileDialog ? "file dialog" : "dialog");
    std::unique_ptr<QDialog> dialog = fileDialog ? std::make_unique<QFileDialog>() : std::make_unique<QDialog>();
    if (auto* files = qobject_cast<QFileDialog*>(dialog.get())) files->setOption(QFileDialog::DontUseNativeDialog);
    int result = -1;
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Do("open the dialog", [&] { result = dialog->exec(); }),
        WaitUntil("dialog shown", [&] { return dialog->isVisible(); }),
        Do("Esc", [&] { PressKey(Qt::Key_Escape); }),
        WaitUntil("dialog left", [&] { return !dialog->isVisible(); }),
    }));
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(list.isVisible());
  }
}

// A list shown modally by a host without a loop of its own.
TEST_F(HostLoopTest, InAModalListEachAnswerLeavesTheListOpenWithItsTyping) {
  list.hide();
  for (const Button& button : kButtons) {
    SCOPED_TRACE(button.caption);
    Window modalList("F_ListaModal");
    ModalResult result = mrNone;
    ASSERT_TRUE(duvka::test::RunInside(
        {
            Active(&modalList),
            Type(modalList, "Ação na lista"),
            Press(modalList.B_Exclui),
            Answer(kQuestion, button.caption),
            BoxGone(),
            Do("check and close", [&] {
              EXPECT_TRUE(modalList.isVisible());
              EXPECT_EQ(modalList.Edit1->text(), "Ação na lista");
              modalList.Close();
            }),
        },
        [&] { result = modalList.ShowModal(); }));
    EXPECT_EQ(modalList.answer, button.result);
    EXPECT_EQ(result, mrCancel);
  }
}

}  // namespace
}  // namespace duvka::ui::test
