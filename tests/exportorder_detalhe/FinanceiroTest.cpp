// The money views of the export order editor on the demo plant: order 801
// has its exchange contract CC-200031 tied to invoice FE-0014/20 (settled at
// 4.02 against 3.95) and two payment orders, 2031 (an advance and an item
// without a type) and 2044 (a balance, a debit and a credit movement).
#include <QTest>
#include <functional>

#include "OrderEditorFixture.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/grid/ViewTable.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// Checks the amounts the editor shows for contracts, invoices and payment orders, and the
// validation of a negotiated exchange rate. Most tests open an order, enter insert or edit mode
// through the fixture, activate a tab and compare the displayed text, so separators, decimals and
// trailing spaces count. The helpers read labels and grid columns as lists in display order, and a
// payment order is chosen by a real mouse click, after which the dependent grids are read. The
// exchange check needs no order and runs on a small dataset in memory.
class FinanceiroTest : public OrderEditorTest {
 protected:
  QStringList Textos(std::initializer_list<QLabel*> labels) {
    QStringList texts;
    for (QLabel* label : labels) texts << label->text();
    return texts;
  }
  // Gives the formatted text of one column, a string for each record in view order; an empty cell
  // stays in the list as an empty string, so positions still match the records.
  QStringList Coluna(ui::GridView* view, const char* field) {
    QStringList texts;
    for (int i = 0; i < view->RecordCount(); ++i)
      texts << view->DisplayText(view->Record(i), view->ColumnByField(field));
    return texts;
  }
  // Clicks the number of payment order `numero`.
  void EscolheOrdem(const QString& numero) {
    // The grid is refreshed first so that the table's model holds the current rows when it is
    // searched.
    editor->cxGridOrdensPagamento->Refresh();
    ui::ViewTable* table = editor->cxGridOrdensPagamento->RootTable();
    for (int row = 0; row < table->model()->rowCount(); ++row)
      for (int column = 0; column < table->model()->columnCount(); ++column) {
        // Cells are compared by text in whichever column they stand, row by row, and the first
        // match wins; the number must therefore not appear earlier as another column's text.
        const QModelIndex cell = table->model()->index(row, column);
        if (cell.data().toString() != numero) continue;
        table->setFocus(Qt::MouseFocusReason);
        // The rectangle of a cell is in viewport coordinates, hence the click goes to the viewport
        // and not to the table itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        return;
      }
    ADD_FAILURE() << "no payment order " << numero.toStdString();
  }
  void Foto(const char* name) {
    // A fixed size keeps the pictures alike, and the pending events let the new layout settle
    // before the picture is taken.
    editor->resize(1100, 760);
    QApplication::processEvents();
    ui::test::SaveScreenshot(*editor, "exportorder", name);
  }
  // The amounts come in the same order as the captions of Rotulos, so equal positions in the two
  // lists belong together.
  QStringList ResumoOP() {
    return Textos({editor->dbtAdiantamentos, editor->dbtSaldoBalance, editor->dbtMovimentacoesDebito,
                   editor->dbtMovimentacoesCredito, editor->dbtTotalLiquido});
  }
  QStringList Rotulos() {
    return Textos({editor->lblAdiantamentos, editor->lblSaldoBalance, editor->lblMovimentacoesDebito,
                   editor->lblMovimentacoesCredito, editor->lblTotalLiquido});
  }
};

TEST_F(FinanceiroTest, AnOrderWithoutItemsOrPaymentsShowsZerosAndEmptyCurrencies) {
  OpenOrders(1);
  New([&] {
    editor->PageControl1->SetActivePage(editor->TabFinanceiro);
    // The trailing space belongs to the expected text of these labels, also when the order has
    // amounts; the contract balance below has none.
    EXPECT_EQ(Textos({editor->dbtValorEstimadoPrevisto, editor->dbtValorAdtoPrevisto, editor->dbtValorAdtoRecebido,
                      editor->dbtValorSaldoPrevisto, editor->dbtValorSaldoRecebido}),
              QStringList(5, "0,00 "));
    EXPECT_EQ(editor->lbSaldoAplicacaoContrato->text(), "0,00");
    editor->PageControl1->SetActivePage(editor->tabOrdensPagamento);
    EXPECT_EQ(Rotulos(), (QStringList{"Adiantamentos ()", "Saldo (Balance) ()", "Movimentações Débito ()",
                                      "Movimentações Crédito ()", "Total Líquido ()"}));
    // Visibility on screen also depends on the parents, so this is checked only once the payment
    // order tab is the active one.
    EXPECT_FALSE(editor->pnlResumoFinanceiroOP->isVisible());
  });
}

TEST_F(FinanceiroTest, TheContractsBalanceUsesTheInvoicesBeforeTheirTabIsShown) {
  OpenOrders(1, 801);
  Alter([&] {
    // The expected balance is summed from the invoice dataset while the invoice tab has not yet
    // been activated by the test.
    double invoices = 0;
    for (editor->Q_Invoice.First(); !editor->Q_Invoice.Eof(); editor->Q_Invoice.Next())
      invoices += editor->Q_Invoice.FieldByName("VALOR_MOEDA_VENDA").AsFloat();
    ASSERT_GT(invoices, 0);
    editor->PageControl1->SetActivePage(editor->TabFinanceiro);
    // The balance is the invoice total less the 181,440 tied to the contract, which the next line
    // checks as the linked total.
    EXPECT_EQ(editor->lbSaldoAplicacaoContrato->text().toStdString(), dataset::FormatFloat(",0.00", invoices - 181440));
    EXPECT_EQ(editor->dbtTotalVinculado->text(), "181.440,00");
    ui::GridView* contratos = editor->cxGridContrato->RootView();
    EXPECT_EQ(Coluna(contratos, "NOME_BANCO"), QStringList{"BANCO EXEMPLO S.A."});
    EXPECT_EQ(Coluna(contratos, "VALOR_LIQUIDACAO_MOV"), QStringList{"181.440,00"});
    // 181,440 at the settlement rate of 4.02 makes 729,388.80.
    EXPECT_EQ(Coluna(contratos, "VALOR_LIQUIDACAO_MOEDA"), QStringList{"729.388,80"});
    // The variation is the rate difference on the same amount: 181,440 x (4.02 - 3.95) =
    // 12,700.80.
    EXPECT_EQ(Coluna(contratos, "VARIACAO_CAMBIO"), QStringList{"12.700,80"});
    // 801's items against what its payment orders received.
    EXPECT_EQ(editor->dbtValorAdtoRecebido->text(), "60.000,00 ") << "an item without a type is an advance";
    Foto("F_OrdemVendaExportacaoDetalhe-Financeiro");
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    Foto("F_OrdemVendaExportacaoDetalhe-Invoices");
  });
}

TEST_F(FinanceiroTest, InvoicesWhoseSumCannotBeReadShowNoContractsBalanceRatherThanAWrongOne) {
  struct Caso {
    const char* nome;
    std::function<void()> estraga;
  };
  // Each case spoils the invoices in its own way once the order is being edited and before the
  // finance tab is activated.
  const Caso casos[] = {
      {"the invoices were not read", [this] { editor->Q_Invoice.Close(); }},
      {"an invoice value that is no number",
       [this] {
         ui::GridView* invoices = editor->DTVInvoice;
         // Besides guarding the access to the first record, this shows that the invoices are back
         // after the first case closed their dataset.
         ASSERT_GT(invoices->RecordCount(), 0);
         invoices->SetDisplayValue(invoices->Record(0), invoices->ColumnByField("VALOR_MOEDA_VENDA"),
                                   Variant::Text("n/d"));
       }},
  };
  OpenOrders(1, 801);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Alter([&] {
      caso.estraga();
      editor->PageControl1->SetActivePage(editor->TabFinanceiro);
      // An empty label means unknown; "0,00" would read as a real balance of nothing.
      EXPECT_EQ(editor->lbSaldoAplicacaoContrato->text(), "");
      EXPECT_EQ(editor->dbtTotalVinculado->text(), "181.440,00") << "the contracts are still shown";
    });
  }
}

TEST_F(FinanceiroTest, PaymentOrdersShowTheirInvoicesContractsMovementsAndSummary) {
  // The setting is written before the orders are opened, so that the editor works under it from
  // the start.
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET ATIVA_CONTROLE_FINANCEIRO_OP = 1 WHERE CODIGO_EMPRESA = 1");
  OpenOrders(1, 801);
  Alter([&] {
    EXPECT_FALSE(editor->TabFinanceiro->isVisibleTo(editor.get()) &&
                 editor->PageControl1->isTabVisible(editor->PageControl1->indexOf(editor->TabFinanceiro)));
    editor->PageControl1->SetActivePage(editor->tabOrdensPagamento);
    EXPECT_EQ(Rotulos(), (QStringList{"Adiantamentos (EUR)", "Saldo (Balance) (EUR)", "Movimentações Débito (EUR)",
                                      "Movimentações Crédito (EUR)", "Total Líquido (EUR)"}));
    EXPECT_TRUE(editor->pnlResumoFinanceiroOP->isVisible());
    // The net total is 60,000 + 124,515 - 350 + 120 = 184,285: debits are taken off and credits
    // added.
    EXPECT_EQ(ResumoOP(), (QStringList{"60.000,00 ", "124.515,00 ", "350,00 ", "120,00 ", "184.285,00 "}));
    ui::GridView* ordens = editor->cxGridOrdensPagamento->RootView();
    EXPECT_EQ(Coluna(ordens, "NUMERO_CONTA"), (QStringList{"41230-7", ""}));
    EXPECT_TRUE(ordens->ColumnByField("NUMERO_CONTA")->Visible());
    // The footer adds only the advances and the balance, 60,000 + 124,515, without the movements.
    EXPECT_EQ(ordens->FooterSummaryText(0), "184.515,00");

    EscolheOrdem("2031");
    ui::GridView* invoices = editor->grdInvoice->RootView();
    EXPECT_EQ(Coluna(invoices, "DESCRICAO_CLASSE"), (QStringList{"Adiantamento", ""}));
    // The two parts make up the 60,000 of advances in the summary, so the item with an empty class
    // is counted there too.
    EXPECT_EQ(Coluna(invoices, "VALOR_VINCULADO_INVOICE"), (QStringList{"54.000,00", "6.000,00"}));
    EXPECT_EQ(editor->qryInvoiceContrato.RecordCount(), 1);
    EXPECT_EQ(editor->qryMovimentacaoFinanceira.RecordCount(), 0);

    EscolheOrdem("2044");
    // The same view is read again after the second click; its content now follows payment order
    // 2044.
    EXPECT_EQ(Coluna(invoices, "DESCRICAO_CLASSE"), QStringList{"Saldo"});
    ui::GridView* movimentos = editor->grdMovimentacaoFinanceira->RootView();
    EXPECT_EQ(Coluna(movimentos, "DESC_TIPO_ESPECIE"), (QStringList{"CRE", "DEB"}));
    EXPECT_EQ(Coluna(editor->grdResumoFinanceiroHistorico->RootView(), "DESC_HISTORICO"),
              (QStringList{"JUROS SOBRE ADIANTAMENTO", "TARIFA DE CAMBIO"}));
    invoices->Record(0).Expand(false);
    Foto("F_OrdemVendaExportacaoDetalhe-OrdensPagamento");
  });
}

TEST_F(FinanceiroTest, NegotiatedExchangeNeedsItsDateAndRate) {
  // The validation is given a dataset with just these three fields, so each combination can be set
  // up without touching the database.
  dataset::MemDataSet container("Q_Container");
  container.FieldDefs = {{"CAMBIO", dataset::FieldType::String, 20},
                         {"DATA_TAXA_CAMBIO", dataset::FieldType::DateTime},
                         {"VALOR_TAXA_CAMBIO", dataset::FieldType::Float}};
  container.CreateDataSet();
  const Variant data = Variant::Date(dataset::EncodeDate(2026, 3, 2));
  // Only "N" demands both values, and a rate of zero counts as missing while -1 does not. "M" and
  // an empty kind pass with nothing filled in.
  const struct {
    Variant cambio, data, taxa;
    bool avisa;
  } casos[] = {
      {Variant::Text("N"), data, Variant::Float(0), true},
      {Variant::Text("N"), Variant(), Variant::Float(5.1), true},
      {Variant::Text("N"), data, Variant::Float(5.1), false},
      {Variant::Text("N"), data, Variant::Float(-1), false},
      {Variant::Text("M"), Variant(), Variant::Float(0), false},
      {Variant(), Variant(), Variant(), false},
  };
  for (const auto& caso : casos) {
    container.AppendRecord({caso.cambio, caso.data, caso.taxa});
    // A new script for each case keeps the messages of earlier cases out of the comparison.
    ui::DialogScript script;
    bool abortou = false;
    try {
      editor->validaCambio(container);
    } catch (const dataset::EAbort&) {
      abortou = true;
    }
    // Warning and abort must go together: a case that warns stops the caller by exception, and a
    // case that passes leaves no message.
    EXPECT_EQ(abortou, caso.avisa) << caso.cambio.AsText() << " " << caso.taxa.AsText();
    EXPECT_EQ(script.Texts(), caso.avisa ? QStringList{"Atenção!  Para câmbio negociado é obrigatório informar a data e o "
                                                       "valor do câmbio! Por favor, verifique!"}
                                         : QStringList());
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
