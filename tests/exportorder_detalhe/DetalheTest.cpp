/*
 * These tests take the order editor through its life: a new or existing order opens, its category,
 * type and company parameters decide which tabs show, and it is saved, refused, renewed or closed.
 * OpenOrders loads the list, then New or Alter runs the steps inside the editor, and checks after
 * that call see the state once it has closed. The order's row lives in the list's dataset,
 * MainTable, so an edit can be posted to its cache while the database still holds the old text.
 * Parameters and the login are set before OpenOrders.
 */
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "OrderEditorFixture.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using ui::test::PressKey;
using ui::test::TypeText;

// Clicks the item `caption` of a radio group, as a user does.
void Choose(QWidget* radio, const QString& caption) {
  // A real click goes through the group's own handling, which setting the index in code might not.
  // The caption must match exactly; an unknown one records a failure without stopping the test.
  for (QRadioButton* button : radio->findChildren<QRadioButton*>())
    if (button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
  ADD_FAILURE() << "no item " << caption.toStdString();
}

// Names come in page order, so comparing with a list checks the order of the tabs as well as their
// presence.
QStringList VisibleTabs(ui::PageControl* pages) {
  QStringList tabs;
  for (int i = 0; i < pages->count(); ++i)
    if (pages->isTabVisible(i)) tabs << pages->widget(i)->objectName();
  return tabs;
}

using DetalheTest = OrderEditorTest;

TEST_F(DetalheTest, ANewOrderChoosesCategoryAndTypeAnExistingOneKeepsThem) {
  OpenOrders(1, 700);
  New([&] {
    EXPECT_EQ(editor->PageControl1->ActivePage(), editor->TabDados);
    EXPECT_EQ(ui::test::Focused(), editor->edtDescricao);
    EXPECT_TRUE(editor->rgCategoria->isEnabled());
    EXPECT_TRUE(editor->rdgTipo->isEnabled());
    EXPECT_EQ(editor->rgCategoria->ItemIndex(), 0);
    EXPECT_EQ(editor->rdgTipo->ItemIndex(), 0);
    EXPECT_EQ(Order("MARCA").AsString(), "FRIGOEXEMPLO");
    EXPECT_EQ(VisibleTabs(editor->PageControl1),
              (QStringList{"TabDados", "TabProdutos", "TabLinhaProducao", "TabInvoices", "TabFinanceiro",
                           "TabDocumento", "TabDocsAnexos", "tabOrdensPagamento"}));
    // A fixed size keeps the saved picture comparable from run to run.
    editor->resize(1000, 720);
    const QString folder = QDir::current().absoluteFilePath("artifacts");
    QDir().mkpath(folder);
    const QString file = folder + "/F_OrdemVendaExportacaoDetalhe.png";
    ASSERT_TRUE(editor->grab().save(file));
    // The size only shows that the picture is not practically empty; its content is not compared.
    EXPECT_GT(QFileInfo(file).size(), 1000);
  });
  // The same editor now opens on a stored order, so the disabled groups show that their state is
  // set at each opening and not just once.
  Alter([&] {
    EXPECT_EQ(Order("ID_ORDEM_VENDA").AsInteger(), 700);
    EXPECT_FALSE(editor->rgCategoria->isEnabled());
    EXPECT_FALSE(editor->rdgTipo->isEnabled());
    EXPECT_EQ(editor->edtEmpresa->text(), QString("FRIGORIFICO EXEMPLO LTDA"));
  });
}

TEST_F(DetalheTest, SemContratoHidesFiveTabsAndTheTypeAndClearsTheProforma) {
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_PROFORMA = 1 WHERE CODIGO_EMPRESA = 1");
  OpenOrders(1);
  New([&] {
    EXPECT_FALSE(editor->edtProforma->isReadOnly());
    EXPECT_TRUE(editor->btnProforma->isEnabled());
    EXPECT_TRUE(editor->obrigaInformarProforma);
    // Both proforma fields are filled first, so the nulls after the choice show that they were
    // cleared and not merely never set.
    Order("NUMERO_PROFORMA").SetAsString("PF-26/0001");
    Order("ID_PROFORMA").SetAsInteger(9);
    Choose(editor->rgCategoria, "Sem Contrato");
    EXPECT_EQ(Order("CATEGORIA").AsString(), "S");
    // Of the eight tabs of a new order with contract, five go and three stay.
    EXPECT_EQ(VisibleTabs(editor->PageControl1), (QStringList{"TabDados", "TabProdutos", "TabLinhaProducao"}));
    EXPECT_FALSE(editor->pnlTipo->isVisible());
    EXPECT_TRUE(Order("NUMERO_PROFORMA").IsNull());
    EXPECT_TRUE(Order("ID_PROFORMA").IsNull());
    EXPECT_TRUE(editor->edtProforma->isReadOnly());
    EXPECT_FALSE(editor->btnProforma->isEnabled());
    EXPECT_FALSE(editor->obrigaInformarProforma);

    // The tabs and the type return with the contract, so the choice can be reversed while the
    // order is open.
    Choose(editor->rgCategoria, "Com Contrato");
    EXPECT_TRUE(editor->pnlTipo->isVisible());
    Choose(editor->rdgTipo, "Exportação Indireta (Compra)");
    EXPECT_EQ(Order("TIPO").AsString(), "IC");
    // The indirect purchase type swaps TabLinhaProducao for tabOrdemCompra at the same position;
    // the other seven tabs are those of a new order.
    EXPECT_EQ(VisibleTabs(editor->PageControl1),
              (QStringList{"TabDados", "TabProdutos", "tabOrdemCompra", "TabInvoices", "TabFinanceiro", "TabDocumento",
                           "TabDocsAnexos", "tabOrdensPagamento"}));
  });
}

TEST_F(DetalheTest, WithTheFinancialControlOfPaymentOrdersTheFinancialTabStaysHidden) {
  // The parameter belongs to company 1 and is set before the orders open; only the financial tab
  // gives way, not the payment orders tab.
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET ATIVA_CONTROLE_FINANCEIRO_OP = 1 WHERE CODIGO_EMPRESA = 1");
  OpenOrders(1, 700);
  Alter([&] {
    EXPECT_TRUE(editor->vAtivaControleFinanceiroNaOrdemPagamento);
    EXPECT_FALSE(VisibleTabs(editor->PageControl1).contains("TabFinanceiro"));
    EXPECT_TRUE(VisibleTabs(editor->PageControl1).contains("tabOrdensPagamento"));
  });
}

TEST_F(DetalheTest, TheInvoicesTabLoadsOncePerShowingOfTheEditor) {
  OpenOrders(1, 700);
  int opens = 0;
  int loads = 0;
  // This counts every opening of the query, whatever causes it; `showInvoices` then keeps only
  // those that happen during the tab change.
  editor->Q_Invoice.AfterOpen = [&](dataset::DataSet&) { ++opens; };
  auto showInvoices = [&] {
    const int before = opens;
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    // The first change adds 1, the return to the tab adds 0, and the next showing of the editor
    // adds 1 again, which gives the 1 and 2 expected below.
    loads += opens - before;
  };
  Alter([&] {
    EXPECT_FALSE(editor->abriuInvoice);
    showInvoices();
    EXPECT_TRUE(editor->abriuInvoice);
    EXPECT_EQ(editor->Q_Invoice.RecordCount(), 1);
    // Another page must come between, or the second call would not change the page at all.
    editor->PageControl1->SetActivePage(editor->TabDados);
    showInvoices();
  });
  EXPECT_EQ(loads, 1);
  Alter([&] { showInvoices(); });
  EXPECT_EQ(loads, 2);
}

TEST_F(DetalheTest, ChoosingProductsPostsTheOrderIntoTheListsCacheAndKeepsItEditing) {
  OpenOrders(1, 700);
  Alter([&] {
    editor->edtDescricao->selectAll();
    TypeText(editor->edtDescricao, "CORTES BOVINOS - LOTE 2");
    // Changing the tab is what posts the header; no save button is involved.
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    EXPECT_EQ(MainTable->State(), DataSetState::Edit);
    // Edit state together with pending updates means that the row was posted to the cache and then
    // reopened for editing.
    EXPECT_TRUE(MainTable->UpdatesPending());
    EXPECT_EQ(Order("DESCRICAO").AsString(), "CORTES BOVINOS - LOTE 2");
    // The database keeps the old description, since the cache is written only by a save.
    EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText(),
              "CORTES BOVINOS CONGELADOS - PAIS EXEMPLO");
  });
}

TEST_F(DetalheTest, SavingWritesTheHeaderInOneTransactionAndCloses) {
  OpenOrders(1, 700);
  Alter([&] {
    editor->edtDescricao->selectAll();
    TypeText(editor->edtDescricao, "CORTES BOVINOS - EMBARQUE MARÇO");
    editor->B_Grava->Click();
    EXPECT_TRUE(Closing());
  });
  EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText(),
            "CORTES BOVINOS - EMBARQUE MARÇO");
  // After the close, no transaction, no pending update and no open invoice query may remain for
  // the next order.
  EXPECT_FALSE(session->InTransaction());
  EXPECT_FALSE(MainTable->UpdatesPending());
  EXPECT_FALSE(editor->Q_Invoice.Active());
}

TEST_F(DetalheTest, ASaveTheDatabaseRefusesRollsBackAndKeepsTheEditorOpen) {
  OpenOrders(1);
  std::vector<std::string> errors;
  // The refusal arrives as an exception at the application's handler, not at the click, so it is
  // collected here.
  ui::Application::Instance().SetOnException([&](const std::exception& e) { errors.push_back(e.what()); });
  const std::int64_t orders = Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA").AsInteger();
  // B_Grava and B_Novo both save, so both must survive a refusal; in particular B_Novo must not
  // start another order.
  for (ui::SpeedButton* button : {editor->B_Grava, editor->B_Novo}) {
    SCOPED_TRACE(button->objectName().toStdString());
    errors.clear();
    New([&] {
      TypeText(editor->edtDescricao, "PEDIDO REPETIDO");
      // Order 700 already exists, so the insert breaks the unique key and the database answers
      // with ORA-00001.
      Order("ID_ORDEM_VENDA").SetAsInteger(700);
      button->Click();
      EXPECT_FALSE(Closing());
      // Edit instead of Insert: the new row had already reached the cache when the database
      // refused it, and it is open again with the typed text.
      EXPECT_EQ(MainTable->State(), DataSetState::Edit);
      EXPECT_EQ(Order("DESCRICAO").AsString(), "PEDIDO REPETIDO");
      EXPECT_FALSE(session->InTransaction());
    });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ORA-00001"), std::string::npos) << errors[0];
  }
  // The count equals the one taken before both attempts, so neither left a row behind.
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA").AsInteger(), orders);
}

TEST_F(DetalheTest, NewSavesTheOrderAndStartsAnotherWithoutClosing) {
  OpenOrders(1);
  New([&] {
    TypeText(editor->edtDescricao, "PRIMEIRO PEDIDO");
    const std::int64_t first = Order("ID_ORDEM_VENDA").AsInteger();
    // The flag is forced on, as if the tab had been visited, so that its reset for the next order
    // can be seen.
    editor->abriuInvoice = true;
    editor->B_Novo->Click();
    EXPECT_FALSE(Closing());
    EXPECT_EQ(MainTable->State(), DataSetState::Insert);
    // A different key proves that this is another order and not the saved one reopened.
    EXPECT_NE(Order("ID_ORDEM_VENDA").AsInteger(), first);
    EXPECT_FALSE(editor->abriuInvoice);
    EXPECT_TRUE(editor->rgCategoria->isEnabled());
    // The first order is read while the editor is still open, so it was written by the button and
    // not by the close.
    EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " + std::to_string(first)).AsText(),
              "PRIMEIRO PEDIDO");
  });
}

TEST_F(DetalheTest, CancelOnTheCloseQuestionKeepsTheEditorAndItsDataOpen) {
  OpenOrders(1, 700);
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    // Showing the invoices moved the focus away, and the description needs it back before the
    // typing.
    editor->edtDescricao->setFocus();
    editor->edtDescricao->selectAll();
    TypeText(editor->edtDescricao, "ALTERADO");
    // One answer for each attempt to leave: the first cancels the close, the second leaves without
    // saving.
    ui::DialogScript script({ui::mrCancel, ui::mrNo});
    editor->B_Sair->Click();
    EXPECT_FALSE(Closing());
    // Closing the detail queries before asking would leave the tab empty after Cancel; the invoice
    // must still be listed.
    EXPECT_TRUE(editor->Q_Invoice.Active());
    EXPECT_EQ(editor->Q_Invoice.RecordCount(), 1);
    editor->B_Sair->Click();
    EXPECT_TRUE(Closing());
    // The same question twice shows that Cancel did not make the editor forget the change.
    EXPECT_EQ(script.Texts(), (QStringList{"Dados alterados. Deseja gravar o registro?",
                                           "Dados alterados. Deseja gravar o registro?"}));
  });
  EXPECT_FALSE(editor->Q_Invoice.Active());
  EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText(),
            "CORTES BOVINOS CONGELADOS - PAIS EXEMPLO");
}

TEST_F(DetalheTest, AUserWithoutTheUpdateRightChangesNothingByAnyPath) {
  LogIn("CONSULTA");
  OpenOrders(1, 700);
  ui::DialogScript script;
  bool searched = false;
  search->OnShow = [&] {
    searched = true;
    // A search that opened by mistake would wait for a user; the zero timer closes it once its
    // event loop runs, so the test fails on `searched` instead of hanging.
    QTimer::singleShot(0, search.get(), [&] { search->Close(); });
  };
  Alter([&] {
    for (ui::SpeedButton* button : {editor->B_Grava, editor->B_Novo, editor->B_Imprimir, editor->B_Integrar_OSGT,
                                    editor->b_pais, editor->btnPortoDestino, editor->SpeedButton9, editor->SpeedButton13})
      EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(editor->B_Sair->isEnabled());
    EXPECT_FALSE(editor->Grava1->isEnabled());
    EXPECT_TRUE(editor->DBEdit6->isReadOnly());
    EXPECT_TRUE(editor->edtDescricao->isReadOnly());
    editor->edtDescricao->setFocus();
    TypeText(editor->edtDescricao, "X");
    editor->edtPortoDestino->setFocus();
    PressKey(Qt::Key_F3);
    PressKey(Qt::Key_S, Qt::ControlModifier);
    // The save is also called directly, past every disabled button and menu item, and has to abort
    // by itself.
    EXPECT_THROW(editor->Grava(), dataset::EAbort);
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    // Opening the products posts the header for a user with the right; here it must leave the row
    // untouched.
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    editor->B_Sair->Click();
    EXPECT_TRUE(Closing());
  });
  EXPECT_FALSE(searched);
  // The whole walk leaves a single message: the blocked typing and tab changes stay silent, and
  // closing asks nothing because there is no change to save.
  EXPECT_EQ(script.Texts(), QStringList{"Usuário sem permissão para alterar registros."});
  // Browse with nothing pending means that the row never entered editing, not that a change was
  // undone.
  EXPECT_EQ(MainTable->State(), DataSetState::Browse);
  EXPECT_FALSE(MainTable->UpdatesPending());
  EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText(),
            "CORTES BOVINOS CONGELADOS - PAIS EXEMPLO");
}

}  // namespace
}  // namespace duvka::exportorder::test
