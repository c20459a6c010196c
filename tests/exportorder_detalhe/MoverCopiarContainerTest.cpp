// Moving and copying a container of order 3201 (invoices FE-0033/26, 3311,
// and FE-0034/26, 3312) from the editor's container buttons; PN-0960/26 is
// an invoice of another order.
#include <QApplication>
#include <QTest>

#include "OrderEditorFixture.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheCopiarContainer.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheMoverContainer.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;

// The editor owns both dialogs and reuses them between showings, so a test can open one twice and
// check what its opening resets. InvoiceDe and Containers ask the database through Read, apart
// from the editor's datasets, so they tell a stored change from one that is only shown on screen.
class MoverCopiarContainerTest : public OrderEditorTest {
 protected:
  // The cast is unchecked: the editor's member has to hold exactly this dialog class, and the
  // reference is good only as long as the editor lives.
  TF_OrdemVendaExportacaoDetalheMoverContainer& Mover() {
    return *static_cast<TF_OrdemVendaExportacaoDetalheMoverContainer*>(editor->F_OrdemVendaExportacaoDetalheMoverContainer);
  }
  TF_OrdemVendaExportacaoDetalheCopiarContainer& Copiar() {
    return *static_cast<TF_OrdemVendaExportacaoDetalheCopiarContainer*>(
        editor->F_OrdemVendaExportacaoDetalheCopiarContainer);
  }
  // The "Invoices" tab of order 3201 standing on container `id`.
  void NoContainer(int id, std::function<void()> steps) {
    OpenOrders(4, 3201);
    Alter([&] {
      editor->PageControl1->SetActivePage(editor->TabInvoices);
      // A container that is not found ends this lambda before `steps`, and Alter still leaves the
      // editor afterwards, so the failed test does not hang in it.
      ASSERT_TRUE(editor->Q_Container.Locate("ID_CONTAINER", {Variant::Integer(id)}));
      steps();
    });
  }
  // Runs `steps` in `dialog` shown from `botao`; the dialog's result after.
  ui::ModalResult Mostra(ui::Form& dialog, ui::SpeedButton* botao, std::function<void()> steps) {
    // The click returns only when the dialog has closed, so `steps` run inside it and the result
    // read on the next line is the final one.
    InModal(dialog, [botao] { botao->Click(); }, std::move(steps));
    return dialog.GetModalResult();
  }
  // Clearing first matters where one showing tries several numbers: without it "PN-0960/26" would
  // be added to the "FE-0033/26" of the round before. An empty `numero` leaves the field blank.
  static void Digita(QLineEdit* edit, const QString& numero) {
    edit->setFocus();
    edit->clear();
    ui::test::TypeText(edit, numero);
  }
  // Being visible is not enough, because a dialog whose result is already set is on its way out
  // while it can still be seen.
  bool Aberto(ui::Form& dialog) { return dialog.isVisible() && dialog.GetModalResult() == ui::mrNone; }
  int InvoiceDe(int container) {
    return Read("SELECT ID_INVOICE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = " + std::to_string(container))
        .AsInteger();
  }
  int Containers(int invoice) {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_INVOICE = " + std::to_string(invoice)).AsInteger();
  }
};

// Container 931 belongs to invoice 3311, so "FE-0033/26" gets the message about its own invoice,
// while the other three numbers share "Invoice inválida !". "FE-0034/2" is the start of the valid
// "FE-0034/26" and shows that a number has to match as a whole.
TEST_F(MoverCopiarContainerTest, AMoveIsRefusedForTheOwnInvoiceAnInvoiceOfAnotherOrderAndNoNumber) {
  NoContainer(931, [&] {
    const ui::ModalResult resultado = Mostra(Mover(), editor->b_MoverContainer, [&] {
      EXPECT_EQ(Mover().windowTitle(), "Mover Container...");
      struct Caso {
        const char* numero;
        const char* mensagem;
      };
      for (const Caso& caso : {Caso{"FE-0033/26", "Este container já pertence a esta invoice !"},
                               Caso{"PN-0960/26", "Invoice inválida !"}, Caso{"", "Invoice inválida !"},
                               Caso{"FE-0034/2", "Invoice inválida !"}}) {
        // A new script for each number keeps the count at one message per refusal; a shared one
        // would hold two by the second round.
        ui::DialogScript script;
        Digita(Mover().edInvoice, caso.numero);
        Mover().SpeedButton2->Click();
        ASSERT_EQ(script.Shown().size(), 1u) << caso.numero;
        EXPECT_EQ(script.Shown()[0].text, caso.mensagem) << caso.numero;
        EXPECT_EQ(script.Shown()[0].type, ui::mtError);
        EXPECT_TRUE(Aberto(Mover())) << caso.numero;
        // A refusal may not leave the container row in edit, or the next number would start from a
        // half-made change.
        EXPECT_EQ(editor->Q_Container.State(), DataSetState::Browse);
      }
      Mover().SpeedButton1->Click();
    });
    EXPECT_EQ(resultado, ui::mrCancel);
  });
  // Read after the editor has closed, so a write made on the way out would show here too.
  EXPECT_EQ(InvoiceDe(931), 3311);
}

TEST_F(MoverCopiarContainerTest, AMoveWritesTheContainerAndReadsTheInvoicesContainersAndProductsAgain) {
  NoContainer(931, [&] {
    // What another session changes meanwhile shows once the lists are read again.
    Execute("UPDATE DUVKA_VEN.INVOICE SET NOME_NAVIO = 'MV RENOMEADO' WHERE ID_INVOICE = 3311");
    // These updates go around the datasets, whose rows were fetched when the editor opened. The
    // new values can therefore appear below only if the move reads all three lists again.
    Execute("UPDATE DUVKA_VEN.CONTAINER SET LACRE = 'LC-NOVO' WHERE ID_CONTAINER = 935");
    Execute("UPDATE DUVKA_VEN.CONTAINER_PRODUTO SET QUANTIDADE = 2001 WHERE ID_CONTAINER_PRODUTO = 33233");
    ui::DialogScript script;
    const ui::ModalResult resultado = Mostra(Mover(), editor->b_MoverContainer, [&] {
      EXPECT_TRUE(Mover().edInvoice->text().isEmpty());
      Digita(Mover().edInvoice, "FE-0034/26");
      // The script spans the whole showing, so the single text expected below also proves that
      // Return and the click together make one move, not two.
      ui::test::PressKey(Qt::Key_Return);
      Mover().SpeedButton2->Click();
    });
    EXPECT_EQ(resultado, ui::mrOk);
    EXPECT_EQ(script.Texts(), QStringList{"Container movido de invoice com sucesso !"});
    EXPECT_EQ(script.Shown()[0].type, ui::mtInformation);
    ASSERT_TRUE(editor->Q_Invoice.Locate("ID_INVOICE", {Variant::Integer(3311)}));
    EXPECT_EQ(editor->Q_Invoice.FieldByName("NOME_NAVIO").AsString(), "MV RENOMEADO");
    ASSERT_TRUE(editor->Q_Container.Locate("ID_CONTAINER", {Variant::Integer(935)}));
    EXPECT_EQ(editor->Q_Container.FieldByName("LACRE").AsString(), "LC-NOVO");
    ASSERT_TRUE(editor->Q_ContainerProduto.Locate("ID_CONTAINER_PRODUTO", {Variant::Integer(33233)}));
    EXPECT_EQ(editor->Q_ContainerProduto.FieldByName("QUANTIDADE").AsInteger(), 2001);
    // The invoice list stands on 3311 while 931 now belongs to 3312, and the container is still
    // found: the container list is not narrowed to the current invoice.
    ASSERT_TRUE(editor->Q_Container.Locate("ID_CONTAINER", {Variant::Integer(931)}));
    EXPECT_EQ(editor->Q_Container.FieldByName("ID_INVOICE").AsInteger(), 3312);
    // With nothing pending, the move is already written, and the cancelling that Leave does on
    // closing cannot take it back.
    EXPECT_FALSE(editor->Q_Container.UpdatesPending());

    Mostra(Mover(), editor->b_MoverContainer, [&] {
      EXPECT_TRUE(Mover().edInvoice->text().isEmpty()) << "every opening starts empty";
    });
  });
  EXPECT_EQ(InvoiceDe(931), 3312);
}

TEST_F(MoverCopiarContainerTest, AMoveTheContainerRulesRefuseLeavesTheContainerInItsOwnInvoice) {
  // Done before the orders are opened, so the editor reads the row without its LACRE. The target
  // invoice is valid and not the container's own, which leaves the container's rules as the reason
  // for the refusal.
  Execute("UPDATE DUVKA_VEN.CONTAINER SET LACRE = NULL WHERE ID_CONTAINER = 932");
  NoContainer(932, [&] {
    ui::DialogScript script;
    Mostra(Mover(), editor->b_MoverContainer, [&] {
      Digita(Mover().edInvoice, "FE-0034/26");
      Mover().SpeedButton2->Click();
      EXPECT_TRUE(Aberto(Mover()));
    });
    EXPECT_EQ(script.Texts(), QStringList{"Os campos: Armazenagem, Transportadora, Placa do Veículo e Lacre são "
                                          "obrigatórios! Verifique se todos estão preenchidos! "});
    // The refused change has to be undone in the dataset as well: the row is out of edit, still
    // the current one, back on invoice 3311 and absent from the cached updates.
    dataset::Query& container = editor->Q_Container;
    EXPECT_EQ(container.State(), DataSetState::Browse);
    EXPECT_EQ(container.FieldByName("ID_CONTAINER").AsInteger(), 932);
    EXPECT_EQ(container.FieldByName("ID_INVOICE").AsInteger(), 3311) << "no later save moves it";
    EXPECT_FALSE(container.UpdatesPending());
  });
  EXPECT_EQ(InvoiceDe(932), 3311);
}

TEST_F(MoverCopiarContainerTest, F3SearchesOnlyTheInvoicesOfTheOrderAndACancelledSearchChangesNothing) {
  NoContainer(931, [&] {
    Mostra(Mover(), editor->b_MoverContainer, [&] {
      QStringList numeros;
      // The handler is set before F3 is pressed, because the key press does not return until the
      // search has closed. OK takes whichever row the search stands on, so the test asks only that
      // the chosen number be one of those listed.
      ui::test::WhenShown(search.get(), [&] {
        for (int linha = 0; linha < search->DBGrid1->Model()->rowCount(); ++linha)
          numeros << search->DBGrid1->Model()->index(linha, 0).data().toString();
        search->B_OK->Click();
      });
      Mover().edInvoice->setFocus();
      ui::test::PressKey(Qt::Key_F3);
      // Sorted so that the comparison does not depend on the order in which the search lists its
      // rows.
      numeros.sort();
      EXPECT_EQ(numeros, (QStringList{"FE-0033/26", "FE-0034/26"}));
      const QString escolhido = Mover().edInvoice->text();
      EXPECT_TRUE(numeros.contains(escolhido)) << escolhido.toStdString();
      // The second search is opened by the button instead of the key, and its cancelling must keep
      // the number chosen before.
      ui::test::WhenShown(search.get(), [&] { search->B_Cancela->Click(); });
      Mover().b_invoice->Click();
      EXPECT_EQ(Mover().edInvoice->text(), escolhido);
      ui::test::SaveScreenshot(Mover(), "exportorder", "F_OrdemVendaExportacaoDetalheMoverContainer");
    });
  });
}

TEST_F(MoverCopiarContainerTest, ThreeCopiesIntoTheOwnInvoiceStandTheInvoiceListOnItWithItsTotals) {
  // Evaluated by the database after the copying, so the sum includes the copies and the grid's
  // total has to have been refreshed to match it.
  const std::string total = "SELECT SUM(CP.QUANTIDADE * CP.VALOR) FROM DUVKA_VEN.CONTAINER_PRODUTO CP, "
                            "DUVKA_VEN.CONTAINER C WHERE CP.ID_CONTAINER = C.ID_CONTAINER AND C.ID_INVOICE = 3311";
  const int antes = Containers(3311);
  NoContainer(931, [&] {
    // Standing on 3312 beforehand makes the later check meaningful: only the copy into 3311 can
    // have moved the invoice list there.
    ASSERT_TRUE(editor->Q_Invoice.Locate("ID_INVOICE", {Variant::Integer(3312)}));
    ui::DialogScript script;
    const ui::ModalResult resultado = Mostra(Copiar(), editor->b_CopiarContainer, [&] {
      EXPECT_EQ(Copiar().windowTitle(), "Copiar Container...");
      EXPECT_EQ(Copiar().edQuantidade->value(), 1);
      EXPECT_EQ(Copiar().edQuantidade->minimum(), 1);
      EXPECT_EQ(Copiar().edQuantidade->maximum(), 9999);
      Digita(Copiar().edInvoice, "FE-0033/26");
      ui::test::PressKey(Qt::Key_Return);
      EXPECT_EQ(ui::test::Focused(), Copiar().edQuantidade);
      // The box already holds 1, so the typed 3 has to replace it; added to it, the number would
      // become 13 or 31.
      Copiar().edQuantidade->selectAll();
      ui::test::TypeText(Copiar().edQuantidade, "3");
      ui::test::SaveScreenshot(Copiar(), "exportorder", "F_OrdemVendaExportacaoDetalheCopiarContainer");
      Copiar().SpeedButton2->Click();
    });
    EXPECT_EQ(resultado, ui::mrOk);
    EXPECT_EQ(script.Texts(), QStringList{"Cópia efetuada com sucesso !"});
    EXPECT_EQ(editor->Q_Invoice.FieldByName("ID_INVOICE").AsInteger(), 3311);
    const ui::GridRecord record = editor->DTVInvoice->FindRecordByKey(Variant::Integer(3311));
    EXPECT_DOUBLE_EQ(record.Value("VALOR_MOEDA_VENDA").AsFloat(), Read(total).AsFloat());
    int copias = 0;
    for (editor->Q_Container.First(); !editor->Q_Container.Eof(); editor->Q_Container.Next())
      copias += editor->Q_Container.FieldByName("NUMERO_CONTAINER").AsString() == "CXEU3300001";
    // The original and its three copies share one container number, hence 1 + 3 = 4.
    EXPECT_EQ(copias, 4) << "the lists show the copies";

    Mostra(Copiar(), editor->b_CopiarContainer, [&] {
      EXPECT_TRUE(Copiar().edInvoice->text().isEmpty());
      EXPECT_EQ(Copiar().edQuantidade->value(), 1) << "every opening starts at one copy";
      // The box is typed into without selecting its 1, and whatever it accepts of the digits, its
      // value may not pass the maximum.
      ui::test::TypeText(Copiar().edQuantidade, "99999");
      EXPECT_LE(Copiar().edQuantidade->value(), 9999);
      Copiar().SpeedButton1->Click();
    });
  });
  EXPECT_EQ(Containers(3311), antes + 3);
  // The product lines are copied along: one line for the original and one for each of three copies
  // give 4.
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO CP, DUVKA_VEN.CONTAINER C "
                 " WHERE CP.ID_CONTAINER = C.ID_CONTAINER AND C.NUMERO_CONTAINER = 'CXEU3300001'")
                .AsInteger(),
            4);
}

// The container vanishes from the database while the editor still lists it, so the refusal comes
// from the server and arrives as an exception instead of a message of the dialog.
TEST_F(MoverCopiarContainerTest, ACopyTheServerRefusesKeepsTheDialogOpenAndTheListsAsTheyWere) {
  QStringList erros;
  // Replaces the fixture's hook, which would fail the test on the error expected here.
  ui::Application::Instance().SetOnException([&](const std::exception& e) { erros << e.what(); });
  NoContainer(935, [&] {
    ASSERT_TRUE(editor->Q_Invoice.Locate("ID_INVOICE", {Variant::Integer(3312)}));
    // Rows that refer to the container are deleted before the container itself.
    Execute("DELETE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 935");
    Execute("DELETE FROM DUVKA_VEN.CONTAINER_EXPORT_INDIRETA WHERE ID_CONTAINER = 935");
    Execute("DELETE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 935");
    ui::DialogScript script;
    Mostra(Copiar(), editor->b_CopiarContainer, [&] {
      Digita(Copiar().edInvoice, "FE-0033/26");
      Copiar().SpeedButton2->Click();
      EXPECT_TRUE(Aberto(Copiar()));
    });
    EXPECT_TRUE(script.Texts().isEmpty());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("Container não encontrado")) << erros[0].toStdString();
    // A copy that succeeds would stand the list on the target, 3311; staying on 3312 shows that
    // nothing after the failed call was run.
    EXPECT_EQ(editor->Q_Invoice.FieldByName("ID_INVOICE").AsInteger(), 3312);
    EXPECT_EQ(editor->Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 935) << "not read again";
  });
  // The hook set above holds a reference to the local `erros`, so it has to be replaced before
  // that list goes out of scope. A failed ASSERT inside the lambda leaves only the lambda, so this
  // line is still reached.
  ui::Application::Instance().SetOnException([](const std::exception& e) { ADD_FAILURE() << e.what(); });
}

}  // namespace
}  // namespace duvka::exportorder::test
