// What data-aware edits take from the user, by the type and size of their
// field: typed key by key, left with the focus, dropped with Esc. The
// messages are real message boxes, answered as a person would.
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/dataset/MemDataSet.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "support/AnsweringUser.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

using dataset::FieldType;
using dataset::Variant;

// An order with a number, a weight, a date, a text of 10 characters, a
// remark of 12, a price of NUMBER(7,2) and a quantity of NUMBER(5,1) (in a
// number edit of 2 decimals), each in an edit of its own; `edtFora` takes the
// focus away.
struct TypingForm : Form {
  TypingForm() {
    table.FieldDefs = {{"NUMERO", FieldType::Integer},     {"PESO", FieldType::Float},
                       {"EMBARQUE", FieldType::DateTime},  {"NOME", FieldType::String, 10},
                       {"OBS", FieldType::String, 12},     {"VALOR", FieldType::Float, 0, 7, 2},
                       {"QTD", FieldType::Float, 0, 5, 1}};
    table.CreateDataSet();
    table.AppendRecord({Variant::Integer(3), Variant::Float(1500.5), Variant::Date(45292), Variant::Text("Quennor"),
                        Variant::Text("frágil"), Variant::Float(10), Variant::Float(2.5)});
    table.First();
    auto* layout = new QVBoxLayout(this);
    for (DBEdit* edit : std::initializer_list<DBEdit*>{edtNumero, edtPeso, edtEmbarque, edtNome, edtValor, edtQtd})
      layout->addWidget(edit);
    layout->addWidget(memObs);
    layout->addWidget(edtFora);
    edtNumero->Bind(&DS_Ordem, "NUMERO");
    edtPeso->Bind(&DS_Ordem, "PESO");
    edtEmbarque->Bind(&DS_Ordem, "EMBARQUE");
    edtNome->Bind(&DS_Ordem, "NOME");
    edtValor->Bind(&DS_Ordem, "VALOR");
    edtQtd->Bind(&DS_Ordem, "QTD");
    memObs->Bind(&DS_Ordem, "OBS");
  }
  dataset::Field& Field(const char* name) { return table.FieldByName(name); }

  dataset::MemDataSet table{"Q_Ordem"};
  DataSource DS_Ordem{&table};
  DBEdit* edtNumero = new DBEdit(this, "edtNumero");
  DBEdit* edtPeso = new DBEdit(this, "edtPeso");
  DBEdit* edtEmbarque = new DBEdit(this, "edtEmbarque");
  DBEdit* edtNome = new DBEdit(this, "edtNome");
  DBEdit* edtValor = new DBEdit(this, "edtValor");
  DBNumericEdit* edtQtd = new DBNumericEdit(this, "edtQtd");
  DBMemo* memObs = new DBMemo(this, "memObs");
  QLineEdit* edtFora = new QLineEdit(this);
};

class FieldInputTest : public UiTest {
 protected:
  void SetUp() override {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // Runs `action` from the application's loop, as a user's key would come.
  static void AsUser(const std::function<void()>& action) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
      action();
      loop.quit();
    });
    loop.exec();
    duvka::test::AnsweringUser::Settle();
  }
  // A message box that closed may leave no window active: the user comes
  // back to the form.
  void Leave() {
    AsUser([this] { form.edtFora->setFocus(Qt::TabFocusReason); });
    if (!QApplication::activeWindow()) {
      form.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
  }

  TypingForm form;
};

const QString kNaoNumero = "Valor Inválido!\n\rInforme somente números.";
const QString kDataInvalida = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";

// Each keystroke that cannot be part of the field's value (a letter in a
// number, a digit beyond what the number's column holds, a character beyond
// a text's length) is refused as it is typed; what the edit holds goes into the field when the user leaves;
// what still cannot be read is refused once, in the user's language, with
// the focus back in the edit and the field as it was.
TEST_F(FieldInputTest, AnEditTakesOnlyWhatItsFieldCanHold) {
  struct Case {
    const char* edit;
    QString typed;
    QString holds;
    QString stored;    // the field's AsString once left
    QString message;   // empty: none
    Language language = Portuguese;
  };
  const Case cases[] = {
      {"edtNumero", "12abc", "12", "12", {}},
      {"edtNumero", "-7", "-7", "-7", {}},
      {"edtNumero", "1,5", "15", "15", {}},
      {"edtNumero", "7-", "7", "7", {}},
      {"edtNumero", "-", "-", "3", kNaoNumero},
      {"edtNumero", "-", "-", "3", "¡Valor Inválido!\n\rInforme solamente números.", Spanish},
      {"edtNumero", "-", "-", "3", "Invalid Value!\n\rType numbers only.", English},
      {"edtPeso", "2,5kg", "2,5", "2,5", {}},
      {"edtPeso", "1,2,3", "1,23", "1,23", {}},
      {"edtPeso", "1.250", "1250", "1250", {}},
      {"edtPeso", "31/02/2026", "31022026", "31022026", {}},
      {"edtPeso", ",", ",", "1500,5", kNaoNumero},
      {"edtPeso", "-,", "-,", "1500,5", kNaoNumero},
      {"edtEmbarque", "31/02/2026", "31/02/2026", "01/01/2024", kDataInvalida},
      {"edtEmbarque", "abc", "abc", "01/01/2024", kDataInvalida},
      {"edtEmbarque", "15/02/2026", "15/02/2026", "15/02/2026", {}},
      {"edtNome", QString(30, 'x'), QString(10, 'x'), QString(10, 'x'), {}},
      {"edtNome", "Açores Importação", "Açores Imp", "Açores Imp", {}},
      // No more digits before and after the separator than the column holds;
      // leading and trailing zeros do not count.
      {"edtValor", "123456,789", "12345,78", "12345,78", {}},
      {"edtValor", "-000123,4500", "-000123,4500", "-123,45", {}},
      {"edtValor", "99999,99", "99999,99", "99999,99", {}},
      {"edtQtd", "123456,78", "1234,7", "1234,7", {}},
      {"edtQtd", "-12,50", "-12,50", "-12,5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((QString(c.edit) + " " + c.typed).toStdString());
    LanguageDispatcher::Main().SetActiveLanguage(c.language);
    auto* edit = form.findChild<DBEdit*>(c.edit);
    duvka::test::AnsweringUser user;
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, c.typed);
    EXPECT_EQ(edit->text(), c.holds);
    Leave();
    EXPECT_EQ(user.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(QString::fromStdString(edit->GetField()->AsString()), c.stored);
    EXPECT_EQ(Focused(), c.message.isEmpty() ? static_cast<QWidget*>(form.edtFora) : edit);
    // Esc drops a refused value: the stored one shows, and leaving says nothing more.
    if (!c.message.isEmpty()) {
      PressKey(Qt::Key_Escape);
      EXPECT_EQ(edit->text(), c.stored);
      Leave();
      EXPECT_EQ(user.Texts().size(), 1);
    }
    form.table.Cancel();
  }
}

// Esc while typing brings the stored value back before the form's own Esc
// (its menu's "Sair", its key handlers, a shortcut) hears it; with nothing
// typed, Esc is the form's.
TEST_F(FieldInputTest, EscDropsTheTypingBeforeTheFormsEscHearsIt) {
  int sair = 0;
  form.KeyPreview = true;
  auto* menu = new PopupMenu(&form, "PopupMenu1");
  menu->AddItem("Sair1", "&Sair", Qt::Key_Escape, [&] { ++sair; });
  form.SetPopupMenu(menu);
  int teclas = 0;
  form.OnKeyDown = [&](int& key, Qt::KeyboardModifiers) { teclas += key == Qt::Key_Escape; };
  auto* atalho = new QAction(&form);
  atalho->setShortcut(Qt::Key_Escape);
  form.addAction(atalho);
  QObject::connect(atalho, &QAction::triggered, &form, [&] { ++sair; });

  form.edtNome->setFocus();
  form.edtNome->selectAll();
  TypeText(form.edtNome, "Zelbrun");
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(form.edtNome->text(), QString("Quennor"));
  EXPECT_EQ(sair, 0);
  Leave();
  EXPECT_EQ(form.Field("NOME").AsString(), "Quennor");

  form.memObs->setFocus();
  TypeText(form.memObs, "x");
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(form.memObs->toPlainText(), QString("frágil"));
  EXPECT_EQ(sair, 0);
  EXPECT_EQ(teclas, 0);
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(sair, 1);
}

// A memo moves on with Tab, and holds no more than its column, a line break
// counting two characters as stored.
TEST_F(FieldInputTest, AMemoMovesOnWithTabAndHoldsWhatItsColumnHolds) {
  form.memObs->setFocus();
  form.memObs->selectAll();
  TypeText(form.memObs, "abc");
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(Focused(), form.edtFora);
  EXPECT_EQ(form.Field("OBS").AsString(), "abc");

  form.memObs->setFocus();
  form.memObs->selectAll();
  TypeText(form.memObs, "abc");
  PressKey(Qt::Key_Return);
  TypeText(form.memObs, "defghijklmn");
  EXPECT_EQ(form.memObs->toPlainText(), QString("abc\ndefghij"));
  Leave();
  EXPECT_EQ(form.Field("OBS").AsString(), "abc\r\ndefghij");
  EXPECT_EQ(form.Field("OBS").AsString().size(), 12u);
}

}  // namespace
}  // namespace duvka::ui::test
