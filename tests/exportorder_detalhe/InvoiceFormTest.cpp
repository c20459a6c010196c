// The invoice form opened from the "Invoices" tab of the export order editor
// on the demo plant: captions by transport mode, totals, the invoice's agent,
// the commission type, ports of a proforma, party checks, the integration's
// locks, leaving with "Sair", the advances and applications of exchange
// contracts, and the courier lines of the documents sent to the bank (invoice
// 811 of order 801 has one). Porto Novo's order 950: invoice 960 worth 600.00 without
// movements, 961 worth 5,000.00 with an advance of 800.00 and applications of
// 350.00 (one liquidated), 962 worth nothing with an application of 500.00.
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "EditorGrid.h"
#include "InvoiceFormFixture.h"
#include "data/U_DUVKA.h"
#include "exportorder/contracts/U_MovimentoContratoCambioDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "support/AnsweringUser.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;
// The texts are compared in full, accents and punctuation included, so a change of wording in the
// program has to be made here too.
constexpr const char* kSemSaldo = "Operação não permitida! A Invoice não possui Saldo.";
constexpr const char* kLiquidado =
    "Operação não permitida! O Movimento de Contratos de Câmbio já foi liquidado.";

TEST_F(InvoiceFormTest, EachTabOfTheFormShowsTheInvoice) {
  ui::DialogScript script;
  // Set before the form opens, because the form takes the percentage and the agent from the order
  // while it is opening.
  Execute(
      "UPDATE DUVKA_VEN.ORDEM_VENDA SET PERCENTUAL_COMISSAO = 10, CODIGO_AGENTE = 50 WHERE ID_ORDEM_VENDA = "
      "950");
  AlterInvoice(4, 950, 961, [&](Form& form) {
    EXPECT_EQ(form.windowTitle(), "Detalhes Invoice");
    EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet1);
    QStringList tabs;
    // The captions are gathered in tab order and compared as one list, so an added, missing or
    // moved tab fails as well as a renamed one.
    for (int i = 0; i < form.PageControl1->count(); ++i) tabs << form.PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Geral", "Comissão", "Contrato de Câmbio", "Envio de Documentos",
                                 "Histórico", "Pedidos Gerados", "Despesas"}));
    EXPECT_EQ(form.DBEdit3->text(), "PN-0961/26");
    EXPECT_EQ(form.dbtOrdemEmpresa->text(), "4 - FRIGORIFICO EXEMPLO LTDA - FILIAL PORTO NOVO");
    for (int i = 0; i < form.PageControl1->count(); ++i) {
      // The events are run after each change of page so that the page is painted before its
      // picture is taken; the page's object name keeps the file names apart.
      form.PageControl1->setCurrentIndex(i);
      QApplication::processEvents();
      ui::test::SaveScreenshot(
          form, "exportorder",
          QString("F_OrdemVendaExportacaoDetalheInvoice-%1").arg(form.PageControl1->widget(i)->objectName()));
    }
    EXPECT_EQ(form.PageControl2->ActivePage(), form.TabDespesasPrevistas);
    // One advance and three applications are the four movements of invoice 961; each kind has its
    // own grid.
    EXPECT_EQ(form.DTVAdiantamento->RecordCount(), 1);
    EXPECT_EQ(form.DTVAplicacao->RecordCount(), 3);
  });
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(InvoiceFormTest, TheTransportModeNamesTheCarrierPortsAndDocument) {
  struct Caso {
    const char* item;  // nullptr: the demo invoice's own mode, no mode of the three
    const char* modo;
    const char* companhia;
    const char* origem;
    const char* destino;
    const char* veiculo;
    const char* numero;
    const char* data;
    bool deadLine;
  };
  // The first case has to stay first: it checks the mode stored in the invoice, which no radio
  // button could bring back once another one was chosen.
  const Caso casos[] = {
      {nullptr, "1", "Companhia", "Porto Origem", "Porto Destino", "Navio", "Número BL", "Data BL", true},
      {"Rodoviário", "R", "Transportadora", "Local Embarque", "Local Desembarque", "No. Veículo",
       "Número Doc. Transporte", "Data Doc. Transporte", false},
      {"Aéreo", "A", "Companhia Aérea", "Aeroporto Origem", "Aeroporto Destino", "No. Vôo", "Número AWB",
       "Data AWB", true},
      {"Marítimo", "M", "Companhia Marítima", "Porto Origem", "Porto Destino", "Navio", "Número BL",
       "Data BL", true},
  };
  ui::DialogScript script;
  AlterInvoice(4, 950, 960, [&](Form& form) {
    // All modes are gone through in one open form, so each must replace the texts of the one
    // before. Road hides the deadline and air, right after it, must show it again.
    for (const Caso& caso : casos) {
      // The click writes both the code and its description into the invoice; for "Aéreo" these are
      // "A" and "Aéreo".
      if (caso.item) Choose(form.cxDBRadioGroup1, caso.item);
      EXPECT_EQ(InvoiceField("MODO_TRANSPORTE").AsString(), caso.modo);
      if (caso.item) {
        EXPECT_EQ(InvoiceField("DESC_MODO_TRANSPORTE").AsString(), caso.item);
      }
      EXPECT_EQ(form.lblCompanhia->text(), QString(caso.companhia)) << caso.modo;
      EXPECT_EQ(form.lblPortoOrigem->text(), QString(caso.origem)) << caso.modo;
      EXPECT_EQ(form.lblPortoDestino->text(), QString(caso.destino)) << caso.modo;
      EXPECT_EQ(form.lblNavio->text(), QString(caso.veiculo)) << caso.modo;
      EXPECT_EQ(form.lblNumeroBL->text(), QString(caso.numero)) << caso.modo;
      EXPECT_EQ(form.lblDataBL->text(), QString(caso.data)) << caso.modo;
      // The label and its date edit are checked against the same flag, so that neither is left
      // showing alone.
      EXPECT_EQ(form.lblDeadLineCarga->isVisible(), caso.deadLine) << caso.modo;
      EXPECT_EQ(form.DBDateEdit1->isVisible(), caso.deadLine) << caso.modo;
    }
  });
}

TEST_F(InvoiceFormTest, TotalsTakeTheOrdersCommissionAfterAdvancesAndLeaveTheBalanceAfterApplications) {
  struct Caso {
    int invoice;
    double adiantamento, liquido, comissao, total, saldo;
  };
  // For 961 the advance goes first: 5,000 - 800 = 4,200, then 10 % commission of 420 leaves 3,780,
  // and the 350 applied leave a balance of 3,430. Commission on the full 5,000 would be 500.
  // Invoice 960 has no movements, so its total of 540 is also its balance.
  const Caso casos[] = {
      {960, 0, 600, 60, 540, 540},
      {961, 800, 4200, 420, 3780, 3430},
  };
  ui::DialogScript script;
  Execute(
      "UPDATE DUVKA_VEN.ORDEM_VENDA SET PERCENTUAL_COMISSAO = 10, CODIGO_AGENTE = 50 WHERE ID_ORDEM_VENDA = "
      "950");
  // A different percentage on the invoices themselves shows which one is used: with 3 % the
  // commission of 960 would be 18 and not 60.
  Execute("UPDATE DUVKA_VEN.INVOICE SET PERCENTUAL_COMISSAO = 3 WHERE ID_ORDEM_VENDA = 950");
  for (const Caso& caso : casos) {
    AlterInvoice(4, 950, caso.invoice, [&](Form& form) {
      EXPECT_DOUBLE_EQ(Total(form, "VALOR_ADIANTAMENTO"), caso.adiantamento) << caso.invoice;
      EXPECT_DOUBLE_EQ(Total(form, "VALOR_LIQUIDO"), caso.liquido) << caso.invoice;
      EXPECT_DOUBLE_EQ(Total(form, "VALOR_COMISSAO"), caso.comissao) << caso.invoice;
      EXPECT_DOUBLE_EQ(Total(form, "VALOR_TOTAL"), caso.total) << caso.invoice;
      EXPECT_DOUBLE_EQ(Total(form, "VALOR_SALDO"), caso.saldo) << caso.invoice;
    });
  }
  // Checks the label as well as the field, since the label adds the thousands point and the two
  // decimals.
  AlterInvoice(4, 950, 961, [&](Form& form) { EXPECT_EQ(form.dbtSaldo->text(), "3.430,00"); });
}

TEST_F(InvoiceFormTest, TheInvoiceTakesTheOrdersAgentElseTheCompanysDefault) {
  struct Caso {
    const char* agenteOrdem;
    const char* agentePadrao;
    const char* agente;
    const char* nome;
    QStringList mensagens;
  };
  // The order's agent wins even though a default is set. The default steps in when the order has
  // none, and with neither the fields stay empty and the message comes once.
  const Caso casos[] = {
      {"2862", "50", "2862", "AGENTE VALMERA COMISSIONADO", {}},
      {"NULL", "50", "50", "AGENTE EXPORTACAO DEMO LTDA", {}},
      {"NULL", "NULL", "", "", {"Agente Padrão não parametrizado no Parametros de Exportação!"}},
  };
  for (const Caso& caso : casos) {
    // The agent goes into the statement without quotes, so that "NULL" becomes the SQL null and
    // not a text.
    Execute(std::string("UPDATE DUVKA_VEN.ORDEM_VENDA SET CODIGO_AGENTE = ") + caso.agenteOrdem +
            " WHERE ID_ORDEM_VENDA = 950");
    Parametros(4, std::string("CODIGO_AGENTE_PADRAO = ") + caso.agentePadrao);
    ui::DialogScript script;
    AlterInvoice(4, 950, 960, [&](Form& form) {
      EXPECT_EQ(form.DBEdit14->text(), caso.agente);
      EXPECT_EQ(form.dbtAgente->text(), caso.nome);
    });
    EXPECT_EQ(script.Texts(), caso.mensagens) << caso.agenteOrdem << " " << caso.agentePadrao;
  }
}

// A search chosen while the invoice is no longer being edited (its change
// was refused and dropped) edits it again, as typing in the field would.
TEST_F(InvoiceFormTest, TheAgentSearchEditsAnInvoiceThatLeftEditing) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 960, [&](Form& form) {
    // Cancelling from outside leaves the form open on an invoice in browse state, the same state
    // that a refused and dropped change leaves behind.
    editor->Q_Invoice.Cancel();
    ASSERT_EQ(editor->Q_Invoice.State(), dataset::DataSetState::Browse);
    // The answer to the search window is registered before the button is clicked, because the
    // click does not return until that window is closed. B_OK takes the entry the search stands
    // on.
    ui::test::WhenShown(search.get(), [&] { search->B_OK->Click(); });
    form.SpeedButton6->Click();
    EXPECT_EQ(editor->Q_Invoice.State(), dataset::DataSetState::Edit);
    EXPECT_FALSE(InvoiceField("CODIGO_AGENTE").IsNull());
  });
  // Other messages are allowed here; what must not come up is the dataset's own complaint about
  // writing to a record that is not being edited.
  for (const QString& texto : script.Texts()) EXPECT_FALSE(texto.contains("Dataset")) << texto.toStdString();
}

TEST_F(InvoiceFormTest, NoCommissionClearsAndLocksItsDataUntilAnotherTypeIsChosen) {
  ui::DialogScript script;
  // The invoice starts with a type, a percentage, an agent and bank data, so that what the choice
  // clears can be told from what was empty anyway.
  Execute(
      "UPDATE DUVKA_VEN.INVOICE SET TIPO_COMISSAO = 'G', PERCENTUAL_COMISSAO = 5, CODIGO_AGENTE = 50, "
      "DADOS_BANCO_COMISSAO = 'BANCO EXEMPLO AG 1' WHERE ID_INVOICE = 960");
  AlterInvoice(4, 950, 960, [&](Form& form) {
    form.PageControl1->SetActivePage(form.TabSheet2);
    EXPECT_FALSE(form.DBEdit13->ReadOnly());
    Choose(form.RadioGroupTipoComissao, "Sem Comissão");
    EXPECT_EQ(InvoiceField("TIPO_COMISSAO").AsString(), "S");
    // The percentage becomes zero while the bank data becomes null; code that reads them has to
    // expect these two different forms of empty.
    EXPECT_DOUBLE_EQ(InvoiceField("PERCENTUAL_COMISSAO").AsFloat(), 0);
    EXPECT_TRUE(InvoiceField("DADOS_BANCO_COMISSAO").IsNull());
    EXPECT_TRUE(form.DBEdit13->ReadOnly());
    EXPECT_TRUE(form.DBMemo2->ReadOnly());
    Choose(form.RadioGroupTipoComissao, "Remeter");
    EXPECT_FALSE(form.DBEdit13->ReadOnly());
    EXPECT_FALSE(form.DBMemo2->ReadOnly());
    // Choosing a type again only unlocks the fields. The 5 % from before is gone and has to be
    // typed again.
    EXPECT_DOUBLE_EQ(InvoiceField("PERCENTUAL_COMISSAO").AsFloat(), 0) << "nothing is restored";
  });
}

TEST_F(InvoiceFormTest, PortsTakenFromTheProformaCannotBeChanged) {
  ui::DialogScript script;
  Parametros(4, "UTILIZA_PROFORMA = 1");
  // Only the port of origin is given a value. DBEdit4 and its search button lock, while DBEdit5
  // and its button stay free, so the lock is decided for each port and not for the pair.
  Execute("UPDATE DUVKA_VEN.INVOICE SET PORTO_ORIGEM = 1 WHERE ID_INVOICE = 960");
  AlterInvoice(4, 950, 960, [&](Form& form) {
    EXPECT_FALSE(form.DBEdit4->isEnabled());
    EXPECT_FALSE(form.SpeedButton2->isEnabled());
    EXPECT_TRUE(form.DBEdit5->isEnabled());
    EXPECT_TRUE(form.SpeedButton3->isEnabled());
  });
  Parametros(4, "UTILIZA_PROFORMA = 0");
  // The invoice and its stored port are the same as before; only the parameter has changed, so the
  // lock comes from the use of proformas and not from the port being filled.
  AlterInvoice(4, 950, 960, [&](Form& form) { EXPECT_TRUE(form.DBEdit4->isEnabled()); });
}

TEST_F(InvoiceFormTest, AnInactiveDispatcherOrAgentIsRefusedAndKeepsTheFocus) {
  struct Caso {
    const char* edit;
    const char* codigo;
    const char* mensagem;
    const char* saida;  // the edit the user goes to
  };
  // The edits are found in the form by these object names. The texts end in a space that belongs
  // to the message, and the comparison needs it.
  const Caso casos[] = {
      {"DBEdit9", "8963",
       "Atenção! Esse Despachante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
       "DBEdit1"},
      {"DBEdit14", "8961",
       "Atenção! Esse Comag encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
       "DBEdit13"},
  };
  // Starts with a valid agent, so that the refused code is the only thing the form has to complain
  // about.
  Execute("UPDATE DUVKA_VEN.INVOICE SET CODIGO_AGENTE = 50 WHERE ID_INVOICE = 960");
  for (const Caso& caso : casos) {
    ui::DialogScript script;
    AlterInvoice(4, 950, 960, [&](Form& form) {
      auto* edit = form.findChild<QLineEdit*>(caso.edit);
      data::U_DUVKA::FocaControle(edit);
      QApplication::processEvents();
      edit->setFocus();
      // The old code is selected so that typing replaces it; otherwise the new digits would be
      // added to it.
      edit->selectAll();
      ui::test::TypeText(edit, caso.codigo);
      // The check runs when the edit loses the focus, so the test moves to a neighbouring edit and
      // expects to be brought back.
      form.findChild<QWidget*>(caso.saida)->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), edit)
          << caso.edit << " "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
      // The refused code stays in the edit for the user to correct, unlike a refused account in
      // the planned-expense dialog, which is cleared.
      EXPECT_EQ(edit->text(), caso.codigo);
    });
    // One message exactly: returning the focus to the edit must not run the check a second time.
    EXPECT_EQ(script.Texts(), QStringList{caso.mensagem});
  }
}

TEST_F(InvoiceFormTest, TheIntegrationLocksTheInvoiceAndItsContractsAtEveryOpening) {
  struct Caso {
    int integracao;
    const char* editaInvoice;
    const char* editaContrato;
    double parametroOsgt;
  };
  // A locked invoice comes before a free one: nothing carries over.
  const Caso casos[] = {
      {1, "0", "0", 1}, {0, "0", "0", 0}, {1, "0", "1", 1}, {1, "1", "0", 1}, {1, "1", "1", 1},
  };
  for (const Caso& caso : casos) {
    // Linking contracts to invoices is allowed in each case, so that only the integration's own
    // parameters decide whether the contract buttons are enabled.
    Parametros(2, "PERMITE_VINC_CONTRATO_INVOICE = 1, UTILIZA_INTEGRACAO_OSGT = " +
                      std::to_string(caso.integracao) + ", OSGT_PERMITE_EDITAR_INVOICE = '" +
                      caso.editaInvoice + "', OSGT_PERMITE_EDITAR_CONTRATO = '" + caso.editaContrato + "'");
    ui::DialogScript script;
    // The permissions matter only while the integration is on. In the case {0, "0", "0"} both are
    // denied and yet both parts are free; in {1, "0", "1"} the invoice is locked and its contract
    // buttons are not.
    const bool invoice = caso.integracao == 0 || std::string(caso.editaInvoice) == "1";
    const bool contrato = caso.integracao == 0 || std::string(caso.editaContrato) == "1";
    AlterInvoice(2, 851, 861, [&](Form& form) {
      // Names the case in a failure: {1, "0", "1"} reads "101".
      const std::string rotulo = std::to_string(caso.integracao) + caso.editaInvoice + caso.editaContrato;
      EXPECT_DOUBLE_EQ(form.Parametro_OSGT, caso.parametroOsgt) << rotulo;
      for (QWidget* control :
           std::initializer_list<QWidget*>{form.B_Novo, form.B_Grava, form.TabSheet1, form.TabSheet2})
        EXPECT_EQ(control->isEnabled(), invoice) << rotulo << " " << control->objectName().toStdString();
      EXPECT_EQ(form.Grava1->isEnabled(), invoice) << rotulo;
      // The applications' menu and grid follow the invoice's permission and not the contracts';
      // only the four buttons checked at the end follow the latter.
      EXPECT_EQ(form.PopupMenuAplicacao->isEnabled(), invoice) << rotulo;
      EXPECT_EQ(form.DTVAplicacao->ReadOnly(), !invoice) << rotulo;
      EXPECT_EQ(form.DTVEnvioBanco->ReadOnly(), !invoice) << rotulo;
      EXPECT_EQ(form.PopupMenuEnvio->isEnabled(), invoice) << rotulo;
      for (QWidget* control : std::initializer_list<QWidget*>{form.b_adiciona, form.b_exclui})
        EXPECT_EQ(control->isEnabled(), invoice) << rotulo << " " << control->objectName().toStdString();
      for (QWidget* control : std::initializer_list<QWidget*>{
               form.btnIncluirAdiantamentoContrato, form.btnExcluirAdiantamentoContrato,
               form.btnIncluirAplicacoesContrato, form.btnExcluirAplicacoesContrato})
        EXPECT_EQ(control->isEnabled(), contrato) << rotulo << " " << control->objectName().toStdString();
    });
  }
}

TEST_F(InvoiceFormTest, ACourierLineOfAStoredInvoiceSavesItsPendingChangeFirstAndIsWrittenAtOnce) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 960, [&](Form& form) {
    // Leaves a typed change in the invoice that has not been saved when the courier line is added.
    form.DBEdit1->setFocus();
    ui::test::TypeText(form.DBEdit1, "RES-2026-88");
    form.PageControl1->SetActivePage(form.TabSheet4);
    form.b_adiciona->Click();
    // Clicking the button saved the invoice before it began the line, so the typed number can
    // already be read from the database.
    EXPECT_EQ(Read("SELECT NUMERO_RESERVA FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 960").AsText(), "RES-2026-88");
    EXPECT_EQ(editor->Q_Invoice.State(), dataset::DataSetState::Edit) << "the invoice goes back into edit";
    ASSERT_EQ(form.Q_InvoiceEnvioBanco.State(), dataset::DataSetState::Insert);
    // The line has its key as soon as it begins, before it is posted.
    EXPECT_GE(form.Q_InvoiceEnvioBanco.FieldByName("ID_INVOICE_ENVIO_BANCO").AsInteger(), 1000);
    form.Q_InvoiceEnvioBanco.FieldByName("NUMERO_COURRIER").SetAsString("FEDEX 7788 1122");
    form.Q_InvoiceEnvioBanco.FieldByName("DETALHES").SetAsString("BL ORIGINAL");
    form.Q_InvoiceEnvioBanco.Post();
    // Posting the line writes it to the database at once; it does not wait for the invoice, which
    // is still in edit.
    EXPECT_EQ(Envios(960), 1) << "before the invoice's own save";
    ui::GridView& view = *form.DTVEnvioBanco;
    // The empty bookmark stands for no existing row, so writing this cell begins a second line, as
    // typing in the grid's new row does.
    ASSERT_TRUE(view.WriteCell({}, {}, view.ColumnByField("NUMERO_COURRIER"), "DHL 5555"));
    form.Q_InvoiceEnvioBanco.Post();
    EXPECT_EQ(view.RecordCount(), 2);
  });
  EXPECT_EQ(Read("SELECT DETALHES FROM DUVKA_VEN.INVOICE_ENVIO_BANCO WHERE NUMERO_COURRIER = 'FEDEX 7788 1122'")
                .AsText(),
            "BL ORIGINAL");
  // AlterInvoice has cancelled the invoice by now, and both lines remain, because each was stored
  // by its own post.
  EXPECT_EQ(Envios(960), 2);
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(InvoiceFormTest, ACourierLineOfANewInvoiceLeavesTheInvoiceUnsaved) {
  ui::DialogScript script;
  const auto invoices = [&] {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = 950").AsInteger();
  };
  // Counted before the form opens, so that the checks do not depend on how many invoices the order
  // has.
  const std::int64_t antes = invoices();
  // Invoice 0 makes AlterInvoice click the button for a new item, so the form opens on an invoice
  // that is not stored yet.
  AlterInvoice(4, 950, 0, [&](Form& form) {
    form.PageControl1->SetActivePage(form.TabSheet4);
    form.b_adiciona->Click();
    // A stored invoice would be saved at this point; a new one stays in insert, and the courier
    // line begins beside it without writing the invoice.
    EXPECT_EQ(editor->Q_Invoice.State(), dataset::DataSetState::Insert);
    EXPECT_EQ(invoices(), antes);
    EXPECT_EQ(form.Q_InvoiceEnvioBanco.State(), dataset::DataSetState::Insert);
    form.Q_InvoiceEnvioBanco.Cancel();
  });
  EXPECT_EQ(invoices(), antes);
}

TEST_F(InvoiceFormTest, DeletingACourierLineAsksAndNoKeepsIt) {
  struct Caso {
    ui::ModalResult resposta;
    std::int64_t restam;
  };
  // The refusal has to come first: both passes need the one courier line of invoice 811, and the
  // pass that answers yes deletes it.
  for (const Caso& caso : {Caso{ui::mrNo, 1}, Caso{ui::mrYes, 0}}) {
    ui::DialogScript script({caso.resposta});
    AlterInvoice(1, 801, 811, [&](Form& form) {
      form.PageControl1->SetActivePage(form.TabSheet4);
      QApplication::processEvents();
      ASSERT_EQ(form.DTVEnvioBanco->RecordCount(), 1);
      if (caso.resposta == ui::mrNo)
        ui::test::SaveScreenshot(form, "exportorder", "F_OrdemVendaExportacaoDetalheInvoice-EnvioDocumentos");
      // The menu's action is found by name and triggered directly, so the menu does not have to be
      // opened.
      form.findChild<QAction*>("ExcluiEnvio1")->trigger();
    });
    EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(Envios(811), caso.restam);
  }
}

TEST_F(InvoiceFormTest, LeavingWithoutTheIntegrationSavesWithoutAsking) {
  ui::DialogScript script;
  Execute("UPDATE DUVKA_VEN.INVOICE SET CODIGO_AGENTE = 50 WHERE ID_INVOICE = 960");
  AlterInvoice(4, 950, 960, [&](Form& form) {
    EXPECT_DOUBLE_EQ(form.Parametro_OSGT, 0);
    form.DBEdit1->setFocus();
    ui::test::TypeText(form.DBEdit1, "RES-2026-77");
    // The button saves and closes the form by itself, so AlterInvoice finds it hidden and cancels
    // nothing. The empty script below shows that no question came up.
    form.B_Sair->Click();
  });
  EXPECT_EQ(Read("SELECT NUMERO_RESERVA FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 960").AsText(),
            "RES-2026-77");
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(InvoiceFormTest, WithoutABalanceToApplyNothingIsAdded) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 962, [&](Form& form) {
    // The invoice is worth nothing and has 500 applied, so its balance is 0 - 500 = -500.
    EXPECT_DOUBLE_EQ(Total(form, "VALOR_SALDO"), -500);
    form.btnIncluirAdiantamentoContrato->Click();
    form.btnIncluirAplicacoesContrato->Click();
    // The third way to begin a movement, after the two buttons. It gives the same message and then
    // aborts, which returns the dataset to browse; hence the text is expected three times.
    EXPECT_THROW(form.Q_Adiantamento.Append(), dataset::EAbort) << "the grid's new row";
    EXPECT_EQ(form.Q_Adiantamento.State(), dataset::DataSetState::Browse);
  });
  EXPECT_EQ(script.Texts(), (QStringList{kSemSaldo, kSemSaldo, kSemSaldo}));
  EXPECT_EQ(Movimentos(962), 1);
}

// Typing in the new-item row of a grid whose new row is refused is one
// action: the refusal is said once, in a real box pressed as a person
// presses it, when the row would begin, and the row goes with its editor:
// the keys typed next and the focus moving on bring no box again and begin
// no row.
TEST_F(InvoiceFormTest, TypingInARefusedNewItemRowIsRefusedOnce) {
  // Pointers to members let the same steps run on both grids, each taken from the form that its
  // own pass opens.
  const struct {
    const char* grade;
    ui::GridView* Form::*view;
  } grades[] = {{"Adiantamento", &Form::DTVAdiantamento}, {"Aplicacao", &Form::DTVAplicacao}};
  // The focused widget is asked for again for each key, because the first key can open a cell
  // editor that takes the focus. The keys are Latin-1 digits and slashes.
  const auto digita = [](const QString& texto) {
    for (const QChar tecla : texto) {
      QApplication::processEvents();
      QTest::keyClick(ui::test::Focused(), tecla.toLatin1());
    }
  };
  for (const auto& grade : grades) {
    SCOPED_TRACE(grade.grade);
    // Presses the real message boxes while the form is in use, so it has to be alive before the
    // form opens and until the last box has been answered.
    const duvka::test::AnsweringUser user;
    AlterInvoice(4, 950, 962, [&](Form& form) {
      form.PageControl1->SetActivePage(form.TabSheet3);
      ui::GridView* view = form.*grade.view;
      ui::ViewTable* table = TableOf(view);
      ASSERT_NE(table, nullptr);
      // The new-item row is row 0 of the table, and the click on the next line relies on that.
      ASSERT_TRUE(table->IsNewItemRow(0));
      ClickCell(table, 0, "Data");
      digita("31/02/2026");
      QTest::keyClick(ui::test::Focused(), Qt::Key_Return);
      // Waits until late boxes have come up and been answered, so that a second refusal could not
      // slip past the check that follows.
      duvka::test::AnsweringUser::Settle();
      EXPECT_EQ(user.Texts(), QStringList{kSemSaldo});
      // Back in the form, as a person comes back after the box.
      form.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
      EXPECT_FALSE(TableOf(view)->Editing()) << "the refused row's editor stays";
      // With the refused row's editor gone, these keys have nothing to write into. Were it still
      // open, they would begin the row again and bring a second box.
      digita("12");
      QTest::keyClick(ui::test::Focused(), Qt::Key_Tab);
      form.DBEdit1->setFocus(Qt::MouseFocusReason);
      duvka::test::AnsweringUser::Settle();
      EXPECT_EQ(view->DataSet()->State(), dataset::DataSetState::Browse);
    });
    // Checked again after the form has closed, since leaving the grid and the form must not repeat
    // the message either.
    EXPECT_EQ(user.Texts(), QStringList{kSemSaldo});
  }
  EXPECT_EQ(Movimentos(962), 1);
}

TEST_F(InvoiceFormTest, AnAdvanceAddedThroughTheMovementScreensShowsInTheGridAndTheTotals) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 960, [&](Form& form) {
    bool salvo = false;
    TF_MovimentoContratoCambioDetalhe* detalhe = nullptr;
    // The detail screen is opened from within another call, so it is looked for among the
    // application's windows. It must be visible, and the search keeps the pointer for the steps.
    ui::test::WhenFound(
        [&detalhe]() -> QWidget* {
          for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "F_MovimentoContratoCambioDetalhe" && window->isVisible())
              return detalhe = static_cast<TF_MovimentoContratoCambioDetalhe*>(window);
          return nullptr;
        },
        [&] {
          EXPECT_TRUE(ui::DataAware::Of(detalhe->DBEdit2)->ReadOnly()) << "the invoice is fixed";
          detalhe->DBEdit1->setFocus();
          QTest::keyClicks(detalhe->DBEdit1, "971");
          // Leaving the field with Tab makes the screen take the contract typed in it before the
          // save is clicked.
          QTest::keyClick(detalhe->DBEdit1, Qt::Key_Tab);
          detalhe->B_Grava->Click();
          // A save that works ends the screen, with a result or by hiding it. If it did not, the
          // change is cancelled and the screen left below, so that the test fails with the
          // messages and does not hang in an open window.
          salvo = detalhe->GetModalResult() != ui::mrNone || !detalhe->isVisible();
          if (salvo) return;
          detalhe->MainTable->Cancel();
          detalhe->B_Sair->Click();
        });
    form.btnIncluirAdiantamentoContrato->Click();
    EXPECT_TRUE(salvo) << script.Texts().join('|').toStdString();
    EXPECT_EQ(form.DTVAdiantamento->RecordCount(), 1);
    // No value was typed, so the 600 was filled in by the screen. It covers the whole invoice and
    // leaves a balance of 0.
    EXPECT_DOUBLE_EQ(Total(form, "VALOR_ADIANTAMENTO"), 600);
    EXPECT_DOUBLE_EQ(Total(form, "VALOR_SALDO"), 0);
  });
  EXPECT_EQ(
      Read("SELECT ADIANTAMENTO FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO WHERE ID_INVOICE = 960").AsInteger(),
      1);
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(InvoiceFormTest, ANewAdvanceTakesTheOrdersPreferredContractAndAnApplicationDoesNot) {
  ui::DialogScript script;
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET ID_CONTRATO_CAMBIO_PREFERENCIA = 951 WHERE ID_ORDEM_VENDA = 950");
  AlterInvoice(4, 950, 960, [&](Form& form) {
    // The new row is filled while it begins: bank, bank name and number come from the order's
    // preferred contract 951, company and invoice from the form.
    form.Q_Adiantamento.Append();
    EXPECT_EQ(form.Q_Adiantamento.FieldByName("CODIGO_BANCO").AsInteger(), 999);
    EXPECT_EQ(form.Q_Adiantamento.FieldByName("NOME_BANCO").AsString(), "BANCO EXEMPLO S.A.");
    EXPECT_EQ(form.Q_Adiantamento.FieldByName("NUMERO_CONTRATO").AsString(), "CC-260951");
    EXPECT_EQ(form.Q_Adiantamento.FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
    EXPECT_EQ(form.Q_Adiantamento.FieldByName("ID_INVOICE").AsInteger(), 960);
    form.Q_Adiantamento.Cancel();
    // An application leaves bank and contract for the user to fill in, though the order has the
    // same preference; its ADIANTAMENTO of 0 is what separates it from an advance.
    form.Q_Aplicacao.Append();
    EXPECT_TRUE(form.Q_Aplicacao.FieldByName("CODIGO_BANCO").IsNull());
    EXPECT_TRUE(form.Q_Aplicacao.FieldByName("NUMERO_CONTRATO").IsNull());
    EXPECT_EQ(form.Q_Aplicacao.FieldByName("ADIANTAMENTO").AsInteger(), 0);
    form.Q_Aplicacao.Cancel();
  });
}

TEST_F(InvoiceFormTest, AnApplicationTypedInTheGridTakesTheContractsRateAndIsWrittenAtOnce) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 960, [&](Form& form) {
    ui::GridView& view = *form.DTVAplicacao;
    // Without a bookmark the first cell begins the row. The next cells pass the bookmark of that
    // row, so that they go on filling it and begin no other.
    ASSERT_TRUE(view.WriteCell({}, {}, view.ColumnByField("CODIGO_BANCO"), "999"));
    EXPECT_EQ(form.Q_Aplicacao.FieldByName("NOME_BANCO").AsString(), "BANCO EXEMPLO S.A.");
    ASSERT_TRUE(view.WriteCell(form.Q_Aplicacao.GetBookmark(), {}, view.ColumnByField("NUMERO_CONTRATO"),
                               "PN-260971"));
    ASSERT_TRUE(view.WriteCell(form.Q_Aplicacao.GetBookmark(), {}, view.ColumnByField("VALOR"), "100"));
    // The rate is not typed but comes from the contract: 100 at 5.20 gives 520 in reais.
    EXPECT_DOUBLE_EQ(form.Q_Aplicacao.FieldByName("VALOR_TAXA").AsFloat(), 5.20);
    EXPECT_DOUBLE_EQ(form.Q_Aplicacao.FieldByName("VALOR_REAIS").AsFloat(), 520);
    form.Q_Aplicacao.Post();
    // The totals follow the post at once: 600 less the 100 applied leaves 500.
    EXPECT_DOUBLE_EQ(Total(form, "VALOR_SALDO"), 500);
  });
  EXPECT_EQ(Read("SELECT ID_CONTRATO_CAMBIO FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO WHERE ID_INVOICE = 960")
                .AsInteger(),
            971);
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(InvoiceFormTest, APostedAdvanceTakesAContractOfTheCompanysGroupOnly) {
  struct Caso {
    const char* banco;
    const char* contrato;
    bool aceito;
  };
  // Bank and number must fit together: CC-260951 is accepted at bank 999 and refused at 998. The
  // group takes in the head office and its other branches, not just the invoice's own company.
  const Caso casos[] = {
      {"999", "PN-260971", true},   // Porto Novo's own
      {"999", "CC-260951", true},   // its head office's
      {"998", "SA-260952", true},   // a branch of its head office
      {"999", "EX-260972", false},  // the trading company, outside the group
      {"998", "CC-260951", false},  // at another bank
  };
  for (const Caso& caso : casos) {
    ui::DialogScript script;
    AlterInvoice(4, 950, 960, [&](Form& form) {
      form.Q_Adiantamento.Append();
      form.Q_Adiantamento.FieldByName("CODIGO_BANCO").SetAsString(caso.banco);
      form.Q_Adiantamento.FieldByName("NUMERO_CONTRATO").SetAsString(caso.contrato);
      form.Q_Adiantamento.FieldByName("VALOR").SetAsFloat(10);
      if (caso.aceito) {
        form.Q_Adiantamento.Post();
      } else {
        EXPECT_THROW(form.Q_Adiantamento.Post(), dataset::EAbort) << caso.contrato;
        // A refused row stays in insert with what was typed, so the user can correct the contract;
        // the test has to cancel it before leaving.
        EXPECT_EQ(form.Q_Adiantamento.State(), dataset::DataSetState::Insert) << "the row stays in edit";
        form.Q_Adiantamento.Cancel();
      }
    });
    EXPECT_EQ(Movimentos(960), caso.aceito ? 1 : 0) << caso.contrato;
    EXPECT_EQ(script.Texts(), caso.aceito ? QStringList() : QStringList{"Contrato Câmbio inexistente !"});
    // Removes the movement of an accepted case, so that the next one starts from an invoice
    // without movements and its count is again 0 or 1.
    Execute("DELETE FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO WHERE ID_INVOICE = 960");
  }
}

TEST_F(InvoiceFormTest, APostedValueMustBeAboveZeroAndWithinTheContractsBalance) {
  struct Caso {
    double valor;
    const char* mensagem;
  };
  // The limit is the contract's balance of 1,000 here. 1,000.5 is also more than the invoice's
  // 600, but the message is about the contract, and it writes the number with a decimal comma.
  const Caso casos[] = {
      {0, "Informe o Valor Maior que 0."},
      {1000.5, "O  valor vinculado (1000,5)ultrapassa o Saldo disponível do Contrato (1000)."},
  };
  for (const Caso& caso : casos) {
    ui::DialogScript script;
    AlterInvoice(4, 950, 960, [&](Form& form) {
      form.Q_Aplicacao.Append();
      form.Q_Aplicacao.FieldByName("CODIGO_BANCO").SetAsInteger(999);
      form.Q_Aplicacao.FieldByName("NUMERO_CONTRATO").SetAsString("CC-260950");
      form.Q_Aplicacao.FieldByName("VALOR").SetAsFloat(caso.valor);
      EXPECT_THROW(form.Q_Aplicacao.Post(), dataset::EAbort);
      form.Q_Aplicacao.Cancel();
    });
    EXPECT_EQ(script.Texts(), QStringList{caso.mensagem});
    EXPECT_EQ(Movimentos(960), 0);
  }
}

TEST_F(InvoiceFormTest, TheGridDeletesAnOpenMovementAtOnceButNotALiquidatedOne) {
  ui::DialogScript script;
  AlterInvoice(4, 950, 961, [&](Form& form) {
    // Movement 955 is the liquidated one: deleting it gives the message, aborts and keeps the row.
    // Movement 956 is open and goes without a question.
    ASSERT_TRUE(form.Q_Aplicacao.Locate("ID_MOVIMENTO_CONTRATO_CAMBIO", {Variant::Integer(955)}));
    EXPECT_THROW(form.DTVAplicacao->DeleteSelection(), dataset::EAbort);
    ASSERT_TRUE(form.Q_Aplicacao.Locate("ID_MOVIMENTO_CONTRATO_CAMBIO", {Variant::Integer(956)}));
    form.DTVAplicacao->DeleteSelection();
    // The balance is counted again right after the delete: the applications fall from 350 to 250,
    // so 956 was worth 100.
    EXPECT_DOUBLE_EQ(Total(form, "VALOR_SALDO"), 3950) << "4,200.00 less the 200.00 and 50.00 still applied";
  });
  EXPECT_EQ(script.Texts(), QStringList{kLiquidado});
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO WHERE "
                 "ID_MOVIMENTO_CONTRATO_CAMBIO IN (955, 956)")
                .AsInteger(),
            1);
}

TEST_F(InvoiceFormTest, TheGridsDeleteNothingInPlaceWithoutTheCompanysPermission) {
  ui::DialogScript script;
  // Takes away the company's permission to link contracts to invoices. The grid then allows
  // neither new rows nor deleting, whoever the user is.
  Parametros(4, "PERMITE_VINC_CONTRATO_INVOICE = 0");
  AlterInvoice(4, 950, 961, [&](Form& form) {
    EXPECT_FALSE(form.pnlAdiantamento->isVisible());
    EXPECT_FALSE(form.DTVAplicacao->CanDelete());
    EXPECT_FALSE(form.DTVAplicacao->CanInsert());
  });
}

TEST_F(InvoiceFormTest, AUserWithoutTheDeleteRightDeletesNothingInPlace) {
  // The user is given access to the company but no right to delete, so the order can be opened and
  // the missing right is what the test meets.
  Execute("INSERT INTO DUVKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 4)");
  LogIn("OPERADOR");
  // A yes is kept ready, so that if the form did ask, the row would be deleted and the count at
  // the end would show it.
  ui::DialogScript script({ui::mrYes});
  AlterInvoice(4, 950, 961, [&](Form& form) {
    form.PageControl1->SetActivePage(form.TabSheet3);
    EXPECT_TRUE(form.DTVAplicacao->CanInsert());
    EXPECT_FALSE(form.DTVAplicacao->CanDelete());
    // An open movement is chosen, because a liquidated one would be kept for its own reason and
    // prove nothing about the user's right.
    ASSERT_TRUE(form.Q_Aplicacao.Locate("ID_MOVIMENTO_CONTRATO_CAMBIO", {Variant::Integer(956)}));
    form.cxGridAplicacao->setFocus();
    ui::test::PressKey(Qt::Key_Delete, Qt::ControlModifier);
  });
  // The one advance and the three applications of invoice 961 are all still there.
  EXPECT_EQ(Movimentos(961), 4);
}

}  // namespace
}  // namespace duvka::exportorder::test
