/*
 * Drives the small base forms as a user would, with typed text, keys and clicks. Each modal test
 * queues its steps through WhenShown, then calls ShowModal, which runs them and returns once a
 * step has closed the form; what the form left behind is checked afterwards. The last test shows
 * no window and calls the title click directly on a form, a grid and an open query.
 */
#include <QPlainTextEdit>
#include <QTest>

#include "forms/base/C_Consult_Form5.h"
#include "forms/base/C_Filter5.h"
#include "forms/base/U_AutenticaSenha.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/dataset/Query.h"
#include "platform/sql/Database.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::forms {
namespace {

using dataset::FieldType;
using dataset::Variant;
using ui::test::Focused;
using ui::test::PressKey;
using ui::test::TypeText;
using ui::test::WhenShown;

class SimpleFormsTest : public ui::test::UiTest {};

// A plain window with two edits and a memo under the toolbar.
struct TwoEdits : TF_Single_Form5 {
  TwoEdits() {
    Edit1 = new QLineEdit(this);
    Memo1 = new QPlainTextEdit(this);
    Edit2 = new QLineEdit(this);
    // The casts give the list one element type; from the mixed edit and memo pointers it could not
    // be deduced.
    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Edit2)})
      Body->addWidget(control);
    SetActiveControl(Edit1);
  }
  QLineEdit* Edit1;
  QPlainTextEdit* Memo1;
  QLineEdit* Edit2;
};

TEST_F(SimpleFormsTest, SingleFormMovesOnEnterKeepsMemoLinesAndClosesOnEsc) {
  TwoEdits form;
  WhenShown(&form, [&] {
    EXPECT_EQ(form.windowTitle(), QString("<Inserir um Título>"));
    EXPECT_EQ(Focused(), form.Edit1);
    PressKey(Qt::Key_Return);
    // Enter left Edit1 for the next control in the order of the layout.
    EXPECT_EQ(Focused(), form.Memo1);
    TypeText(form.Memo1, "a");
    // Inside the memo Enter is text, so the focus stays and the result is "a\nb".
    PressKey(Qt::Key_Return);
    TypeText(form.Memo1, "b");
    EXPECT_EQ(form.Memo1->toPlainText(), QString("a\nb"));
    // Enter cannot leave the memo, so the focus is moved by hand.
    form.Edit2->setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Focused(), form.Edit1) << "after the last field the first";
    PressKey(Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(), ui::mrCancel);
}

// A parameter dialog with one data edit on a date field that refuses 2020.
struct DateFilter : TFilter5 {
  DateFilter() {
    table.FieldDefs = {{"INICIO", FieldType::DateTime}, {"FIM", FieldType::DateTime}};
    table.CreateDataSet();
    // The new row receives what the two edits write; they are bound to fields of this table.
    table.Append();
    table.FieldByName("INICIO").OnValidate = [](dataset::Field& field) {
      // A strict comparison: the limit itself passes. The throw is how a field refuses a value;
      // 31/12/2019 falls below the limit, 02/01/2024 above it.
      if (field.AsDateTime() < 43831) throw dataset::EDatabaseError("Data anterior a 2020");
    };
    Inicio = new ui::DBDateEdit(this, "Inicio");
    Inicio->Bind(&source, "INICIO");
    Fim = new ui::DBDateEdit(this, "Fim");
    Fim->Bind(&source, "FIM");
    Body->addWidget(Inicio);
    Body->addWidget(Fim);
    SetActiveControl(Inicio);
  }
  // Declared before source, whose initializer takes its address.
  dataset::MemDataSet table{"Q_Periodo"};
  ui::DataSource source{&table};
  ui::DBDateEdit* Inicio;
  ui::DBDateEdit* Fim;
};

TEST_F(SimpleFormsTest, FilterHandsTheTypedValueToItsFieldOnOkAndARefusedValueKeepsTheFocusSilently) {
  DateFilter dialog;
  ui::DialogScript script;
  WhenShown(&dialog, [&] {
    // Only digits are typed: 02012024 further down reads back as 02/01/2024.
    TypeText(dialog.Inicio, "31122019");
    PressKey(Qt::Key_Return);
    // Enter would have moved on to Fim; the refused date holds the focus here.
    EXPECT_EQ(Focused(), dialog.Inicio);
    // Selected so that the next digits replace the refused date instead of adding to it.
    dialog.Inicio->selectAll();
    TypeText(dialog.Inicio, "02012024");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Focused(), dialog.Fim);
    // Puts the cursor at the start, so the digits fill the date from the day onwards.
    PressKey(Qt::Key_Home);
    TypeText(dialog.Fim, "15012024");
    // Fim still has the focus and was not left by Enter, so the click itself has to bring its
    // value into the field.
    dialog.SpeedButton2->Click();
  });
  EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
  // The refusal raised no message box.
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_EQ(dialog.table.FieldByName("INICIO").AsString(), "02/01/2024");
  EXPECT_EQ(dialog.table.FieldByName("FIM").AsString(), "15/01/2024");
}

TEST_F(SimpleFormsTest, PasswordDialogAcceptsOnlyAPasswordWithText) {
  struct Case {
    const char* typed;
    bool confirm;
    bool autenticou;
    int messages;
  };
  // Blanks alone are refused with one message; a leading blank before real text is accepted; a
  // good password that is cancelled does not authenticate.
  for (const Case& c : {Case{"   ", true, false, 1}, Case{" segredo", true, true, 0}, Case{"segredo", false, false, 0}}) {
    SCOPED_TRACE(c.typed);
    TF_AutenticaSenha dialog;
    ui::DialogScript script;
    dialog.edtEmail->setText("exportacao@quennor.com.br");
    WhenShown(&dialog, [&] {
      EXPECT_EQ(Focused(), dialog.edtSenha);
      EXPECT_GT(dialog.ToolBar1->layout()->indexOf(dialog.B_Sair), dialog.ToolBar1->layout()->indexOf(dialog.B_Confirma))
          << "Cancelar after Confirmar";
      TypeText(dialog.edtSenha, c.typed);
      (c.confirm ? dialog.B_Confirma : dialog.B_Sair)->Click();
      // A refused password leaves the dialog open with no result. Escape then closes it, since
      // otherwise ShowModal would not return.
      if (dialog.GetModalResult() == ui::mrNone) {
        EXPECT_EQ(Focused(), dialog.edtSenha);
        PressKey(Qt::Key_Escape);
      }
    });
    dialog.ShowModal();
    EXPECT_EQ(dialog.Autenticou, c.autenticou);
    // Asserted, not expected, because the next lines index the first message.
    ASSERT_EQ(script.Shown().size(), static_cast<size_t>(c.messages));
    if (c.messages) {
      EXPECT_EQ(script.Shown()[0].text, QString("Informe a senha e confirme!"));
      EXPECT_EQ(script.Shown()[0].type, ui::mtInformation);
    }
  }
}

TEST_F(SimpleFormsTest, PasswordDialogShowsItsButtonsWholeAndApartInAScreenshot) {
  TF_AutenticaSenha dialog;
  dialog.edtEmail->setText("exportacao@quennor.com.br");
  QString picture;
  WhenShown(&dialog, [&] {
    for (ui::SpeedButton* button : {dialog.B_Confirma, dialog.B_Sair}) {
      QFont font = button->font();
      // The ampersand marks the shortcut letter and is not drawn, so it must not count in the
      // width.
      const int caption = QFontMetrics(font).horizontalAdvance(button->text().remove('&'));
      EXPECT_GE(button->width(), caption + 4) << button->objectName().toStdString() << " cuts its caption";
    }
    // QRect::right() is the last pixel inside: a button at 0 with width 50 ends at 49, and the
    // next may start at 50.
    EXPECT_GE(dialog.B_Sair->geometry().left(), dialog.B_Confirma->geometry().right() + 1);
    picture = ui::test::SaveScreenshot(dialog, "forms", "F_AutenticaSenha");
    dialog.B_Sair->Click();
  });
  dialog.ShowModal();
  // Still empty if the step that takes the picture never ran.
  EXPECT_FALSE(picture.isEmpty());
}

TEST_F(SimpleFormsTest, ConsultTitleClickAppendsTheMarkersOnceAndReplacesOnlyTheOrdering) {
  sql::Database db;
  sql::Connection conn{db};
  conn.Execute("CREATE TABLE DUVKA.PORTO (CODIGO NUMBER(10), NOME VARCHAR2(40))");
  conn.Execute("INSERT INTO DUVKA.PORTO VALUES (1, 'Santos')");
  conn.Execute("INSERT INTO DUVKA.PORTO VALUES (2, 'Itajaí')");
  TF_Consult_Form5 form;
  dataset::Query query(&conn, "Q_Porto");
  query.SQL.Add("SELECT * FROM DUVKA.PORTO");
  query.SQL.Add("WHERE CODIGO > 0");
  ui::DataSource source(&query);
  ui::DBGrid grid(&form, "DBGrid1");
  grid.SetDataSource(&source);
  query.Open();

  form.CliqueTitulo(&grid, 1);
  // Column 1 is NOME. The first click appends both marker lines and the ordering after them.
  EXPECT_EQ(query.SQL.Text(),
            "SELECT * FROM DUVKA.PORTO\nWHERE CODIGO > 0\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n"
            "ORDER BY \"NOME\"\n");
  // By name Itajaí comes before Santos, though its code is 2, so the query was run again with the
  // new ordering.
  EXPECT_EQ(query.FieldByName("NOME").AsString(), "Itajaí");
  form.CliqueTitulo(&grid, 0);
  // The markers are already there, so just the line below them changes.
  EXPECT_EQ(query.SQL.Text(),
            "SELECT * FROM DUVKA.PORTO\nWHERE CODIGO > 0\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n"
            "ORDER BY \"CODIGO\"\n");
  EXPECT_EQ(query.FieldByName("CODIGO").AsInteger(), 1);
  EXPECT_TRUE(query.Active());
  // The form was never shown, so isVisible() would be false in any case; isVisibleTo tells whether
  // the button itself is hidden.
  EXPECT_FALSE(form.b_grafico->isVisibleTo(&form));
}

}  // namespace
}  // namespace duvka::forms
