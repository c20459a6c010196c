// "Detalhes Desconto" opened from the discount buttons of order 801's
// "Financeiro" tab (invoice FE-0014/20 with its titles TR-9801/1 and
// TR-9801/2): the searches with F3, the national value shown on leaving the
// value or the rate, the currency symbols, and the discount saved.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

#include "OrderEditorFixture.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheDesconto.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;

// Steps run inside the modal dialog through NoDialogo, which opens the order, shows the tab and
// presses the given button. Digita and PesquisaComF3 both reactivate the window and set the focus
// first, since keys go to the focused widget of the active window.
class DetalheDescontoTest : public OrderEditorTest {
 protected:
  TF_OrdemVendaExportacaoDetalheDesconto& Dialogo() {
    return *dynamic_cast<TF_OrdemVendaExportacaoDetalheDesconto*>(editor->F_OrdemVendaExportacaoDetalheDesconto);
  }
  // The window manager gives the dialog the keyboard back after a search.
  static void Devolve(QWidget* janela) {
    QApplication::setActiveWindow(janela);
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
  }
  // F3 in `edit`; the search lists its rows into `listados` and gives its first, or is cancelled.
  void PesquisaComF3(QWidget* edit, QStringList& listados, bool escolhe) {
    // Armed before F3 is pressed, since the key press does not return until the search closes.
    // `listados` is filled by reference and must outlive the call; `escolhe` is copied.
    ui::test::WhenShown(search.get(), [this, &listados, escolhe] {
      // Clearing happens when the search shows, so its rows replace those of the previous search.
      listados.clear();
      for (search->Query.First(); !search->Query.Eof(); search->Query.Next())
        listados << QString::fromStdString(search->Query.Fields(0).AsString());
      // The loop leaves the query past its last row; going back makes OK take the first one
      // listed.
      search->Query.First();
      (escolhe ? search->B_OK : search->B_Cancela)->Click();
    });
    Devolve(edit->window());
    edit->setFocus();
    ASSERT_EQ(ui::test::Focused(), edit);
    ui::test::PressKey(Qt::Key_F3);
  }
  static void Digita(QWidget* edit, const QString& texto) {
    Devolve(edit->window());
    edit->setFocus();
    // A line edit is overwritten; a memo or a date edit receives the text as it stands.
    if (auto* linha = qobject_cast<QLineEdit*>(edit)) linha->selectAll();
    ui::test::TypeText(edit, texto);
    // Tab leaves the field, and leaving the value or the rate is what recalculates the national
    // amount.
    ui::test::PressKey(Qt::Key_Tab);
  }
  // `steps` is moved into the modal call and so runs once. It executes while the dialog is open,
  // before Alter finishes with the editor.
  void NoDialogo(QAbstractButton* botao, std::function<void()> steps) {
    Alter([&] {
      editor->PageControl1->SetActivePage(editor->TabFinanceiro);
      InModal(Dialogo(), [botao] { botao->click(); }, std::move(steps));
    });
  }
};

TEST_F(DetalheDescontoTest, ANewDiscountIsFoundWithF3AndShowsItsNationalValue) {
  // FE-9702/26 is a real invoice, but of order 700, so its empty title list below is due to the
  // order and not to an unknown number.
  Execute("INSERT INTO DUVKA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA, NUMERO_INVOICE) "
          "VALUES (9702, 700, 1, 'FE-9702/26')");
  OpenOrders(1, 801);
  ui::DialogScript script;
  NoDialogo(editor->b_AdicionaDesconto, [&] {
    TF_OrdemVendaExportacaoDetalheDesconto& dialogo = Dialogo();
    dataset::Query& desconto = editor->Q_Desconto;
    EXPECT_EQ(desconto.State(), DataSetState::Insert);
    EXPECT_EQ(ui::test::Focused(), dialogo.DBEdit1);
    // The first symbol follows the order's currency, while the national one is fixed at R$.
    EXPECT_EQ(dialogo.DBTextCifraMoeda->text().toStdString(), Order("CIFRA_MOEDA").AsString());
    EXPECT_EQ(dialogo.DBTextCifraMoedaNacional->text(), "R$");
    EXPECT_FALSE(dialogo.DBTextCifraMoeda->text().isEmpty());

    QStringList listados;
    Digita(dialogo.DBEdit1, "FE-9702/26");
    PesquisaComF3(dialogo.DBEdit2, listados, false);
    EXPECT_EQ(listados, QStringList()) << "an invoice of another order lists no titles";

    // The choice must overwrite the foreign number typed before; the title search that follows
    // depends on it.
    PesquisaComF3(dialogo.DBEdit1, listados, true);
    EXPECT_EQ(listados, QStringList{"FE-0014/20"}) << "only the order's own invoices";
    EXPECT_EQ(desconto.FieldByName("NUMERO_INVOICE").AsString(), "FE-0014/20");
    PesquisaComF3(dialogo.DBEdit2, listados, true);
    EXPECT_EQ(listados.size(), 2);
    EXPECT_EQ(desconto.FieldByName("NUMERO_TITULO").AsString(), listados.front().toStdString());

    Digita(dialogo.DBEdit3, "100");
    Digita(dialogo.DBEdit4, "5,25");
    // 100 × 5.25 = 525; the comma typed in the rate is the decimal separator.
    EXPECT_DOUBLE_EQ(desconto.FieldByName("VALOR_MOEDA_NACIONAL").AsFloat(), 525);
    EXPECT_EQ(dialogo.DBText1->text(), "525,00") << "two decimals, as the other amounts";
    // Leaving the value recalculates too; the rate date alone does not.
    desconto.FieldByName("VALOR_MOEDA_NACIONAL").SetAsFloat(0);
    // The amount was just forced to 0, so 525 can only come from leaving the value, even though
    // the same 100 is retyped.
    Digita(dialogo.DBEdit3, "100");
    EXPECT_DOUBLE_EQ(desconto.FieldByName("VALOR_MOEDA_NACIONAL").AsFloat(), 525);
    // The focus goes to the memo before the rate changes in code; leaving a focused rate field
    // afterwards would recalculate to 100 × 6 = 600 and hide what the date does.
    dialogo.DBMemo1->setFocus();
    desconto.FieldByName("VALOR_TAXA_CAMBIO").SetAsFloat(6);
    // The digits are typed without separators and are stored as 02/03/2020.
    Digita(dialogo.cxDBDateEdit1, "02032020");
    EXPECT_DOUBLE_EQ(desconto.FieldByName("VALOR_MOEDA_NACIONAL").AsFloat(), 525);
    // Retyping the rate undoes the 6 set in code, so the saved row carries 5,25.
    Digita(dialogo.DBEdit4, "5,25");
    Digita(dialogo.DBMemo1, "AVARIA NO EMBARQUE");
    ui::test::SaveScreenshot(dialogo, "exportorder", "F_OrdemVendaExportacaoDetalheDesconto");
    dialogo.B_Grava->Click();
  });
  EXPECT_EQ(script.Texts(), QStringList());
  // Discount 891 was there before and is excluded; 811 is the key of the invoice chosen in the
  // search.
  EXPECT_EQ(Read("SELECT ID_INVOICE || ' ' || VALOR || ' ' || VALOR_TAXA_CAMBIO || ' ' || "
                 "TO_CHAR(DATA_TAXA_CAMBIO, 'DD/MM/YYYY') || ' ' || MOTIVO FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO "
                 "WHERE ID_ORDEM_VENDA = 801 AND ID_ORDEM_VENDA_DESCONTO <> 891")
                .AsText(),
            "811 100 5,25 02/03/2020 AVARIA NO EMBARQUE");
}

// The message of a refused save holds nothing: while the user reads it,
// another user's process saves another order; the refused discount stays
// in the dialog with what was typed, and nothing of it reaches the database.
TEST_F(DetalheDescontoTest, AnotherUserSavesWhileARefusedSavesMessageIsOpen) {
  OpenOrders(1, 801);
  QString shown;
  int otherStatus = -1;
  QByteArray otherErrors;
  NoDialogo(editor->b_AdicionaDesconto, [&] {
    dataset::Query& desconto = editor->Q_Desconto;
    desconto.FieldByName("NUMERO_INVOICE").SetAsString("FE-0000/00");
    desconto.FieldByName("VALOR").SetAsFloat(100);
    // The finder and its reaction are set up before the save, because the click on B_Grava stays
    // blocked while the message is open.
    ui::test::WhenFound(
        [] {
          for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(window) && window->isVisible()) return window;
          // The cast gives both returns of the lambda the same type, which its deduction requires.
          return static_cast<QWidget*>(nullptr);
        },
        [&] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
          ASSERT_NE(box, nullptr);
          shown = box->text();
          QProcess other;
          // A separate process works on the same database file with its own connection, so a lock
          // still held by the editor would get in its way.
          other.start(DUVKA_SQL_CONSOLE, {"--stop-on-error", QString::fromStdString(server.File())});
          other.write("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'GRAVADA POR OUTRO USUARIO' "
                      "WHERE ID_ORDEM_VENDA = 700;\nCOMMIT;\n");
          // Closing the channel ends the console's input; without it the console could go on
          // reading while the wait below, which has no time limit, never returned.
          other.closeWriteChannel();
          other.waitForFinished(-1);
          // The status and the error output are kept for checks after the dialog, where a failure
          // can show what the console reported.
          otherStatus = other.exitCode();
          otherErrors = other.readAllStandardError();
          // Pressing the button closes the message and lets the blocked save return.
          box->buttons().front()->click();
        });
    Dialogo().B_Grava->Click();
    EXPECT_EQ(desconto.State(), DataSetState::Insert);
    EXPECT_EQ(desconto.FieldByName("NUMERO_INVOICE").AsString(), "FE-0000/00");
    // Scripted answers start only now, since the refused save needed its message as a real window.
    // "No" discards the discount when the dialog closes.
    ui::DialogScript leave({ui::mrNo});
    Dialogo().Close();
  });
  EXPECT_EQ(shown, "Invoice inexistente ou não pertence a esta ordem de venda !");
  EXPECT_EQ(otherStatus, 0) << otherErrors.toStdString();
  EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText(),
            "GRAVADA POR OUTRO USUARIO");
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO WHERE ID_ORDEM_VENDA = 801").AsInteger(), 1);
}

TEST_F(DetalheDescontoTest, ChangingAndDeletingGoThroughTheTabsButtons) {
  OpenOrders(1, 801);
  ui::DialogScript script;
  NoDialogo(editor->b_ModificaDesconto, [&] {
    TF_OrdemVendaExportacaoDetalheDesconto& dialogo = Dialogo();
    EXPECT_EQ(editor->Q_Desconto.State(), DataSetState::Edit);
    EXPECT_EQ(dialogo.DBEdit1->text(), "FE-0014/20");
    Digita(dialogo.DBEdit3, "300");
    // The expected amount uses the row's own stored rate, so it does not depend on the seeded
    // figure.
    EXPECT_DOUBLE_EQ(editor->Q_Desconto.FieldByName("VALOR_MOEDA_NACIONAL").AsFloat(),
                     300 * editor->Q_Desconto.FieldByName("VALOR_TAXA_CAMBIO").AsFloat());
    dialogo.B_Grava->Click();
  });
  EXPECT_EQ(Read("SELECT VALOR FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO WHERE ID_ORDEM_VENDA_DESCONTO = 891").AsFloat(), 300);

  OpenOrders(1, 801);
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabFinanceiro);
    // The answer is queued before the click, which asks its question at once.
    script.Answer(ui::mrYes);
    editor->b_ExcluiDesconto->click();
  });
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_DESCONTO WHERE ID_ORDEM_VENDA = 801").AsInteger(), 0);
  // The script spans both halves: the change raised no message, and the deletion asked a single
  // question.
  EXPECT_EQ(script.Texts().size(), 1);
}

}  // namespace
}  // namespace duvka::exportorder::test
