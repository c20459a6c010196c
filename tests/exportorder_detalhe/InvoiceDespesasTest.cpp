// The tab "Despesas" of the invoice form on the demo plant. Invoice 811 of
// order 801 plans 16,200.00 of international freight (3411) and 2,100.00 and
// 300.00 of customs clearance (3412); entry notes realised 2,180.00, 450.00
// (half of a note shared with invoice 861) and 150.00 of clearance and
// 640.00 of port storage (3413). Accounts: 341 and 342 are leaves of the head
// office, 340 their parent, 344 inactive, 345 Porto Novo's own.
#include <QApplication>

#include "EditorGrid.h"
#include "InvoiceFormFixture.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;
using DialogoPrevisao = TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao;

// Adds to the invoice form's fixture a way to drive the planned-expense dialog and a count of the
// plans stored in the database.
class InvoiceDespesasTest : public InvoiceFormTest {
 protected:
  // Runs `steps` in the planned-expense dialog once `botao` of the form opened it.
  void NoDialogo(Form& form, ui::SpeedButton* botao, const std::function<void(DialogoPrevisao&)>& steps) {
    // Set once the steps have returned. Without it a dialog that never opened would let the test
    // pass with none of its checks run.
    bool ran = false;
    // The steps are registered before the handler is called, because that call returns only when
    // the dialog is closed. The dialog is found through a function, so the form's pointer is read
    // when the dialog is there and not beforehand.
    ui::test::WhenFound(
        [&form]() -> QWidget* { return form.F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao; },
        [&] {
          DialogoPrevisao& dialogo = *form.F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao;
          steps(dialogo);
          ran = true;
          // The steps may have closed the dialog themselves, for example with a save that worked;
          // then there is nothing left to cancel or leave.
          if (!dialogo.isVisible()) return;
          // A row still being edited is dropped first, so that leaving the dialog does not act on
          // half-filled data.
          if (Editing(form.Q_DespesasPrevisao)) form.Q_DespesasPrevisao.Cancel();
          dialogo.B_Sair->Click();
        });
    // The handler is called directly with the button as its sender, not through a click, because a
    // disabled button ignores clicks and one of the tests needs to run the handler for disabled
    // buttons too.
    form.btnInserirDespesasPrevisaoClick(botao);
    EXPECT_TRUE(ran);
  }
  // Counts stored rows only; a plan that is still being typed in the dialog is not included.
  std::int64_t Previstas(int invoice) {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.INVOICE_DESPESA_PREVISAO WHERE ID_INVOICE = " +
                std::to_string(invoice))
        .AsInteger();
  }
};

TEST_F(InvoiceDespesasTest, TheSummaryCountsEachPlannedAndRealisedRowOnceAndPaintsOverspendingRed) {
  struct Caso {
    const char* conta;
    double previsto, realizado, diferenca;
    const char* texto;
    bool vermelho;
  };
  // Account 3412 is the telling one: it has two plans and three realised rows. Joined row by row
  // they would give 2,400 x 3 = 7,200 planned and 2,780 x 2 = 5,560 realised, so each side must be
  // summed on its own before the difference -380 is taken.
  const Caso casos[] = {
      {"3411", 16200, 0, 16200, "16.200,00", false},  // planned, nothing realised
      {"3412", 2400, 2780, -380, "-380,00", true},     // two plans, three realised rows
      {"3413", 0, 640, -640, "-640,00", true},         // realised without a plan
  };
  ui::DialogScript script;
  AlterInvoice(1, 801, 811, [&](Form& form) {
    form.PageControl1->SetActivePage(form.TabSheet7);
    EXPECT_EQ(form.PageControl2->ActivePage(), form.TabDespesasPrevistas);
    EXPECT_EQ(form.cxGridDBDespesasPrevisao->RecordCount(), 3);
    EXPECT_EQ(form.cxGridDBNotasDespesa->RecordCount(), 4);
    // 2,180 + 450 + 150 + 640 = 3,420. The shared note enters with its half of 450; taken whole it
    // would raise the sum to 3,870.
    EXPECT_EQ(form.cxGridDBNotasDespesa->FooterSummaryText(0), "3420,00");
    ASSERT_EQ(form.Q_Despesas.RecordCount(), 3);
    for (const Caso& caso : casos) {
      ASSERT_TRUE(form.Q_Despesas.Locate("CODIGO_CONTA_CONTABIL", {Variant::Text(caso.conta)})) << caso.conta;
      EXPECT_DOUBLE_EQ(form.Q_Despesas.FieldByName("PREVISTO").AsFloat(), caso.previsto) << caso.conta;
      EXPECT_DOUBLE_EQ(form.Q_Despesas.FieldByName("REALIZADO").AsFloat(), caso.realizado) << caso.conta;
      EXPECT_DOUBLE_EQ(form.Q_Despesas.FieldByName("DIFERENCA").AsFloat(), caso.diferenca) << caso.conta;
    }
    for (ui::GridView* view : {form.cxGridDBNotasDespesa, form.cxGridDBResumoDespesas})
      for (const ui::GridGroup& grupo : view->Groups()) EXPECT_TRUE(grupo.Expanded) << grupo.Text.toStdString();
    // The differences add up to 16,200 - 380 - 640 = 15,180. The footer writes it without a
    // thousands point, while the cells checked below have one.
    EXPECT_EQ(form.cxGridDBResumoDespesas->FooterSummaryText(2), "15180,00");

    form.PageControl2->SetActivePage(form.TabResumoDespesas);
    ui::ViewTable* tabela = TableOf(form.cxGridDBResumoDespesas);
    ASSERT_NE(tabela, nullptr);
    // The column is found by its caption, so the check does not depend on where the column stands
    // in the grid.
    const int coluna = ColumnOf(tabela, "Diferença");
    for (const Caso& caso : casos) {
      bool achou = false;
      // The row is found by the text of its difference, so no row order is assumed. The flag makes
      // a text that is missing from every row fail, where the loop alone would pass over it in
      // silence.
      for (int linha = 0; linha < tabela->model()->rowCount(); ++linha) {
        const QModelIndex celula = tabela->model()->index(linha, coluna);
        if (celula.data().toString() != caso.texto) continue;
        achou = true;
        const QVariant cor = celula.data(Qt::ForegroundRole);
        // A cell without a colour of its own returns an invalid value, which counts as not red;
        // this is how the positive difference of 3411 is expected to look.
        EXPECT_EQ(cor.isValid() && cor.value<QBrush>().color() == Qt::red, caso.vermelho) << caso.texto;
        const QVariant previsto = tabela->model()->index(linha, ColumnOf(tabela, "Valor Previsto")).data(Qt::ForegroundRole);
        EXPECT_FALSE(previsto.isValid()) << "only the difference is painted";
      }
      EXPECT_TRUE(achou) << caso.texto;
    }
    for (ui::TabSheet* aba : {form.TabDespesasPrevistas, form.TabDespesasRealizadas, form.TabResumoDespesas}) {
      // Each page is brought to the front and the events are run before the picture is taken, so
      // that the page has been laid out and painted.
      form.PageControl2->SetActivePage(aba);
      QApplication::processEvents();
      ui::test::SaveScreenshot(form, "exportorder", "F_OrdemVendaExportacaoDetalheInvoice-" + aba->objectName());
    }
  });
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(InvoiceDespesasTest, AnAccountIsTakenOnlyWhenItIsAnActiveLeafOfTheCompanyOrOfItsHeadOffice) {
  struct Caso {
    int empresa, ordem, invoice;
    const char* conta;
    const char* codigo;  // empty: cleared
    const char* descricao;
  };
  // The user types the account's short number and the row stores its code: 345 becomes 3415. The
  // first and third cases use the same account: company 4 may take it because it is its own, while
  // company 1 may not, so the lookup goes from a branch up to its head office but not down.
  const Caso casos[] = {
      {4, 950, 960, "345", "3415", "TAXAS PORTUARIAS PORTO NOVO"},  // the company's own leaf
      {4, 950, 960, "341", "3411", "FRETE INTERNACIONAL"},          // its head office's
      {1, 801, 811, "345", "", ""},                                 // a branch's only
      {4, 950, 960, "344", "", ""},                                 // inactive
      {4, 950, 960, "340", "", ""},                                 // a parent account
      {4, 950, 960, "999", "", ""},                                 // no such account
      {4, 950, 960, "3.4", "", ""},                                 // no number
  };
  for (const Caso& caso : casos) {
    // A script for each case, so that a message is charged to the account that caused it.
    ui::DialogScript script;
    AlterInvoice(caso.empresa, caso.ordem, caso.invoice, [&](Form& form) {
      form.PageControl1->SetActivePage(form.TabSheet7);
      NoDialogo(form, form.btnInserirDespesasPrevisao, [&](DialogoPrevisao& dialogo) {
        dataset::Query& despesa = form.Q_DespesasPrevisao;
        EXPECT_EQ(despesa.State(), dataset::DataSetState::Insert);
        EXPECT_EQ(despesa.FieldByName("CODIGO_EMPRESA").AsInteger(), caso.empresa);
        EXPECT_FALSE(dialogo.dbtEmpresa->text().isEmpty());
        // The account must hold the focus first, because the lookup runs when the focus leaves it.
        // Moving to the value field below is what triggers it.
        dialogo.edtContaContabil->setFocus();
        ui::test::TypeText(dialogo.edtContaContabil, caso.conta);
        dialogo.edtValor->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(despesa.FieldByName("CODIGO_CONTA_CONTABIL").AsString(), caso.codigo) << caso.conta;
        EXPECT_EQ(dialogo.dbtContaContabil->text(), caso.descricao) << caso.conta;
        // The first character of the expected code decides: an accepted number stays as typed, a
        // refused one is removed from the edit along with the code and the description.
        EXPECT_EQ(dialogo.edtContaContabil->text(), *caso.codigo ? caso.conta : "") << "a refused number goes too";
      });
    });
    EXPECT_EQ(script.Texts(), QStringList()) << "no message: " << caso.conta;
  }
}

TEST_F(InvoiceDespesasTest, APlannedExpenseWithoutAValidAccountIsNotPosted) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 960, [&](Form& form) {
    NoDialogo(form, form.btnInserirDespesasPrevisao, [&](DialogoPrevisao& dialogo) {
      dialogo.edtContaContabil->setFocus();
      ui::test::TypeText(dialogo.edtContaContabil, "344");
      dialogo.edtValor->setFocus();
      // The value is filled in so that the account, cleared when the focus left it, is the only
      // reason to refuse the save.
      ui::test::TypeText(dialogo.edtValor, "500");
      dialogo.B_Grava->Click();
      QApplication::processEvents();
      EXPECT_TRUE(dialogo.isVisible());
      // The refused row stays open for correction with the focus back on the account. NoDialogo
      // then cancels it, which is why no plan is stored at the end.
      EXPECT_EQ(form.Q_DespesasPrevisao.State(), dataset::DataSetState::Insert);
      EXPECT_EQ(QApplication::focusWidget(), dialogo.edtContaContabil);
      ui::test::SaveScreenshot(dialogo, "exportorder", "F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao");
    });
  });
  EXPECT_EQ(script.Texts(), QStringList{"Informe uma conta contábil válida!"});
  EXPECT_EQ(Previstas(960), 0);
}

TEST_F(InvoiceDespesasTest, AnAddedPlanShowsAtOnceButTheSummaryOnlyAtTheNextOpening) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 960, [&](Form& form) {
    NoDialogo(form, form.btnInserirDespesasPrevisao, [&](DialogoPrevisao& dialogo) {
      dialogo.edtContaContabil->setFocus();
      ui::test::TypeText(dialogo.edtContaContabil, "345");
      dialogo.edtValor->setFocus();
      ui::test::TypeText(dialogo.edtValor, "1250");
      dialogo.B_Grava->Click();
    });
    // The plan is read from the database while the invoice form is still open. AlterInvoice leaves
    // that form without saving, so the plan has to be written on its own to be found again below.
    EXPECT_EQ(Previstas(960), 1) << "before the invoice's own save";
    EXPECT_EQ(form.cxGridDBDespesasPrevisao->RecordCount(), 1);
    // The grid of plans shows the row at once, but the summary query keeps the result it had when
    // the form opened.
    EXPECT_EQ(form.Q_Despesas.RecordCount(), 0);
  });
  EXPECT_EQ(Read("SELECT CODIGO_CONTA_CONTABIL || '/' || VALOR || '/' || USUARIO_CRIACAO || '/' || CODIGO_EMPRESA "
                 "FROM DUVKA_VEN.INVOICE_DESPESA_PREVISAO WHERE ID_INVOICE = 960")
                .AsText(),
            "3415/1250/DUVKA/4");
  // Opening the form again runs the summary anew: 1,250 planned less nothing realised gives the
  // difference of 1,250.
  AlterInvoice(4, 950, 960, [&](Form& form) {
    ASSERT_EQ(form.Q_Despesas.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(form.Q_Despesas.FieldByName("DIFERENCA").AsFloat(), 1250);
  });
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(InvoiceDespesasTest, WithoutLeaveToChangeTheInvoiceEachButtonOnlyShowsTheCurrentPlan) {
  // The integration is on and editing the invoice is not allowed, which together lock the invoice
  // and its expenses.
  Parametros(2, "UTILIZA_INTEGRACAO_OSGT = 1, OSGT_PERMITE_EDITAR_INVOICE = '0'");
  // The stored code 3411 belongs to the account with the number 341, and that number is what the
  // dialog is expected to show in its edit.
  Execute("INSERT INTO DUVKA_VEN.INVOICE_DESPESA_PREVISAO (ID_INVOICE_DESPESA_PREVISAO, ID_INVOICE, CODIGO_EMPRESA, "
          "CODIGO_CONTA_CONTABIL, VALOR) VALUES (3599, 861, 2, '3411', 700)");
  ui::DialogScript script;
  AlterInvoice(2, 851, 861, [&](Form& form) {
    EXPECT_FALSE(form.btnInserirDespesasPrevisao->isEnabled());
    EXPECT_FALSE(form.btnExcluirDespesasPrevisao->isEnabled());
    EXPECT_TRUE(form.btnAlterarDespesasPrevisao->isEnabled());
    // All three handlers are run, also those of the two disabled buttons. Each must show the
    // existing plan: the insert begins no row and the delete removes none.
    for (ui::SpeedButton* botao :
         {form.btnInserirDespesasPrevisao, form.btnExcluirDespesasPrevisao, form.btnAlterarDespesasPrevisao}) {
      NoDialogo(form, botao, [&](DialogoPrevisao& dialogo) {
        EXPECT_EQ(dialogo.edtContaContabil->text(), "341") << botao->objectName().toStdString();
        // The controls have different types, so the list's type is spelled out; a plain braced
        // list would not let the loop work out a common one.
        for (QWidget* control : std::initializer_list<QWidget*>{dialogo.B_Novo, dialogo.B_Grava, dialogo.edtDataPrevisao,
                                                                dialogo.edtContaContabil, dialogo.btnContaContabil,
                                                                dialogo.edtValor})
          EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_FALSE(dialogo.Grava1->isEnabled());
        EXPECT_FALSE(Editing(form.Q_DespesasPrevisao));
      });
    }
    bool mostrou = false;
    // NoDialogo calls the button handler itself, so the double click needs its own watcher,
    // registered before the event is raised because the dialog blocks until B_Sair closes it.
    ui::test::WhenFound([&form]() -> QWidget* { return form.F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao; },
                        [&] {
                          mostrou = true;
                          form.F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao->B_Sair->Click();
                        });
    form.cxGridDBDespesasPrevisao->OnDblClick();
    EXPECT_TRUE(mostrou) << "the double click shows it too";
  });
  EXPECT_EQ(script.Texts(), QStringList()) << "nothing is asked, nothing deleted";
  // The plan inserted above is still the only one, which shows that running the delete handler
  // left it in place.
  EXPECT_EQ(Previstas(861), 1);
}

}  // namespace
}  // namespace duvka::exportorder::test
