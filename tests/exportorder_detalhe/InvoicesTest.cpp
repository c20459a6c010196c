// The "Invoices" tab of the export order editor on the demo plant: the
// automatic number, the defaults of a new invoice, the first invoice of a new
// order, the commission question and the party checks. The invoice form is
// stood in for by a bare record form with the number edit, as the editor
// drives it.
#include <QTest>
#include <set>
#include <thread>

#include "OrderEditorFixture.h"
#include "exportorder/invoices/NumeracaoInvoice.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "ui/Modal.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;

// Works on the editor's own datasets and buttons, with a bare record form in place of the invoice
// form. A test sets the numbering and integration parameters first, opens the orders, and then
// acts inside Alter or New, either through AddInvoice or directly on Q_Invoice. Results are
// checked in the datasets during the steps and by SQL afterwards.
class InvoicesTest : public OrderEditorTest {
 protected:
  InvoicesTest() {
    invoiceForm = std::make_unique<forms::TF_DetailGrid5>(nullptr);
    invoiceForm->setObjectName("F_OrdemVendaExportacaoDetalheInvoice");
    numero = new ui::DBEdit(invoiceForm.get(), "DBEdit3");
    // Bound to the editor's invoice source, so the edit shows the current invoice's number and a
    // test can see whether the editor made it read-only.
    numero->Bind(&editor->DS_Invoice, "NUMERO_INVOICE");
    invoiceForm->Body->addWidget(numero);
    // The editor only borrows this pointer; the fixture owns the form.
    editor->F_OrdemVendaExportacaoDetalheInvoice = invoiceForm.get();
  }
  // The form is destroyed with this class's members, before the inherited ones, so the editor must
  // not keep pointing at it.
  ~InvoicesTest() override { editor->F_OrdemVendaExportacaoDetalheInvoice = nullptr; }

  // `set` is pasted into the statement as it stands, so text values bring their own quotes and
  // NULL can be given as a word.
  void Parametros(int company, const std::string& set) {
    Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET " + set + " WHERE CODIGO_EMPRESA = " + std::to_string(company));
  }
  std::string Text(const std::string& sql) { return Read(sql).AsText(); }
  // "Inclui Item" on the invoice level; `steps` run in the invoice form.
  void AddInvoice(std::function<void()> steps) {
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    // The focused view tells the add button which level of the grid it works on.
    editor->cxGrid1->SetFocusedView(editor->DTVInvoice);
    // Registered before the click that shows the form. The steps also have to close it, as the
    // tests do with B_Grava; nothing here does it for them.
    ui::test::WhenShown(invoiceForm.get(), steps);
    editor->b_adiciona->Click();
  }

  std::unique_ptr<forms::TF_DetailGrid5> invoiceForm;
  // A child of invoiceForm, which deletes it.
  ui::DBEdit* numero = nullptr;
};

// A draw raises the counter until the number is free and stores where it stopped. From 41 with
// suffix EX it gives 42/EX, or 43/EX if 42/EX is taken. Without a suffix the slash goes too, and
// an empty counter starts at 1.
TEST_F(InvoicesTest, TheCounterGivesItsNextFreeNumberWithTheSuffix) {
  // `ultimo` and `sufixo` are SQL literals, so NULL can be tried; `existente` is bare text, quoted
  // in the insert below.
  struct Caso {
    const char* ultimo;
    const char* sufixo;
    const char* existente;
    const char* numero;
    int contador;
  };
  const Caso casos[] = {
      {"41", "'EX'", nullptr, "42/EX", 42},
      {"41", "'EX'", "42/EX", "43/EX", 43},
      {"41", "NULL", nullptr, "42", 42},
      {"NULL", "'EX'", nullptr, "1/EX", 1},
  };
  for (const Caso& caso : casos) {
    Parametros(1, std::string("ULTIMO_NUMERO_INVOICE = ") + caso.ultimo + ", SUFIXO_NUMERACAO_INVOICE = " + caso.sufixo);
    // Removes the number-blocking invoice of an earlier round, whose id is reused.
    Execute("DELETE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 9990");
    if (caso.existente)  // an invoice of another order and company
      Execute(std::string("INSERT INTO DUVKA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA, NUMERO_INVOICE) "
                          "VALUES (9990, 851, 2, '") + caso.existente + "')");
    EXPECT_EQ(SorteiaNumeroInvoice(*session, 1), caso.numero) << caso.ultimo << " " << caso.sufixo;
    // The counter follows the number actually given: after 42/EX was skipped it stands at 43, not
    // 42.
    EXPECT_EQ(Read("SELECT ULTIMO_NUMERO_INVOICE FROM DUVKA_VEN.PARAMETRO_EXPORTACAO WHERE CODIGO_EMPRESA = 1").AsInteger(),
              caso.contador);
  }
}

// Two connections draw from the same counter in parallel. Any number given twice or lost would
// show in the set of results or in the final counter.
TEST_F(InvoicesTest, TwoSessionsDrawingAtOnceGetDifferentNumbers) {
  Parametros(1, "ULTIMO_NUMERO_INVOICE = 41, SUFIXO_NUMERACAO_INVOICE = 'EX'");
  constexpr int kPorSessao = 15;
  std::vector<std::string> numeros[2];
  std::vector<std::unique_ptr<sql::Connection>> sessoes;
  for (auto& numerosDaSessao : numeros) {
    auto& sessao = sessoes.emplace_back(std::make_unique<sql::Connection>(server.Db(), "DUVKA"));
    // A role is enabled per session, so each new connection has to set it for itself.
    sessao->Execute("SET ROLE DUVKA_USER IDENTIFIED BY :CREDENTIAL",
                    {{"CREDENTIAL", sql::Value::Text(duvka::test::InstallationServer::kRoleCredential)}});
    numerosDaSessao.push_back(SorteiaNumeroInvoice(*sessao, 1));  // the statements are prepared before the race
  }
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i)
    threads.emplace_back([&, i] {
      for (int n = 0; n < kPorSessao; ++n) numeros[i].push_back(SorteiaNumeroInvoice(*sessoes[i], 1));
    });
  // The vectors may be read only after both threads have ended.
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> todos(numeros[0].begin(), numeros[0].end());
  todos.insert(numeros[1].begin(), numeros[1].end());
  // The set drops duplicates, so its size proves the numbers distinct: one draw before the race
  // and 15 in it make 16 per session, 32 in all.
  EXPECT_EQ(todos.size(), 2u * (kPorSessao + 1));
  // 41 plus 32 draws is 73, so no number was skipped either.
  EXPECT_EQ(Read("SELECT ULTIMO_NUMERO_INVOICE FROM DUVKA_VEN.PARAMETRO_EXPORTACAO WHERE CODIGO_EMPRESA = 1").AsInteger(),
            41 + 2 * (kPorSessao + 1));
}

// Company 4 decides by its own flag that numbering is automatic, but takes counter and suffix from
// company 1, whose flag is off. Its own counter of 7 and suffix PN stay unused.
TEST_F(InvoicesTest, ABranchNumbersFromItsHeadOfficeWhichRereadsItsOwnRow) {
  Parametros(1, "NUMERACAO_AUTOMATICA_INVOICE = 0, ULTIMO_NUMERO_INVOICE = 41, SUFIXO_NUMERACAO_INVOICE = 'EX'");
  Parametros(4, "NUMERACAO_AUTOMATICA_INVOICE = 1, ULTIMO_NUMERO_INVOICE = 7, SUFIXO_NUMERACAO_INVOICE = 'PN'");
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET CATEGORIA = 'C' WHERE ID_ORDEM_VENDA = 950");
  OpenOrders(4, 950);
  Alter([&] {
    AddInvoice([&] {
      EXPECT_TRUE(numero->isReadOnly());
      // The number is still empty while the form is open; it is drawn when the invoice is saved.
      EXPECT_TRUE(editor->Q_Invoice.FieldByName("NUMERO_INVOICE").IsNull());
      invoiceForm->B_Grava->Click();
    });
    EXPECT_EQ(editor->Q_Invoice.State(), DataSetState::Browse);
    EXPECT_EQ(editor->Q_Invoice.FieldByName("NUMERO_INVOICE").AsString(), "42/EX");
    // The head office's row in the editor must show the new counter too, not the 41 it was opened
    // with.
    EXPECT_EQ(editor->Q_ParametroMatriz.FieldByName("ULTIMO_NUMERO_INVOICE").AsInteger(), 42);
  });
  // The order already has invoice 960; the lower bound on the id picks out the new one.
  EXPECT_EQ(Text("SELECT NUMERO_INVOICE FROM DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = 950 AND ID_INVOICE >= 1000"),
            "42/EX");
  EXPECT_EQ(Read("SELECT ULTIMO_NUMERO_INVOICE FROM DUVKA_VEN.PARAMETRO_EXPORTACAO WHERE CODIGO_EMPRESA = 4").AsInteger(), 7);

  // Now company 1 numbers for itself, going on from 42 to 43. This time its row is checked in
  // Q_ParametroExportacao, and the invoice is posted without the form.
  Parametros(1, "NUMERACAO_AUTOMATICA_INVOICE = 1");
  OpenOrders(1, 700);
  Alter([&] {
    editor->Q_Invoice.Insert();
    editor->Q_Invoice.Post();
    EXPECT_EQ(editor->Q_Invoice.FieldByName("NUMERO_INVOICE").AsString(), "43/EX");
    EXPECT_EQ(editor->Q_ParametroExportacao.FieldByName("ULTIMO_NUMERO_INVOICE").AsInteger(), 43);
  });
}

// The first attempt to add an invoice stores the new order but is refused for want of an importer.
// The second succeeds, and from then on the order's commission is locked.
TEST_F(InvoicesTest, TheFirstInvoiceOfANewOrderSavesTheOrderAndLocksItsCommission) {
  Parametros(1, "NUMERACAO_AUTOMATICA_INVOICE = 0");
  OpenOrders(1);
  New([&] {
    // Kept so that the SQL checks below can find this order.
    const int ordem = Order("ID_ORDEM_VENDA").AsInteger();
    TypeAndLeave(editor->edtDescricao, "CORTES PARA TESTE");
    Order("TIPO_COMISSAO").SetAsString("S");
    {
      // Lives only for the refused attempt; the script made further down starts with an empty list
      // of its own.
      ui::DialogScript script;
      editor->PageControl1->SetActivePage(editor->TabInvoices);
      editor->b_adiciona->Click();
      EXPECT_EQ(script.Texts(), QStringList{"É necessário informar o importador!"});
      EXPECT_EQ(editor->PageControl1->ActivePage(), editor->TabDados);
      EXPECT_EQ(editor->Q_Invoice.State(), DataSetState::Browse);
      EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " + std::to_string(ordem))
                    .AsInteger(),
                1)
          << "the order is stored before its first invoice";
      // Although stored, the order stays in edit, so the importer can be filled in right away.
      EXPECT_EQ(MainTable->State(), DataSetState::Edit);
    }
    TypeAndLeave(editor->DBEdit4, "103");
    AddInvoice([&] {
      // With automatic numbering off the number can be typed.
      EXPECT_FALSE(numero->isReadOnly());
      invoiceForm->B_Grava->Click();
    });
    // The order was first stored without an importer, so finding 103 here shows that adding the
    // invoice saved it once more.
    EXPECT_EQ(Read("SELECT CODIGO_CLIENTE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " + std::to_string(ordem))
                  .AsInteger(),
              103);
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = " + std::to_string(ordem)).AsInteger(),
              1);
    editor->PageControl1->SetActivePage(editor->TabDados);
    EXPECT_TRUE(editor->DBEdit12->isReadOnly());
    EXPECT_FALSE(editor->rgTipoComissao->isEnabled());
    ui::DialogScript script;
    editor->PageControl2->SetActivePage(editor->tabNegociacao);
    editor->activateWindow();
    // A widget gets the keyboard focus only in an active window, and the message below depends on
    // the edit being entered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QApplication::processEvents();
    editor->DBEdit12->setFocus();
    EXPECT_EQ(script.Texts(), QStringList{"Não é possivel aterar a comissão de uma ordem de venda que ja gerou invoices!\n"
                                          "Altere a comissão dentro do detalhe invoice!"});
  });
}

// Order 700 has an invoice with a transport company, which the new one copies along with the
// ports. Order 851 is left without one, so the new invoice gets its ports from the proforma and no
// transport company.
TEST_F(InvoicesTest, ANewInvoiceTakesTheLastInvoicesTransportOrElseTheProformasPorts) {
  Parametros(1, "NUMERACAO_AUTOMATICA_INVOICE = 0");
  OpenOrders(1, 700);
  Alter([&] {
    // The defaults are filled as soon as the insert starts, so nothing needs to be posted; the
    // Cancel at the end discards the row.
    editor->Q_Invoice.Insert();
    dataset::DataSet& invoice = editor->Q_Invoice;
    EXPECT_EQ(invoice.FieldByName("NUMERO_INVOICE").AsString(), "FE-26/001");
    EXPECT_EQ(invoice.FieldByName("ID_COMPANHIA_TRANSPORTE").AsInteger(), 1);
    EXPECT_EQ(invoice.FieldByName("COMPANHIA_TRANSPORTE").AsString(), "NAVEGACAO EXEMPLO");
    EXPECT_EQ(invoice.FieldByName("DESC_PORTO_ORIGEM").AsString(), "PORTO DE SAIDA DEMO");
    EXPECT_EQ(invoice.FieldByName("DESC_PORTO_DESTINO").AsString(), "EXAMPLE HARBOUR");
    EXPECT_EQ(invoice.FieldByName("CODIGO_DESPACHANTE").AsInteger(), 70);
    EXPECT_EQ(invoice.FieldByName("TIPO_COMISSAO").AsString(), "G");
    EXPECT_EQ(invoice.FieldByName("DESC_EMPRESA_FATURAMENTO").AsString(), "FRIGORIFICO EXEMPLO LTDA");
    invoice.Cancel();
  });
  // Emptying the transport company on the order's invoices is what sends the second half down the
  // other path.
  Execute("UPDATE DUVKA_VEN.INVOICE SET ID_COMPANHIA_TRANSPORTE = NULL WHERE ID_ORDEM_VENDA = 851");
  OpenOrders(2, 851);
  Alter([&] {
    editor->Q_Invoice.Insert();
    dataset::DataSet& invoice = editor->Q_Invoice;
    EXPECT_TRUE(invoice.FieldByName("ID_COMPANHIA_TRANSPORTE").IsNull());
    EXPECT_EQ(invoice.FieldByName("DESC_PORTO_ORIGEM").AsString(), "PORTO DE SAIDA DEMO");
    EXPECT_EQ(invoice.FieldByName("DESC_PORTO_DESTINO").AsString(), "PORT OF SAMPLEFORD");
    EXPECT_TRUE(invoice.FieldByName("NUMERO_INVOICE").IsNull()) << "the branch numbers automatically";
    invoice.Cancel();
  });
}

// The answers are used in order: No to the first question, OK to the notice of the cancellation,
// Yes to the question when the change is tried again.
TEST_F(InvoicesTest, CommissionChangesOnBilledContainersAskAndNoRestoresTheStoredRow) {
  OpenOrders(1, 801);
  Alter([&] {
    dataset::Query& invoice = editor->Q_Invoice;
    ASSERT_TRUE(invoice.Locate("ID_INVOICE", {dataset::Variant::Integer(811)}));
    const double stored = invoice.FieldByName("PERCENTUAL_COMISSAO").AsFloat();
    ui::DialogScript script({ui::mrNo, ui::mrOk, ui::mrYes});
    invoice.Edit();
    // A change outside the commission is posted without a question, and the last check shows that
    // the later refusal does not undo it.
    invoice.FieldByName("NUMERO_RESERVA").SetAsString("BK-TESTE");
    invoice.Post();
    EXPECT_TRUE(script.Texts().isEmpty()) << "nothing of the commission changed";

    invoice.Edit();
    invoice.FieldByName("PERCENTUAL_COMISSAO").SetAsFloat(3);
    // No aborts the post and also gives up the edit: the dataset is back in browse with the stored
    // percentage, not left holding the refused 3.
    EXPECT_THROW(invoice.Post(), dataset::EAbort);
    EXPECT_EQ(script.Texts(), (QStringList{"Deseja calcular comissão?", "Operação cancelada pelo Usuário"}));
    EXPECT_EQ(invoice.State(), DataSetState::Browse);
    EXPECT_EQ(invoice.FieldByName("PERCENTUAL_COMISSAO").AsFloat(), stored);

    invoice.Edit();
    invoice.FieldByName("PERCENTUAL_COMISSAO").SetAsFloat(3);
    invoice.Post();
    // Two texts from the refused attempt and one question from this one.
    EXPECT_EQ(script.Texts().size(), 3);
  });
  EXPECT_EQ(Read("SELECT PERCENTUAL_COMISSAO FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 811").AsFloat(), 3);
  EXPECT_EQ(Text("SELECT NUMERO_RESERVA FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 811"), "BK-TESTE");

  // The same kind of change on order 700, which has no billed container, goes through with no
  // dialog at all.
  OpenOrders(1, 700);
  Alter([&] {
    ui::DialogScript script;
    editor->Q_Invoice.Edit();
    editor->Q_Invoice.FieldByName("PERCENTUAL_COMISSAO").SetAsFloat(4);
    editor->Q_Invoice.Post();
    EXPECT_TRUE(script.Texts().isEmpty()) << "no billed container";
  });
}

// Whether a commission change asks is decided by the billed state of the
// invoice's own containers (container 821 of invoice 811, its sales order
// 1801), whatever the state of their sales order.
TEST_F(InvoicesTest, TheCommissionQuestionFollowsTheBilledStateOfTheInvoicesContainers) {
  struct Caso {
    const char* container;
    const char* pedido;
    bool pergunta;
  };
  // Only the container's own 'F' brings the question. The second case asks although the sales
  // order is 'A', while the last two stay silent although it is 'F'.
  const Caso casos[] = {{"'F'", "'F'", true}, {"'F'", "'A'", true}, {"NULL", "'F'", false}, {"'C'", "'F'", false}};
  // Raised before each use, so each round tries a new value: after the third stored 5, the fourth
  // tries 6 and is again a real change.
  double percentual = 2;
  for (const Caso& caso : casos) {
    const std::string nome = std::string(caso.container) + "/" + caso.pedido;
    Execute(std::string("UPDATE DUVKA_VEN.CONTAINER SET SITUACAO = ") + caso.container + " WHERE ID_CONTAINER = 821");
    Execute(std::string("UPDATE DUVKA_VEN.PEDIDO SET SITUACAO = ") + caso.pedido + " WHERE SEQUENCIAL_PEDIDO = 1801");
    OpenOrders(1, 801);
    Alter([&] {
      dataset::Query& invoice = editor->Q_Invoice;
      ASSERT_TRUE(invoice.Locate("ID_INVOICE", {dataset::Variant::Integer(811)}));
      ui::DialogScript script({ui::mrNo, ui::mrOk});
      invoice.Edit();
      invoice.FieldByName("PERCENTUAL_COMISSAO").SetAsFloat(++percentual);
      // DispatchEvent returns false when the post was aborted, which here happens exactly when the
      // question came and was answered No.
      EXPECT_EQ(!dataset::DispatchEvent([&] { invoice.Post(); }), caso.pergunta) << nome;
      EXPECT_EQ(script.Texts().contains("Deseja calcular comissão?"), caso.pergunta) << nome;
    });
  }
}

// Each field is tried with two codes that must be refused with the same message, whether the
// entity is inactive or missing. A valid dispatcher is then stored.
TEST_F(InvoicesTest, InactiveOrMissingEntitiesOfAgentOrDispatcherAreRefusedAndTheDispatcherIsStored) {
  const std::string comag = "Atenção! Esse Comag encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
  const std::string despachante =
      "Atenção! Esse Despachante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
  const struct {
    const char* campo;
    int codigo;
    std::string mensagem;
  } casos[] = {{"CODIGO_AGENTE", 8961, comag},
               {"CODIGO_AGENTE", 8962, comag},
               {"CODIGO_DESPACHANTE", 8963, despachante},
               {"CODIGO_DESPACHANTE", 8964, despachante}};
  OpenOrders(1, 700);
  Alter([&] {
    dataset::Query& invoice = editor->Q_Invoice;
    for (const auto& caso : casos) {
      ui::DialogScript script;
      invoice.Edit();
      invoice.FieldByName(caso.campo).SetAsInteger(caso.codigo);
      EXPECT_THROW(invoice.Post(), dataset::EAbort) << caso.codigo;
      EXPECT_EQ(script.Texts(), QStringList{QString::fromStdString(caso.mensagem)}) << caso.codigo;
      // Unlike a No to the commission question, this refusal leaves the dataset in edit with the
      // wrong code, so the round has to cancel before the next one can start.
      EXPECT_EQ(invoice.State(), DataSetState::Edit);
      invoice.Cancel();
    }
    invoice.Edit();
    invoice.FieldByName("CODIGO_DESPACHANTE").SetAsInteger(70);
    invoice.Post();
  });
  EXPECT_EQ(Read("SELECT CODIGO_DESPACHANTE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 710").AsInteger(), 70);
  // The agent may be empty or an earlier one, but neither of the refused codes, 8961 and 8962, may
  // have been stored.
  EXPECT_TRUE(Read("SELECT CODIGO_AGENTE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 710").IsNull() ||
              Read("SELECT CODIGO_AGENTE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 710").AsInteger() < 8961);
}

TEST_F(InvoicesTest, TheRecalculatedTotalsLiveInTheGridAndGoWithTheNextEdit) {
  // The total from the ordered quantities, worked out independently of the editor as quantity
  // times price over the containers of invoice 811.
  const double ordenado = Read("SELECT SUM(CP.QUANTIDADE * CP.VALOR) FROM DUVKA_VEN.CONTAINER_PRODUTO CP, "
                               "DUVKA_VEN.CONTAINER C WHERE CP.ID_CONTAINER = C.ID_CONTAINER AND C.ID_INVOICE = 811")
                              .AsFloat();
  OpenOrders(1, 801);
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    dataset::Query& invoice = editor->Q_Invoice;
    // The sum above is that of invoice 811, so the comparison relies on it being the current row
    // once the order is open.
    const double expedido = invoice.FieldByName("VALOR_MOEDA_VENDA").AsFloat();
    // If both totals were equal, the checks below could not tell the recalculated value from the
    // stored one.
    ASSERT_NE(expedido, ordenado) << "the demo ships another quantity than ordered";
    editor->RecalculaTotalInvoice();
    // The recalculated total is read from the grid's record, found by the invoice's key, because
    // the dataset does not hold it yet.
    const ui::GridRecord record = editor->DTVInvoice->FindRecordByKey(invoice.FieldByName("ID_INVOICE").Value());
    EXPECT_DOUBLE_EQ(record.Value("VALOR_MOEDA_VENDA").AsFloat(), ordenado);
    EXPECT_DOUBLE_EQ(invoice.FieldByName("VALOR_MOEDA_VENDA").AsFloat(), expedido) << "the dataset keeps its own";
    invoice.Edit();
    // Starting an edit carries the grid's total into the row, so a save from here would store it;
    // the Cancel discards it.
    EXPECT_DOUBLE_EQ(invoice.FieldByName("VALOR_MOEDA_VENDA").AsFloat(), ordenado);
    invoice.Cancel();
  });
}

// The invoice can still be opened with the change button, but only to be read: saving, adding and
// deleting are disabled, and the row count at the end is unchanged.
TEST_F(InvoicesTest, AnIntegratedOrderChangesItsInvoicesOnlyAsTheIntegrationAllows) {
  // Neither its invoices nor its containers may be changed.
  Parametros(2, "OSGT_PERMITE_EDITAR_INVOICE = '0', OSGT_PERMITE_EDITAR_CONTAINER = '0'");
  OpenOrders(2, 851);
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabInvoices);
    EXPECT_TRUE(editor->b_modifica->isEnabled()) << "the order has invoices";
    editor->cxGrid1->SetFocusedView(editor->DTVInvoice);
    // The form is left with B_Sair, since its save button is disabled.
    ui::test::WhenShown(invoiceForm.get(), [&] {
      EXPECT_FALSE(invoiceForm->B_Grava->isEnabled());
      invoiceForm->B_Sair->Click();
    });
    editor->b_modifica->Click();
    EXPECT_FALSE(editor->b_adiciona->isEnabled()) << "the integration keeps the invoices";
    EXPECT_FALSE(editor->b_exclui->isEnabled());
    ui::DialogScript script;
    QAction* exclui = editor->pmInvoice->findChild<QAction*>("Exclui1");
    ASSERT_NE(exclui, nullptr);
    EXPECT_FALSE(exclui->isEnabled());
    // Triggering a disabled action does nothing, so not even the question before a deletion
    // appears.
    exclui->trigger();
    EXPECT_TRUE(script.Texts().isEmpty());
  });
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = 851").AsInteger(), 1);
}

}  // namespace
}  // namespace duvka::exportorder::test
