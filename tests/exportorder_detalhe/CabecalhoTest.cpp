/*
 * Drives the header of the sales order editor as a user does, typing a code and leaving its field,
 * pressing F3 or clicking a button. Leaving a field looks its code up, fills the description and
 * the fields that depend on it, and shows a message when the code is refused. The country leads to
 * the market and limits the port, the importer may bring the buyer, and the payment method opens
 * or closes the pre-payment. The tests open a company's orders first, then run their steps inside
 * New or Alter while the editor is up. Results are read from the order's fields, the widgets'
 * state and a DialogScript, which has to exist before the step that may raise a dialog.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "OrderEditorFixture.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;
using ui::test::PressKey;
using ui::test::TypeText;
using ui::test::WhenShown;

// These texts are compared letter by letter with what the dialogs show, so a new wording in the
// editor has to be repeated here.
constexpr const char* kPaisNaoCadastrado = "País não cadastrado no Sistema";
constexpr const char* kDestinoRecusado = "Destino não cadastrado ou inativo!";
constexpr const char* kPortoRecusado = "Porto não cadastrado no Sistema ou não corresponte ao país informado!";

class CabecalhoTest : public OrderEditorTest {
 protected:
  // A text field's value, or "" when it is null.
  std::string Text(const char* field) { return Order(field).AsString(); }
  // Lets a refused exit give the focus back.
  QWidget* FocusAfterRefusal() {
    QCoreApplication::processEvents();
    return ui::test::Focused();
  }
};

TEST_F(CabecalhoTest, TheCountryProposesItsMarketAndLocksItOnlyWhenItHasOne) {
  struct Case {
    QString pais;
    std::string descricaoPais;
    // A null Variant stands for a market that must be empty, which is not the same as a market of
    // number 0.
    Variant destino;
    std::string descricaoDestino;
    bool travado;
    QStringList mensagens;
  };
  // All rows are typed into one new order, so each starts from what the last one left. Country 281
  // has to take away the market and description that 283 brought, and 282 comes back after each
  // kind of clearing to show that the lock returns. Emptying the country clears the market but
  // leaves the old "OSTRAVIA EXEMPLO" in DESCRICAO_PAIS, while the unknown 777 clears both.
  const Case cases[] = {
      {"282", "OSTRAVIA EXEMPLO", Variant::Integer(2812), "OSTRAVIA HABILITADO", true, {}},
      {"283", "VALMERA EXEMPLO", Variant::Integer(2813), "VALMERA NORTE", false, {}},
      {"281", "NORDLANDIA EXEMPLO", Variant(), "", false, {}},
      {"282", "OSTRAVIA EXEMPLO", Variant::Integer(2812), "OSTRAVIA HABILITADO", true, {}},
      {"", "OSTRAVIA EXEMPLO", Variant(), "", false, {}},
      {"282", "OSTRAVIA EXEMPLO", Variant::Integer(2812), "OSTRAVIA HABILITADO", true, {}},
      {"777", "", Variant(), "", false, {kPaisNaoCadastrado}},
  };
  OpenOrders(1);
  New([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.pais.toStdString());
      ui::DialogScript script;
      TypeAndLeave(editor->DBEdit6, c.pais);
      EXPECT_EQ(script.Texts(), c.mensagens);
      EXPECT_EQ(Text("DESCRICAO_PAIS"), c.descricaoPais);
      // Null is compared before the number, so a missing market is not read as an integer.
      EXPECT_EQ(Order("ID_DESTINO_ABATE").Value().IsNull(), c.destino.IsNull());
      if (!c.destino.IsNull()) {
        EXPECT_EQ(Order("ID_DESTINO_ABATE").AsInteger(), c.destino.AsInteger());
      }
      EXPECT_EQ(Text("DESCRICAO_DESTINO_ABATE"), c.descricaoDestino);
      // The field and its search button are locked together: a market that can't be typed can't be
      // picked either.
      EXPECT_EQ(editor->dbedtDestinoAbate->isReadOnly(), c.travado);
      EXPECT_EQ(editor->btnDestinoAbate->isEnabled(), !c.travado);
    }
    EXPECT_TRUE(Order("CODIGO_PAIS").IsNull()) << "an unknown country is cleared";
  });
}

TEST_F(CabecalhoTest, AMarketOutsideTheCountryOrInactiveIsRefused) {
  struct Case {
    QString destino;
    std::string descricao;
    QStringList mensagens;
    bool contraMarca;
  };
  // Market 2812 exists, as country 282 proposes it, but under country 283 it gets the same message
  // as the other refused codes. An empty market is accepted quietly, so the user may leave the
  // field blank.
  const Case cases[] = {
      {"2814", "VALMERA SUL", {}, false},
      {"2815", "", {kDestinoRecusado}, false},
      {"2812", "", {kDestinoRecusado}, false},
      {"2816", "", {kDestinoRecusado}, false},
      {"", "", {}, false},
  };
  OpenOrders(1);
  New([&] {
    // The country is typed once, before the loop, because the markets are checked against it.
    TypeAndLeave(editor->DBEdit6, "283");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.destino.toStdString());
      ui::DialogScript script;
      TypeAndLeave(editor->dbedtDestinoAbate, c.destino);
      EXPECT_EQ(script.Texts(), c.mensagens);
      EXPECT_EQ(Text("DESCRICAO_DESTINO_ABATE"), c.descricao);
      // A refused market does not stay in the order: its code goes null along with its
      // description.
      EXPECT_EQ(Order("ID_DESTINO_ABATE").IsNull(), c.descricao.empty());
      EXPECT_EQ(editor->tbContraMarca->TabVisible(), c.contraMarca);
    }
    // The change of country replaces the market with 2812, and with it come the counter-mark tab,
    // hidden in all the rows above, and the two limits read below.
    TypeAndLeave(editor->DBEdit6, "282");
    EXPECT_TRUE(editor->tbContraMarca->TabVisible()) << "the market asks for counter-marks";
    EXPECT_EQ(Order("QUANTIDADE_MAXIMA_VOLUME").AsString(), "1200");
    EXPECT_EQ(Order("QUANTIDADE_MAXIMA_PESO").AsInteger(), 26000);
  });
}

TEST_F(CabecalhoTest, ShowingAnOrderKeepsItsMarketAndChangesNothing) {
  // The stored market is 2814, which country 283 accepts but does not propose: typing that country
  // gives 2813. A proposal made on mere showing would therefore be seen as a changed market.
  Execute(
      "INSERT INTO DUVKA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, DESCRICAO, PAIS_DESTINO, ID_DESTINO_ABATE, "
      "PORTO_DESTINO, CATEGORIA, TIPO, TIPO_COMISSAO) VALUES (2899, 1, 'VALMERA SUL', 2803, 2814, 2822, 'C', 'ED', 'G')");
  OpenOrders(1, 2899);
  // Set up before the editor opens and read after it closes, so a message on showing the order, or
  // a question about unsaved changes on leaving, would be listed.
  ui::DialogScript script;
  Alter([&] {
    EXPECT_EQ(Order("ID_DESTINO_ABATE").AsInteger(), 2814);
    EXPECT_EQ(Text("DESCRICAO_DESTINO_ABATE"), "VALMERA SUL");
    EXPECT_FALSE(editor->dbedtDestinoAbate->isReadOnly());
    editor->B_Sair->Click();
    EXPECT_TRUE(Closing());
  });
  EXPECT_TRUE(script.Texts().isEmpty()) << script.Texts().join('|').toStdString();
}

TEST_F(CabecalhoTest, ThePortMustBeOfTheOrdersCountry) {
  OpenOrders(1);
  New([&] {
    struct Case {
      QString pais;
      QString porto;
      std::string descricao;
      QStringList mensagens;
    };
    // The last row has no country, so the message asks for the country and says nothing of the
    // port.
    const Case cases[] = {
        {"283", "2821", "PORTO NORTE DE VALMERA", {}},
        {"283", "", "", {}},
        {"283", "2823", "", {kPortoRecusado}},
        {"", "", "", {"Informe o País de Origem!"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE((c.pais + "/" + c.porto).toStdString());
      {
        // The country is typed under a script of its own, which ends with this block, so its
        // messages are not counted as the port's.
        ui::DialogScript quiet;
        // Takes out the port the last case left, so that it is not still standing when the country
        // changes.
        Order("PORTO_DESTINO").Clear();
        TypeAndLeave(editor->DBEdit6, c.pais);
      }
      ui::DialogScript script;
      TypeAndLeave(editor->edtPortoDestino, c.porto);
      EXPECT_EQ(script.Texts(), c.mensagens);
      EXPECT_EQ(Text("DESCRICAO_PORTO"), c.descricao);
      if (!c.mensagens.isEmpty()) {
        // A port refused for want of a country sends the user to the country.
        EXPECT_EQ(FocusAfterRefusal(), c.pais.isEmpty() ? editor->DBEdit6 : editor->edtPortoDestino)
            << "the focus goes where the port is mended";
        // A refused port keeps its code, such as 2823 with an empty description, unlike a refused
        // market or country, which is cleared.
        EXPECT_EQ(Text("PORTO_DESTINO"), c.porto.toStdString()) << "and the typed code";
      }
    }
  });
}

TEST_F(CabecalhoTest, TheBuyerIsProposedOnlyWhenEmptyAndRequired) {
  struct Case {
    int obriga;
    QString comprador;
    Variant esperado;
    std::string nome;
  };
  // The same importer is typed in all three rows. Required and empty, the buyer becomes 2842;
  // buyer 1, typed before, stays; not required, the buyer remains null.
  const Case cases[] = {
      {1, "", Variant::Integer(2842), "VALMERA FOODS IMPORT CO"},
      {1, "1", Variant::Integer(1), "ADMINISTRADOR DEMO"},
      {0, "", Variant(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obriga);
    // The parameter is written before the orders are opened, so that each case runs with an editor
    // opened under its own setting.
    Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET OBRIGA_COMPRADOR_ORDEM_VENDA = " + std::to_string(c.obriga) +
            " WHERE CODIGO_EMPRESA = 1");
    OpenOrders(1);
    New([&] {
      // The buyer goes in before the importer, since leaving the importer's field is what makes
      // the proposal.
      if (!c.comprador.isEmpty()) TypeAndLeave(editor->dbeComprador, c.comprador);
      TypeAndLeave(editor->DBEdit4, "2851");
      EXPECT_EQ(Text("RAZAO_SOCIAL_CLIENTE"), "VALMERA FOODS IMPORT CO");
      EXPECT_EQ(Order("CODIGO_COMPRADOR").IsNull(), c.esperado.IsNull());
      if (!c.esperado.IsNull()) {
        EXPECT_EQ(Order("CODIGO_COMPRADOR").AsInteger(), c.esperado.AsInteger());
      }
      EXPECT_EQ(Text("NOME_COMPRADOR"), c.nome);
    });
  }
}

TEST_F(CabecalhoTest, AnInactivePartyIsRefusedAndAnAgentWithoutCommissionTypeIsWarned) {
  OpenOrders(1);
  New([&] {
    // One script serves the whole test, so its messages add up: 1 after the importer, 2 after the
    // agent, and still 2 at the end.
    ui::DialogScript script;
    TypeAndLeave(editor->DBEdit4, "2852");
    EXPECT_EQ(script.Texts(), QStringList{"Atenção! Esse Importador encontra-se inativado no Sistema. Verificar o "
                                          "Cadastro de Entidades! "});
    EXPECT_EQ(FocusAfterRefusal(), editor->DBEdit4);
    // The inactive importer's code and name stay in the order while the focus goes back to the
    // field; an active one, 103, is typed over it before the test moves on.
    EXPECT_EQ(Order("CODIGO_CLIENTE").AsInteger(), 2852);
    EXPECT_EQ(Text("RAZAO_SOCIAL_CLIENTE"), "NORDLAND MEAT TRADERS");
    TypeAndLeave(editor->DBEdit4, "103");
    EXPECT_EQ(Text("RAZAO_SOCIAL_CLIENTE"), "DISTRIBUIDORA EXEMPLO IMPORTS LTD");

    TypeAndLeave(editor->DBEdit12, "2863");
    // Stops here if the second message is missing, because the next lines read entry 1 of the
    // list.
    ASSERT_EQ(script.Shown().size(), 2u) << script.Texts().join('|').toStdString();
    EXPECT_EQ(script.Shown()[1].caption, QString(".:: Advertência ::."));
    EXPECT_EQ(script.Shown()[1].text, QString("Agente não possui \"Tipo de Comissão\" informada no seu cadastro.\n"
                                              "Somente agentes com Tipo de Comissão serão aceitos!"));
    // The message about the commission type is a warning: the agent's name is filled in all the
    // same.
    EXPECT_EQ(Text("RAZAO_SOCIAL_AGENTE"), "AGENTE SEM TIPO DE COMISSAO");
    TypeAndLeave(editor->DBEdit12, "2862");
    TypeAndLeave(editor->DBEdit14, "4040");
    EXPECT_EQ(script.Texts().size(), 2) << script.Texts().join('|').toStdString();
    EXPECT_EQ(script.Shown().size(), 2u) << "an agent with a commission type and an unknown code pass quietly";
    EXPECT_EQ(Text("RAZAO_SOCIAL_DESPACHANTE"), "");
  });
}

TEST_F(CabecalhoTest, ThePaymentMethodIsOneOfTheCompanysAndDecidesThePrePayment) {
  struct Case {
    int empresa;
    QString codigo;
    std::string descricao;
    bool prePagamento;
  };
  // "LCS" is found in company 2 and not in company 1, which treats it like the unknown "XYZ": no
  // description, no message and the pre-payment closed. Of the methods found, just "ADV30" opens
  // the pre-payment.
  const Case cases[] = {
      {1, "ADV30", "ADVANCE 30% - BALANCE AGAINST DOCUMENTS", true},
      {1, "CAD", "CASH AGAINST DOCUMENTS", false},
      {1, "LCS", "", false},
      {1, "XYZ", "", false},
      {2, "LCS", "LETTER OF CREDIT AT SIGHT - SERRA AZUL", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.codigo + QString::number(c.empresa)).toStdString());
    // The company is chosen when the orders are opened, so each case opens them again.
    OpenOrders(c.empresa);
    New([&] {
      ui::DialogScript script;
      TypeAndLeave(editor->DBEdit10, c.codigo);
      EXPECT_TRUE(script.Texts().isEmpty());
      EXPECT_EQ(Text("DESCRICAO_FORMA_PAGAMENTO"), c.descricao);
      EXPECT_EQ(editor->rgPrePagamento->isEnabled(), c.prePagamento);
    });
  }
}

TEST_F(CabecalhoTest, F3SearchesWhileTheButtonIsEnabledAndThePortAlways) {
  OpenOrders(1);
  int searches = 0;
  auto choose = [&](const QString& word) {
    // Set up before F3 is pressed, because the word has to be typed while the search is up. The
    // word is captured by copy, since the callback runs after `choose` has returned and its
    // parameter is gone.
    WhenShown(search.get(), [&, word] {
      ++searches;
      TypeText(search->Word_Search, word);
      PressKey(Qt::Key_Return);
    });
  };
  // The window manager gives the editor the keyboard back after a search.
  auto backToEditor = [&] {
    QApplication::setActiveWindow(editor.get());
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  };
  New([&] {
    editor->DBEdit6->setFocus();
    choose("valmera");
    PressKey(Qt::Key_F3);
    EXPECT_EQ(Text("CODIGO_PAIS"), "283");
    // The country picked in the search brings its market just as a typed one does.
    EXPECT_EQ(Order("ID_DESTINO_ABATE").AsInteger(), 2813);
    backToEditor();

    // With its button disabled the port still answers F3, whereas the country further down does
    // not.
    editor->btnPortoDestino->setEnabled(false);
    // The port's field is on this tab, which must be in front for the field to take the focus.
    editor->PageControl2->SetActivePage(editor->tabCondicao);
    editor->edtPortoDestino->setFocus();
    ASSERT_EQ(ui::test::Focused(), editor->edtPortoDestino);
    choose("sul");
    PressKey(Qt::Key_F3);
    EXPECT_EQ(Order("PORTO_DESTINO").AsInteger(), 2822);
    EXPECT_EQ(Text("DESCRICAO_PORTO"), "PORTO SUL DE VALMERA");
    backToEditor();
    EXPECT_EQ(ui::test::Focused(), editor->DBEdit10) << "the port's search focuses the payment method";

    editor->b_pais->setEnabled(false);
    editor->DBEdit6->setFocus();
    PressKey(Qt::Key_F3);
    QCoreApplication::processEvents();
  });
  // One search for the country and one for the port make 2; the last F3, with the country's button
  // disabled, adds none.
  EXPECT_EQ(searches, 2);
}

TEST_F(CabecalhoTest, TheBankRemarkPickerNeedsTheBankAndTakesItsFirstRemark) {
  OpenOrders(1);
  New([&] {
    {
      ui::DialogScript script;
      // With no bank in the order the click ends in the warning. The script's block closes before
      // the search is expected.
      editor->SpeedButton13->Click();
      ASSERT_EQ(script.Shown().size(), 1u);
      EXPECT_EQ(script.Shown()[0].caption, QString(".:: Advertência ::."));
      EXPECT_EQ(script.Shown()[0].text, QString("Informe o Banco."));
    }
    TypeAndLeave(editor->DBEdit16, "999");
    EXPECT_EQ(Text("NOME_BANCO"), "BANCO EXEMPLO S.A.");
    int rows = 0;
    WhenShown(search.get(), [&] {
      // The rows are counted while the search is up, and OK is clicked without moving, so the row
      // taken is the one the search opens on.
      rows = search->DBGrid1->Model()->rowCount();
      search->B_OK->Click();
    });
    editor->SpeedButton13->Click();
    const std::string remarks = "FROM DUVKA_VEN.ORDEM_VENDA_OBS_BANCO WHERE CODIGO_BANCO = 999";
    EXPECT_EQ(rows, Read("SELECT COUNT(*) " + remarks).AsInteger());
    // With a single remark, taking the first would prove nothing, so at least two are asked for.
    EXPECT_GE(rows, 2);
    EXPECT_EQ(Text("BANCO_BRASIL"), Read("SELECT OBSERVACAO " + remarks).AsText()) << "the bank's first remark";
  });
}

TEST_F(CabecalhoTest, TheAddressFormShowsOneAddressAndKeepsWhatIsTyped) {
  OpenOrders(1, 700);
  Alter([&] {
    TF_OrdemVendaExportacaoComplemento* form = editor->F_OrdemVendaExportacaoComplemento;
    WhenShown(form, [&] {
      EXPECT_TRUE(form->gbEnderecoImportador->isVisible());
      EXPECT_FALSE(form->gbEnderecoNotificado->isVisible());
      EXPECT_FALSE(form->gbEnderecoConsignatario->isVisible());
      // The hidden addresses take up no room: the form's height follows the one group shown, plus
      // a fixed 65.
      EXPECT_EQ(form->height(), form->gbEnderecoImportador->sizeHint().height() + 65);
      form->memoEnderecoImportador->setFocus();
      TypeText(form->memoEnderecoImportador, "HARBOUR ROAD 7, PIER 3");
      // Closing the form leaves the typed address in the order's field, where the check after the
      // click finds it; it reaches the table with "Grava".
      form->Close();
    });
    editor->SpeedButton9->Click();
    EXPECT_EQ(Text("ENDERECO_CLIENTE"), "HARBOUR ROAD 7, PIER 3");
    editor->B_Grava->Click();
  });
  EXPECT_EQ(Read("SELECT ENDERECO_CLIENTE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText(),
            "HARBOUR ROAD 7, PIER 3");
}

TEST_F(CabecalhoTest, InvoicesLockTheCommissionAndABilledContainerTheCurrency) {
  // Order 700's container is released before the editor opens, since the locks are checked as soon
  // as the order is shown.
  Execute("UPDATE DUVKA_VEN.CONTAINER SET DATA_LIBERACAO_EXPEDICAO = SYSDATE, SITUACAO = 'F' WHERE ID_CONTAINER = 720");
  OpenOrders(1, 700);
  Alter([&] {
    EXPECT_TRUE(editor->DBEdit12->isReadOnly());
    EXPECT_TRUE(editor->DBEdit13->isReadOnly());
    EXPECT_FALSE(editor->rgTipoComissao->isEnabled());
    EXPECT_FALSE(editor->b_agente->isEnabled());
    EXPECT_FALSE(editor->DBEdit11->isEnabled());
    EXPECT_FALSE(editor->b_moeda->isEnabled());
    ui::DialogScript script;
    editor->PageControl2->SetActivePage(editor->tabNegociacao);
    // Entering the locked commission field is enough to bring the message, with nothing typed. The
    // script starts after the lock checks, so it lists this message alone.
    editor->DBEdit12->setFocus();
    EXPECT_EQ(script.Texts(), QStringList{"Não é possivel aterar a comissão de uma ordem de venda que ja gerou invoices!\n"
                                          "Altere a comissão dentro do detalhe invoice!"});
  });
  OpenOrders(1);
  // A new order has no invoice or container yet, so the same fields are open.
  New([&] {
    EXPECT_FALSE(editor->DBEdit12->isReadOnly());
    EXPECT_TRUE(editor->rgTipoComissao->isEnabled());
    EXPECT_TRUE(editor->DBEdit11->isEnabled());
  });
}

// Each header field takes only what it can hold, with no message: the
// shipment years are spin edits from 2003 to 2100 (empty allowed), a code
// takes digits only, a bank text the 500 characters of its column, and a
// memo moves on with Tab.
TEST_F(CabecalhoTest, EachFieldTakesOnlyWhatItCanHold) {
  OpenOrders(1);
  New([&] {
    ui::DialogScript script;
    ui::DBSpinEdit* ano = editor->edtShipAnoInicio;
    EXPECT_EQ(ano->maximum(), 2100);
    struct Ano {
      QString typed;
      Variant stored;
    };
    // The years go into one field in turn, and one that is not accepted leaves the last good
    // value. So the first "1990" leaves null and the second leaves 2026. 2002 and 2003 stand on
    // either side of the lower limit.
    const Ano anos[] = {{"1990", Variant()},           {"2026", Variant::Integer(2026)}, {"9999", Variant::Integer(2026)},
                        {"1990", Variant::Integer(2026)}, {"2002", Variant::Integer(2026)}, {"2003", Variant::Integer(2003)},
                        {"2100", Variant::Integer(2100)}, {"abc", Variant::Integer(2100)}};
    for (const Ano& each : anos) {
      SCOPED_TRACE(each.typed.toStdString());
      data::U_DUVKA::FocaControle(ano);
      ano->setFocus();
      ano->selectAll();
      TypeText(ano, each.typed);
      // The year is read after the field is left, as it is when a user moves on.
      editor->edtDescricao->setFocus();
      EXPECT_EQ(Order("SHIP_ANO_INICIO").Value().IsNull(), each.stored.IsNull());
      if (!each.stored.IsNull()) {
        EXPECT_EQ(Order("SHIP_ANO_INICIO").AsInteger(), each.stored.AsInteger());
      }
    }

    // The numeric codes (currency, importer, language, buyer) take no letter.
    for (QLineEdit* codigo : {static_cast<QLineEdit*>(editor->DBEdit11), static_cast<QLineEdit*>(editor->DBEdit4),
                              static_cast<QLineEdit*>(editor->edtIdioma), static_cast<QLineEdit*>(editor->dbeComprador)}) {
      // The letters are dropped as they are typed, so the field stays empty and leaving it finds
      // no code to refuse.
      TypeAndLeave(codigo, "abc");
      EXPECT_EQ(codigo->text(), QString()) << codigo->objectName().toStdString();
    }
    EXPECT_EQ(script.Texts(), QStringList());
    // The country's code is a text of its own: one that does not exist is looked up and refused.
    TypeAndLeave(editor->DBEdit6, "abc");
    EXPECT_EQ(script.Texts(), QStringList{kPaisNaoCadastrado});
    EXPECT_TRUE(Order("CODIGO_PAIS").IsNull());

    // Of the 600 letters typed the last 100 are dropped, without a message.
    TypeAndLeave(editor->DBMemo3, QString(600, 'B'));
    EXPECT_EQ(Text("BANCO_EXTERIOR"), std::string(500, 'B'));

    data::U_DUVKA::FocaControle(editor->DBMemo7);
    editor->DBMemo7->setFocus();
    TypeText(editor->DBMemo7, "SHIPPER LTDA");
    // In a plain memo Tab would put a tab character into the text; here the stored text ends at
    // "LTDA" and the focus has moved.
    PressKey(Qt::Key_Tab);
    EXPECT_NE(ui::test::Focused(), editor->DBMemo7);
    EXPECT_EQ(Text("SHIPPER_BL"), "SHIPPER LTDA");
    // The one message is still the country's: neither memo added another.
    EXPECT_EQ(script.Texts().size(), 1);
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
