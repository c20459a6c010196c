/*
 * Exercises edit, choice and lookup controls bound to in-memory orders, from showing a record to
 * writing it back. Text typed into an edit puts the dataset in Edit state but reaches the field
 * when the control is left; choices reach it at once. On leaving, the value is converted and
 * written, then OnExit runs, and a refusal at either point shows a message and keeps the focus in
 * the control. The window must be active before focus is tested, so the fixture waits for that in
 * SetUp. Dialogs are answered by DialogScript or, where real message boxes are wanted, by
 * AnsweringUser.
 */
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/Keyboard.h"
#include "platform/ui/dataaware/DataChoices.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/windows/Form.h"
#include "support/AnsweringUser.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"
#include "ui/dataaware/DataFixture.h"

namespace duvka::ui::test {
namespace {

struct OrderForm : Form {
  // The data sources point into the given orders, which must therefore outlive the form.
  explicit OrderForm(Orders& data) : DS_Ordem(&data.table), DS_Porto(&data.ports) {
    KeyPreview = true;
    OnKeyPress = [this](QChar& key) { NextFieldOnEnter(*this, key, MemoEnter::NewLine); };
    auto* layout = new QVBoxLayout(this);
    // Laid binds the control and appends it to the layout; the creation order here is also the
    // order Enter follows.
    edtCliente = Laid(new DBEdit(this, "edtCliente"), DS_Ordem, "CLIENTE", *layout);
    edtPeso = Laid(new DBNumericEdit(this, "edtPeso", 2), DS_Ordem, "PESO", *layout);
    edtEmbarque = Laid(new DBDateEdit(this, "edtEmbarque"), DS_Ordem, "EMBARQUE", *layout);
    // Bound to the same field as edtEmbarque: one control handles the date part, the other the
    // time part.
    edtHora = Laid(new DBTimeEdit(this, "edtHora"), DS_Ordem, "EMBARQUE", *layout);
    memObs = Laid(new DBMemo(this, "memObs"), DS_Ordem, "OBS", *layout);
    chkAtivo = Laid(new DBCheckBox(this, "chkAtivo", "Ativo"), DS_Ordem, "ATIVO", *layout);
    chkAtivo->SetValues("S", "N");
    rgTipo = Laid(new DBRadioGroup(this, "rgTipo", "Tipo", {"Marítimo", "Aéreo"}, {"M", "A"}), DS_Ordem, "TIPO",
                  *layout);
    cbTipo = Laid(new DBComboBox(this, "cbTipo"), DS_Ordem, "TIPO", *layout);
    cbTipo->SetItems({"M", "A", "R"});
    lcbPorto = Laid(new DBLookupComboBox(this, "lcbPorto"), DS_Ordem, "PORTO", *layout);
    // The field stores the port's CODIGO while the combo shows its NOME, so code 10 appears as
    // "Santos".
    lcbPorto->SetList(&DS_Porto, "CODIGO", "NOME");
  }

  DataSource DS_Ordem;
  DataSource DS_Porto;
  DBEdit* edtCliente;
  DBNumericEdit* edtPeso;
  DBDateEdit* edtEmbarque;
  DBTimeEdit* edtHora;
  DBMemo* memObs;
  DBCheckBox* chkAtivo;
  DBRadioGroup* rgTipo;
  DBComboBox* cbTipo;
  DBLookupComboBox* lcbPorto;
};

class DataControlsTest : public UiTest {
 protected:
  void SetUp() override {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  dataset::Field& FieldNamed(const char* name) { return data.table.FieldByName(name); }

  // Declared before the form, which is built on it and, by reverse order of destruction, goes away
  // first.
  Orders data;
  OrderForm form{data};
};

TEST_F(DataControlsTest, ControlsShowTheCurrentRecordAndFollowTheCursor) {
  EXPECT_EQ(form.edtCliente->text(), QString("Quennor"));
  EXPECT_EQ(form.edtPeso->text(), QString("1.500,50"));
  // The stored 45292.5 is day 45292, 01/01/2024, plus half a day, hence 12:00 in the time edit.
  EXPECT_EQ(form.edtEmbarque->text(), QString("01/01/2024"));
  EXPECT_EQ(form.edtHora->text(), QString("12:00"));
  // The field holds CR LF line ends; the memo shows them as plain line feeds.
  EXPECT_EQ(form.memObs->toPlainText(), QString("linha 1\nlinha 2"));
  EXPECT_TRUE(form.chkAtivo->isChecked());
  EXPECT_EQ(form.rgTipo->ItemIndex(), 0);
  EXPECT_EQ(form.cbTipo->currentText(), QString("M"));
  EXPECT_EQ(form.lcbPorto->currentText(), QString("Santos"));

  data.table.Last();
  EXPECT_EQ(form.edtCliente->text(), QString("Açores Ltda"));
  // The last order has no date, so nothing but the mask's slashes may remain; its null port
  // likewise selects no row.
  EXPECT_TRUE(form.edtEmbarque->text().remove('/').isEmpty());
  EXPECT_EQ(form.lcbPorto->currentIndex(), -1);
  data.table.Prior();
  EXPECT_FALSE(form.chkAtivo->isChecked());
  EXPECT_EQ(form.rgTipo->ItemIndex(), 1);
  EXPECT_EQ(form.lcbPorto->currentText(), QString("Paranaguá"));
}

TEST_F(DataControlsTest, TypingEditsTheRecordAndLeavingTheFieldWritesIt) {
  form.edtCliente->setFocus();
  form.edtCliente->selectAll();
  TypeText(form.edtCliente, "Exportação São João");
  EXPECT_EQ(data.table.State(), dataset::DataSetState::Edit);
  EXPECT_EQ(FieldNamed("CLIENTE").AsString(), "Quennor") << "written only when the field is left";
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Focused(), form.edtPeso);
  EXPECT_EQ(FieldNamed("CLIENTE").AsString(), "Exportação São João");

  // The weight shows as 1.500,50 at rest and as 1500,50 while it has the focus; leaving it formats
  // it again, so 2345,7 becomes 2.345,70.
  EXPECT_EQ(form.edtPeso->text(), QString("1500,50")) << "edited without thousands separators";
  form.edtPeso->selectAll();
  TypeText(form.edtPeso, "2345,7");
  PressKey(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(FieldNamed("PESO").AsFloat(), 2345.7);
  EXPECT_EQ(form.edtPeso->text(), QString("2.345,70"));

  form.memObs->setFocus();
  form.memObs->moveCursor(QTextCursor::End);
  PressKey(Qt::Key_Return);
  TypeText(form.memObs, "linha 3");
  // Taking the focus away writes the memo to the field; it must come before Post, which ends the
  // edit. The line break added by Enter is stored as CR LF like the others.
  form.SetActiveControl(nullptr);
  EXPECT_EQ(FieldNamed("OBS").AsString(), "linha 1\r\nlinha 2\r\nlinha 3");
  data.table.Post();
  EXPECT_EQ(data.table.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(form.edtCliente->text(), QString("Exportação São João"));
}

TEST_F(DataControlsTest, AnInvalidDateIsRefusedAndTheFocusStaysToCorrectIt) {
  DialogScript script;
  form.edtEmbarque->setFocus();
  form.edtEmbarque->selectAll();
  // Month 13 makes this a complete but impossible date.
  TypeText(form.edtEmbarque, "31132024");
  form.edtHora->setFocus();
  // Runs the event loop so that anything the refusal queued is done before the message and the
  // focus are checked.
  QTest::qWait(10);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].type, mtError);
  EXPECT_EQ(Focused(), form.edtEmbarque);
  EXPECT_DOUBLE_EQ(FieldNamed("EMBARQUE").AsDateTime(), 45292.5);

  form.edtEmbarque->selectAll();
  TypeText(form.edtEmbarque, "15022024");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Focused(), form.edtHora);
  EXPECT_EQ(form.edtEmbarque->text(), QString("15/02/2024"));
  form.edtHora->selectAll();
  // Changing the time must keep the date just entered: the field ends as 15/02/2024 08:30:00, both
  // parts from different controls.
  TypeText(form.edtHora, "0830");
  form.SetActiveControl(nullptr);
  EXPECT_EQ(QString::fromStdString(FieldNamed("EMBARQUE").DisplayText()), QString("15/02/2024 08:30:00"));
}

// A date or a time is read once the field is left: typing it key by key
// shows nothing, and what cannot be read is refused once, with the plain
// message of the format (never the conversion's own text), the focus kept in
// the field and the stored value as it was.
TEST_F(DataControlsTest, AnUnreadableDateOrTimeIsRefusedPlainlyWhenTheFieldIsLeft) {
  constexpr const char* kData = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
  constexpr const char* kHora = "Hora Inválida!\n\rFormato válido : HH:MM";
  struct Case {
    DBEdit* edit;
    const char* typed;
    const char* message;
    const char* typedBack;  // to leave the field
  };
  // Covers input that stops short ("0", "0101", "1") as well as full input that is out of range:
  // month 13, and hour 25 with minute 61.
  const Case cases[] = {
      {form.edtEmbarque, "0", kData, "01012024"},        {form.edtEmbarque, "0101", kData, "01012024"},
      {form.edtEmbarque, "31132024", kData, "01012024"}, {form.edtHora, "1", kHora, "1200"},
      {form.edtHora, "2561", kHora, "1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit->objectName().toStdString()) + " " + c.typed);
    DialogScript script;
    // Read anew in each case, so the later comparison holds whatever the case before left in the
    // field.
    const double stored = FieldNamed("EMBARQUE").AsDateTime();
    c.edit->setFocus();
    c.edit->selectAll();
    for (const QChar key : QString(c.typed)) {
      TypeText(c.edit, key);
      EXPECT_TRUE(script.Texts().isEmpty()) << "while typing: " << script.Texts().join('|').toStdString();
    }
    form.edtCliente->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(script.Texts(), QStringList{c.message});
    EXPECT_EQ(Focused(), c.edit);
    EXPECT_DOUBLE_EQ(FieldNamed("EMBARQUE").AsDateTime(), stored);
    c.edit->selectAll();
    // A readable value lets the focus go at last; the message count still at 1 shows that this
    // second leaving was accepted silently.
    TypeText(c.edit, c.typedBack);
    form.edtCliente->setFocus();
    EXPECT_EQ(script.Texts().size(), 1);
  }
}

TEST_F(DataControlsTest, TakingTheFocusAwayByCodeRaisesTheExitHandlersErrorToTheCaller) {
  int exits = 0;
  form.edtCliente->OnExit = [&] {
    ++exits;
    // The typed text is already in the field when OnExit runs, so the handler sees the emptied
    // name and not "Quennor".
    if (FieldNamed("CLIENTE").AsString().empty()) {
      MessageDlg("ATENÇÃO! Cliente não informado. Por favor verifique.", mtWarning, {mbOK});
      // Throws EAbort, which cancels the leaving; SetActiveControl passes it on to its caller and
      // the focus stays.
      dataset::Abort();
    }
  };
  DialogScript script;
  form.edtCliente->setFocus();
  form.edtCliente->selectAll();
  PressKey(Qt::Key_Delete);
  EXPECT_THROW(form.SetActiveControl(nullptr), dataset::EAbort);
  EXPECT_EQ(Focused(), form.edtCliente);
  EXPECT_EQ(script.Texts(), QStringList{"ATENÇÃO! Cliente não informado. Por favor verifique."});

  TypeText(form.edtCliente, "Wexhold");
  form.SetActiveControl(nullptr);
  EXPECT_EQ(Focused(), nullptr);
  // One refused leaving plus one accepted.
  EXPECT_EQ(exits, 2) << "the exit handler runs once per leaving";
  EXPECT_EQ(FieldNamed("CLIENTE").AsString(), "Wexhold");
}

// Two controls that both hold a value they refuse: leaving one shows its
// message once and sends the focus back to it; the other, left on the way
// back, keeps its value for when the user leaves it, and does not take the
// focus away in turn. Real message boxes, answered by OK or by Escape.
TEST_F(DataControlsTest, OfTwoRefusedControlsOnlyTheOneLeftSaysSoAndKeepsTheFocus) {
  using duvka::test::AnsweringUser;
  // The fixture's own form steps aside so that the screen built for each case can become the
  // active window.
  form.hide();
  QTest::qWait(20);
  constexpr const char* kData = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
  constexpr const char* kHora = "Hora Inválida!\n\rFormato válido : HH:MM";
  constexpr const char* kCliente = "Cliente não localizado.";
  constexpr const char* kNumero = "Número não localizado.";
  // The values index the controls array below, so both must keep the same order.
  enum Control { Embarque, Hora, Cliente, Numero };
  struct Case {
    Control left, other;
    const char* message;  // of the control left
  };
  const Case cases[] = {
      {Embarque, Hora, kData},      {Hora, Embarque, kHora},        // date/date
      {Embarque, Cliente, kData},   {Cliente, Embarque, kCliente},  // date/code
      {Cliente, Numero, kCliente},  {Numero, Cliente, kNumero},     // code/code
  };
  // Two ways of answering times six pairs gives twelve runs, each with fresh orders and a fresh
  // screen so that no refused value carries over.
  for (const AnsweringUser::Way way : {AnsweringUser::Way::Button, AnsweringUser::Way::Escape}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.left) + "/" + std::to_string(c.other) +
                   (way == AnsweringUser::Way::Escape ? " Esc" : " OK"));
      Orders orders;
      OrderForm screen{orders};
      // The cast holds because OrderForm installs a QVBoxLayout; the new edit goes below the
      // lookup combo.
      auto* edtNumero = Laid(new DBEdit(&screen, "edtNumero"), screen.DS_Ordem, "NUMERO",
                             *static_cast<QVBoxLayout*>(screen.layout()));
      // A code that names nothing is refused when the control is left.
      const auto refuseUnknown = [&orders](const char* field, const char* known, const char* message) {
        // The handler keeps a reference to this run's orders and copies of the pointers to string
        // literals, so it stays valid after refuseUnknown returns.
        return [&orders, field, known, message] {
          if (orders.table.FieldByName(field).AsString() == known) return;
          MessageDlg(message, mtWarning, {mbOK});
          dataset::Abort();
        };
      };
      screen.edtCliente->OnExit = refuseUnknown("CLIENTE", "Quennor", kCliente);
      edtNumero->OnExit = refuseUnknown("NUMERO", "3", kNumero);
      struct Typed {
        DBEdit* edit;
        const char* text;
      };
      const Typed controls[] = {
          {screen.edtEmbarque, "0"}, {screen.edtHora, "1"}, {screen.edtCliente, "X"}, {edtNumero, "9"}};
      const Typed& left = controls[c.left];
      const Typed& other = controls[c.other];
      screen.show();
      screen.activateWindow();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &screen; }));
      // Starts from a control that refuses nothing, so moving into the left control triggers no
      // message of its own.
      screen.chkAtivo->setFocus();
      ASSERT_EQ(Focused(), screen.chkAtivo);
      // The other control gets its bad value without a setFocus of its own, so it has not been
      // left yet and has had no reason to complain.
      other.edit->selectAll();
      TypeText(other.edit, other.text);
      // Read back instead of compared with the typed text, because a date edit's text also holds
      // its separators.
      const QString typedInOther = other.edit->text();
      left.edit->setFocus();
      left.edit->selectAll();
      TypeText(left.edit, left.text);

      // In place before the focus moves, since the message box opened by that move needs somebody
      // to answer it.
      AnsweringUser user(way, "OK");
      other.edit->setFocus(Qt::TabFocusReason);
      AnsweringUser::Settle();
      // Gives a wrongly repeated or second message time to appear; it would then be in the user's
      // texts and fail the check.
      QTest::qWait(20);
      AnsweringUser::Settle();
      EXPECT_EQ(user.Texts(), QStringList{c.message});
      // focusWidget() names the window's focus child even while the window is not active, as may
      // be the case just after a message box closes.
      EXPECT_EQ(screen.focusWidget(), left.edit);
      EXPECT_EQ(other.edit->text(), typedInOther) << "the other control keeps what was typed";
    }
  }
}

TEST_F(DataControlsTest, AReadOnlyFieldCannotBeTypedInto) {
  FieldNamed("CLIENTE").ReadOnly = true;
  // The form bound the control before the field became read-only, so it is bound again with the
  // flag set.
  form.edtCliente->Bind(&form.DS_Ordem, "CLIENTE");
  form.edtCliente->setFocus();
  TypeText(form.edtCliente, "x");
  EXPECT_EQ(form.edtCliente->text(), QString("Quennor"));
  // A refused key must not start an edit either.
  EXPECT_EQ(data.table.State(), dataset::DataSetState::Browse);
}

TEST_F(DataControlsTest, ChoicesGoIntoTheFieldAtOnce) {
  form.chkAtivo->click();
  EXPECT_EQ(FieldNamed("ATIVO").AsString(), "N");
  // The second button stands for "A"; clicking it writes the field without the group being left.
  form.rgTipo->findChildren<QRadioButton*>()[1]->click();
  EXPECT_EQ(FieldNamed("TIPO").AsString(), "A");
  EXPECT_EQ(form.cbTipo->currentText(), QString("A")) << "the combo on the same field follows";

  form.cbTipo->setFocus();
  // Down moves from "A" to "R", which the combo offers but the radio group lacks.
  QTest::keyClick(form.cbTipo, Qt::Key_Down);
  EXPECT_EQ(FieldNamed("TIPO").AsString(), "R");
  EXPECT_EQ(form.rgTipo->ItemIndex(), -1) << "no button for a value outside the group";

  form.lcbPorto->setFocus();
  QTest::keyClick(form.lcbPorto, Qt::Key_Down);
  // Down moves from Santos, code 10, to Paranaguá, code 20, and the code is what the field
  // receives.
  EXPECT_EQ(FieldNamed("PORTO").AsInteger(), 20);
  EXPECT_EQ(data.ports.RecNo(), 1) << "the list's cursor is left where it was";
  // Cancel drops the edits made by the clicks and keys above, and the controls follow the restored
  // record.
  data.table.Cancel();
  EXPECT_EQ(FieldNamed("ATIVO").AsString(), "S");
  EXPECT_TRUE(form.chkAtivo->isChecked());
}

TEST_F(DataControlsTest, ALookupListBeingFilledKeepsTheRowBeingInsertedAndShowsItOncePosted) {
  data.ports.Insert();
  // The name is set before the code, so for a moment the row under insertion has a name and a null
  // code; refreshing the list must not disturb it.
  data.ports.FieldByName("NOME").SetAsString("Rio Grande");
  data.ports.FieldByName("CODIGO").SetAsInteger(30);
  data.ports.Post();
  ASSERT_EQ(data.ports.RecordCount(), 3);
  ASSERT_EQ(form.lcbPorto->count(), 3);
  // The item's data is the code as text, and both searches must lead to the same row.
  EXPECT_EQ(form.lcbPorto->findData("30"), form.lcbPorto->findText("Rio Grande"));
}

// A combo box's list filled after it showed still shows its longest item
// whole: the layout may not make it narrower than that.
TEST_F(DataControlsTest, AComboBoxIsAsWideAsTheLongestItemOfAListFilledAfterItShowed) {
  const QString longo = "Porto de Rio Grande do Sul - Terminal de Contêineres";
  // Ensures that the combo starts out narrower than the long name, so the width found after Post
  // must come from the new row.
  ASSERT_LT(form.lcbPorto->minimumSizeHint().width(), form.lcbPorto->fontMetrics().horizontalAdvance(longo));
  data.ports.Insert();
  data.ports.FieldByName("NOME").SetAsString(longo.toStdString());
  data.ports.FieldByName("CODIGO").SetAsInteger(30);
  data.ports.Post();
  EXPECT_GT(form.lcbPorto->minimumSizeHint().width(), form.lcbPorto->fontMetrics().horizontalAdvance(longo));
  // The same rule for a combo whose items are replaced directly instead of read from a dataset.
  form.cbTipo->SetItems({"M", longo});
  EXPECT_GT(form.cbTipo->minimumSizeHint().width(), form.cbTipo->fontMetrics().horizontalAdvance(longo));
}

}  // namespace
}  // namespace duvka::ui::test
