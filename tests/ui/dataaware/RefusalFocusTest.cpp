// Where the focus goes after a refused exit, whatever the exit handler does
// with it: one box per user action, the focus sent once, and another control
// holding a refused value never takes the focus away in turn. Real message
// boxes, answered by OK.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/dataaware/RefusalFocus.h"
#include "platform/ui/windows/Form.h"
#include "support/AnsweringUser.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"
#include "ui/dataaware/DataFixture.h"

namespace duvka::ui::test {
namespace {

using duvka::test::AnsweringUser;
using RefusalFocusTest = UiTest;

constexpr const char* kClienteRecusado = "Cliente não localizado.";
constexpr const char* kNumeroRecusado = "Número não localizado.";

// What the refusing exit handler does with the focus besides its message.
enum class Handler {
  Refuses,           // the message and the abort
  FocusesItself,     // its own setFocus on itself, then the abort
  FocusesTheMend,    // its own setFocus on the field that mends the value, then the abort
  QueuesTheMend,     // a focus move to that field queued after the event, then the abort
  NamesTheMend,      // SendFocusTo that field, then the abort
  KeepsItsFocus,     // SendFocusTo itself, without aborting
  KeepsItsOwnFocus,  // its own setFocus on itself, without aborting
};
// The user's next action, from the refused control.
enum class Action { Tab, SearchButton, AnotherField };
enum class Lands { Refused, Mend };

const char* CaseName(Handler handler) {
  constexpr const char* names[] = {"Refuses",      "FocusesItself", "FocusesTheMend",  "QueuesTheMend",
                                   "NamesTheMend", "KeepsItsFocus", "KeepsItsOwnFocus"};
  return names[static_cast<int>(handler)];
}
const char* CaseName(Action action) {
  constexpr const char* names[] = {"Tab", "SearchButton", "AnotherField"};
  return names[static_cast<int>(action)];
}

// Client, number and weight in this tab order; the client and the number
// refuse what names nothing; the weight is where a client is mended; the
// search button puts the focus into the number, as search buttons do.
struct RefusingForm : Form {
  RefusingForm(Orders& data, Handler handler) : DS_Ordem(&data.table) {
    auto* layout = new QVBoxLayout(this);
    edtCliente = Laid(new DBEdit(this, "edtCliente"), DS_Ordem, "CLIENTE", *layout);
    edtNumero = Laid(new DBEdit(this, "edtNumero"), DS_Ordem, "NUMERO", *layout);
    edtPeso = Laid(new DBNumericEdit(this, "edtPeso", 2), DS_Ordem, "PESO", *layout);
    btnNumero = new QToolButton(this);
    btnNumero->setObjectName("btnNumero");
    layout->addWidget(btnNumero);
    connect(btnNumero, &QToolButton::clicked, this,
            [this] { dataset::DispatchEvent([this] { edtNumero->setFocus(); }); });
    edtNumero->OnExit = [this, &data] {
      if (data.table.FieldByName("NUMERO").AsString() == "3") return;
      MessageDlg(kNumeroRecusado, mtWarning, {mbOK});
      dataset::Abort();
    };
    edtCliente->OnExit = [this, &data, handler] {
      if (data.table.FieldByName("CLIENTE").AsString() == "Quennor") return;
      MessageDlg(kClienteRecusado, mtWarning, {mbOK});
      switch (handler) {
        case Handler::Refuses:
          break;
        case Handler::FocusesItself:
          edtCliente->setFocus();
          break;
        case Handler::FocusesTheMend:
          edtPeso->setFocus();
          break;
        case Handler::QueuesTheMend:
          QTimer::singleShot(0, edtPeso,
                             [this] { QTimer::singleShot(0, edtPeso, [this] { edtPeso->setFocus(); }); });
          break;
        case Handler::NamesTheMend:
          SendFocusTo(edtPeso);
          break;
        case Handler::KeepsItsFocus:
          SendFocusTo(edtCliente);
          return;
        case Handler::KeepsItsOwnFocus:
          edtCliente->setFocus();
          return;
      }
      dataset::Abort();
    };
  }

  DataSource DS_Ordem;
  DBEdit* edtCliente;
  DBEdit* edtNumero;
  DBNumericEdit* edtPeso;
  QToolButton* btnNumero;
};

// The user comes back to the form (a closed box leaves the offscreen
// platform without an active window) and acts.
void Act(RefusingForm& form, Action action) {
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
  switch (action) {
    case Action::Tab:
      PressKey(Qt::Key_Tab);
      break;
    case Action::SearchButton:
      QTest::mouseClick(form.btnNumero, Qt::LeftButton);
      break;
    case Action::AnotherField:
      QTest::mouseClick(form.edtPeso, Qt::LeftButton);
      break;
  }
}

// As the desktop does, a closed message box gives the activation back to
// the form (the offscreen platform leaves no window active), so that the
// moves queued meanwhile reach the form's controls.
class ActivatesAfterBoxes : public QObject {
 public:
  explicit ActivatesAfterBoxes(QWidget& form) : form_(form) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::Hide && qobject_cast<QMessageBox*>(receiver)) form_.activateWindow();
    return false;
  }

 private:
  QWidget& form_;
};

// Lets every queued move and every box that comes back run.
void SettleLong() {
  for (int round = 0; round < 4; ++round) {
    AnsweringUser::Settle();
    QTest::qWait(30);
  }
}

TEST_F(RefusalFocusTest, ARefusedExitShowsOneBoxPerActionWhateverItsHandlerDoesWithTheFocus) {
  struct Case {
    Handler handler;
    Lands lands;
  };
  const Case cases[] = {
      {Handler::Refuses, Lands::Refused},          {Handler::FocusesItself, Lands::Refused},
      {Handler::FocusesTheMend, Lands::Refused},   {Handler::QueuesTheMend, Lands::Mend},
      {Handler::NamesTheMend, Lands::Mend},        {Handler::KeepsItsFocus, Lands::Refused},
      {Handler::KeepsItsOwnFocus, Lands::Refused},
  };
  for (const Case& c : cases) {
    for (const Action action : {Action::Tab, Action::SearchButton, Action::AnotherField}) {
      SCOPED_TRACE(std::string(CaseName(c.handler)) + " / " + CaseName(action));
      Orders orders;
      RefusingForm form{orders, c.handler};
      form.show();
      form.activateWindow();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
      // The number takes a refused value without being left: typed while
      // the focus is elsewhere.
      form.edtNumero->selectAll();
      TypeText(form.edtNumero, "9");
      form.edtCliente->setFocus();
      form.edtCliente->selectAll();
      TypeText(form.edtCliente, "X");
      ASSERT_EQ(form.focusWidget(), form.edtCliente);

      const ActivatesAfterBoxes desktop(form);
      AnsweringUser user(AnsweringUser::Way::Button, "OK", 4);
      Act(form, action);
      SettleLong();
      EXPECT_EQ(user.Texts(), QStringList{kClienteRecusado}) << "one box for the action, the client's";
      QWidget* expected = c.lands == Lands::Mend ? static_cast<QWidget*>(form.edtPeso) : form.edtCliente;
      EXPECT_EQ(form.focusWidget(), expected);
      EXPECT_EQ(form.edtNumero->text(), "9") << "the other refused control keeps what was typed";

      // The same action again: at most one more box, never a loop.
      const qsizetype before = user.Texts().size();
      Act(form, action);
      SettleLong();
      EXPECT_LE(user.Texts().size() - before, 1);
      form.hide();
      SettleLong();
    }
  }
}

}  // namespace
}  // namespace duvka::ui::test
