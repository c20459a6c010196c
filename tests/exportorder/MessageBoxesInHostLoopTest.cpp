// Real message boxes on the export order list, in the order editor and in
// the invoice form (another user's save among them), answered as a person does while the host's event loop
// runs (quit on the last window closed on) and in a modal list: the window
// behind stays open with what was typed in it, a record form asks once per
// leaving, and the host's loop ends only when the steps are done.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "ExportOrderServer.h"
#include "HostLoopSteps.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "exportorder/list/U_OrdemVendaLocalizaInvoice.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/editor/U_OrdemVendaImpressao.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheProduto.h"
#include "forms/base/RegistroAlterado.h"
#include "platform/dataset/Field.h"
#include "support/ChosenFile.h"
#include "support/HostLoop.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using namespace duvka::test::steps;

constexpr const char* kExcluir = "Deseja excluir registro?";
constexpr const char* kAgenteInativo =
    "Atenção! Esse Comag encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

class MessageBoxesInHostLoopTest : public ExportOrderServer {
 protected:
  MessageBoxesInHostLoopTest() {
    list.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  }

  std::string Stored(const std::string& sql) { return session->QueryValue(sql).AsText(); }
  // Opens the invoice of the order shown in the editor in the invoice form.
  UserStep OpenInvoice(TF_OrdemVendaExportacaoDetalheInvoice*& invoice) {
    return Do("open the invoice", [&] {
      editor.PageControl1->SetActivePage(editor.TabInvoices);
      editor.cxGrid1->SetFocusedView(editor.DTVInvoice);
      invoice = static_cast<TF_OrdemVendaExportacaoDetalheInvoice*>(editor.F_OrdemVendaExportacaoDetalheInvoice);
      editor.b_modifica->Click();
    });
  }
  // Opens order 700 in the editor and its invoice in the invoice form, then
  // goes on with `then`.
  std::vector<UserStep> InTheInvoiceFormOf700(TF_OrdemVendaExportacaoDetalheInvoice*& invoice,
                                              std::vector<UserStep> then) {
    std::vector<UserStep> steps{
        Do("Altera", [this] { list.B_Altera->Click(); }),
        Active(&editor),
        OpenInvoice(invoice),
        WaitUntil("invoice form active", [&invoice] { return invoice && invoice->isActiveWindow(); }),
    };
    steps.insert(steps.end(), std::make_move_iterator(then.begin()), std::make_move_iterator(then.end()));
    return steps;
  }
  // After a refusal, a moment (a box that comes back by itself would show),
  // then back in `form`, the user leaves it by "Sair", Esc or the window's X.
  template <typename RecordForm>
  static std::vector<UserStep> ComeBackAndLeave(RecordForm*& form, std::string how) {
    return {
        Moment(),
        Do("come back to the form", [&form] { form->activateWindow(); }),
        WaitUntil("form active", [&form] { return form->isActiveWindow(); }),
        Do(how,
           [&form, how] {
             EXPECT_EQ(ShownMessageBox(), nullptr) << "a box came back by itself";
             EXPECT_TRUE(form->isVisible());
             if (how == "Sair")
               form->B_Sair->Click();
             else if (how == "X")
               form->close();
             else
               QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
           }),
    };
  }
  // In the editor on order 700, opens its first container in the container form.
  UserStep OpenContainer() {
    return Do("open the container", [this] { OpenFirstContainer(editor); });
  }
  std::string OrderColumn(const char* column) {
    return Stored(std::string("SELECT ") + column + " FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700");
  }
  std::int64_t CurrentOrder() { return list.MainTable.FieldByName("ID_ORDEM_VENDA").AsInteger(); }

  sql::Connection outro{server.Db()};  // another user, on the same database file
  TF_OrdemVendaExportacao list;
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
};

// "Pesquisa Avançada" with no column chosen: each action in "Conteúdo"
// brings the warning once, answered as a person does: a word typed key by
// key, a second word, a paste of 300 characters; "Localiza" brings it again.
TEST_F(MessageBoxesInHostLoopTest, PesquisaAvancadaWarnsOncePerWordTypedOrPaste) {
  constexpr const char* kInforme = "Informe a Origem, Campo, Operador e conteúdo a ser buscado!";
  // The search stores its screen as the user's preference when it closes: in a folder of the test's.
  const QTemporaryDir preferencias;
  qputenv("XDG_CONFIG_HOME", preferencias.path().toUtf8());
  const auto localiza = [] { return F_OrdemVendaLocalizaInvoice; };
  const auto nenhumaCaixa = [](const char* depois) {
    return Do(std::string("no box after ") + depois,
              [depois] { EXPECT_EQ(ShownMessageBox(), nullptr) << "a second box for " << depois; });
  };
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Pesquisa Avançada", [&] { list.B_LocalizaInvoice->Click(); }),
      WaitUntil("the search shown", [localiza] { return localiza() && localiza()->isActiveWindow(); }),
      Do("type a word", [localiza] { Retype(localiza()->edtConteudo, "FE-0014"); }),
      Answer(kInforme, "OK"),
      Moment(),
      nenhumaCaixa("the word"),
      Do("type a second word", [localiza] { ui::test::TypeText(localiza()->edtConteudo, " navio"); }),
      Answer(kInforme, "OK"),
      Moment(),
      nenhumaCaixa("the second word"),
      Do("paste 300 characters",
         [localiza] {
           QApplication::clipboard()->setText(QString(300, 'x'));
           localiza()->edtConteudo->selectAll();
           localiza()->edtConteudo->paste();
         }),
      Answer(kInforme, "OK"),
      Moment(),
      nenhumaCaixa("the paste"),
      Do("Localiza", [localiza] { localiza()->B_Localiza->Click(); }),
      Answer(kInforme, "OK"),
      BoxGone(),
      Do("Sair", [localiza] {
        EXPECT_EQ(localiza()->edtConteudo->text(), QString(300, 'x'));
        localiza()->B_Sair->Click();
      }),
  }));
  EXPECT_TRUE(list.isVisible());
}

TEST_F(MessageBoxesInHostLoopTest, RefusingToDeleteOnTheListKeepsTheListAndItsOrder) {
  for (const char* button : {"&Não", "Esc"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Do("Exclui", [&] { list.B_Exclui->Click(); }),
        Answer(kExcluir, button),
        BoxGone(),
    }));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(CurrentOrder(), 700);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700"), "1");
  }
}

// On company 2's list, order 3202 has items and payment orders: "Sim" is
// refused, and the list stays on 3202 as after "Não", so a second "Exclui"
// is about 3202 again; order 3121, with only its production company, goes
// with that company's row.
TEST_F(MessageBoxesInHostLoopTest, ARefusedOrCancelledDeleteKeepsTheListOnTheChosenOrder) {
  ui::DBLookupComboBox& company = *list.DBLookupComboBox1;
  company.setFocus();
  QTest::keyClick(&company, Qt::Key_Home);
  while (company.currentData().toString() != "2" && company.currentIndex() + 1 < company.count())
    QTest::keyClick(&company, Qt::Key_Down);
  ASSERT_EQ(company.currentData().toString(), "2");
  const auto choose = [&](int order) {
    return Do("choose " + std::to_string(order), [&, order] {
      ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(order)}));
    });
  };
  const std::string stored = "SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = ";
  QString recusa;
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      choose(3202),
      Do("Exclui", [&] { list.B_Exclui->Click(); }),
      Answer(kExcluir, "&Sim"),
      UserStep{"close the refusal",
               [] { return ShownMessageBox() && !ShownMessageBox()->text().contains(kExcluir); },
               [&] {
                 recusa = ShownMessageBox()->text();
                 ShownMessageBox()->close();
               }},
      BoxGone(),
      Do("Exclui again", [&] {
        EXPECT_EQ(CurrentOrder(), 3202) << "after the refusal";
        list.B_Exclui->Click();
      }),
      Answer(kExcluir, "&Não"),
      BoxGone(),
      Do("check", [&] { EXPECT_EQ(CurrentOrder(), 3202) << "after Não"; }),
      choose(3121),
      Do("Exclui 3121", [&] { list.B_Exclui->Click(); }),
      Answer(kExcluir, "&Sim"),
      BoxGone(),
  }));
  EXPECT_TRUE(recusa.contains("possui movimentação") || recusa.contains("ORA-02292")) << recusa.toStdString();
  EXPECT_EQ(Stored(stored + "3202"), "1");
  EXPECT_EQ(Stored(stored + "3121"), "0");
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE ID_ORDEM_VENDA = 3121"), "0");
}

// The list shown modally, by a host without a loop of its own.
TEST_F(MessageBoxesInHostLoopTest, RefusingToDeleteOnAModalListKeepsItOpen) {
  list.hide();
  for (const char* button : {"&Não", "Esc"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(duvka::test::RunInside(
        {
            Active(&list),
            Do("Exclui", [&] { list.B_Exclui->Click(); }),
            Answer(kExcluir, button),
            BoxGone(),
            Do("check and leave", [&] {
              EXPECT_TRUE(list.isVisible());
              EXPECT_EQ(CurrentOrder(), 700);
              list.B_Sair->Click();
            }),
        },
        [&] { list.ShowModal(); }));
  }
}

// The invoice form asks once at each leaving ("Cancela" or Escape keep it
// with its typing, "Não" drops it, "Sim" saves it) and the editor stays; in
// the editor a refused delete of the invoice keeps it with what was typed,
// and it asks once at its own leaving; the list stays throughout.
TEST_F(MessageBoxesInHostLoopTest, AnswersInTheInvoiceFormAndTheEditorKeepTheWindowsBehind) {
  struct Case {
    const char* manter;  // keeps the invoice form open
    const char* sair;    // leaves it
    const char* excluir;
    const char* reserva;  // none: as it was
  };
  const std::string reserva = "SELECT NUMERO_RESERVA FROM DUVKA_VEN.INVOICE I WHERE I.ID_ORDEM_VENDA = 700";
  const std::string antes = Stored(reserva);
  for (const Case& c : {Case{"Cancela", "&Não", "&Não", nullptr}, Case{"Esc", "&Sim", "Esc", "RES-2026-77"}}) {
    SCOPED_TRACE(c.sair);
    TF_OrdemVendaExportacaoDetalheInvoice* invoice = nullptr;
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Do("Altera", [&] { list.B_Altera->Click(); }),
        Active(&editor),
        OpenInvoice(invoice),
        WaitUntil("invoice form active", [&] { return invoice && invoice->isActiveWindow(); }),
        Do("type and close", [&] {
          Retype(invoice->DBEdit1, "RES-2026-77");
          invoice->close();
        }),
        Answer(kGravar, c.manter),
        BoxGone(),
        Do("check and close again", [&] {
          EXPECT_TRUE(invoice->isVisible());
          EXPECT_EQ(invoice->DBEdit1->text(), "RES-2026-77");
          EXPECT_TRUE(editor.isVisible());
          invoice->close();
        }),
        Answer(kGravar, c.sair),
        WaitUntil("invoice form closed", [&] { return !invoice->isVisible(); }),
        Do("type and delete the invoice", [&] {
          EXPECT_EQ(ShownMessageBox(), nullptr) << "asked again";
          EXPECT_TRUE(editor.isVisible());
          Retype(editor.edtDescricao, "ALTERADO NO EDITOR");
          editor.cxGrid1->SetFocusedView(editor.DTVInvoice);
          editor.b_exclui->Click();
        }),
        Answer(kExcluir, c.excluir),
        BoxGone(),
        Do("check and leave the editor", [&] {
          EXPECT_TRUE(editor.isVisible());
          EXPECT_EQ(editor.edtDescricao->text(), "ALTERADO NO EDITOR");
          EXPECT_EQ(editor.Q_Invoice.RecordCount(), 1);
          editor.B_Sair->Click();
        }),
        Answer(kGravar, "Cancela"),
        BoxGone(),
        Do("check and leave again", [&] {
          EXPECT_TRUE(editor.isVisible());
          EXPECT_EQ(editor.edtDescricao->text(), "ALTERADO NO EDITOR");
          editor.B_Sair->Click();
        }),
        Answer(kGravar, "&Não"),
        Closed(&editor, "editor"),
    }));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(Stored(reserva), c.reserva ? c.reserva : antes);
    EXPECT_EQ(Stored("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700"),
              "CORTES BOVINOS CONGELADOS - PAIS EXEMPLO");
  }
}

// Two users on one order: "Altera" shows what another user saved since the
// list was read, and a save over another user's later change writes nothing,
// says so and keeps the typing, in the order editor and in the invoice form.
TEST_F(MessageBoxesInHostLoopTest, AlteraShowsTheOtherUsersSaveAndAGravaOverALaterOneIsRefused) {
  ASSERT_EQ(CurrentOrder(), 700);
  outro.Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'MUDADA POR OUTRO' WHERE ID_ORDEM_VENDA = 700");
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Altera", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      Do("another field, Grava", [&] {
        EXPECT_EQ(editor.edtDescricao->text(), "MUDADA POR OUTRO") << "the list's copy is read again";
        Retype(editor.edtReferenciaCliente, "REF-B");
        editor.B_Grava->Click();
      }),
      Closed(&editor, "editor"),
  }));
  EXPECT_EQ(OrderColumn("DESCRICAO"), "MUDADA POR OUTRO");
  EXPECT_EQ(OrderColumn("NUMERO_REFERENCIA_CLIENTE"), "REF-B");

  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Altera", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      Do("the other user saves, then Grava", [&] {
        outro.Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'DE NOVO POR OUTRO' WHERE ID_ORDEM_VENDA = 700");
        Retype(editor.edtReferenciaCliente, "REF-C");
        editor.B_Grava->Click();
      }),
      Answer(forms::kRegistroAlterado.portuguese, "OK"),
      BoxGone(),
      Do("the typing stays; leave without saving", [&] {
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.edtReferenciaCliente->text(), "REF-C");
        EXPECT_EQ(editor.edtDescricao->text(), "MUDADA POR OUTRO");
        editor.B_Sair->Click();
      }),
      Answer(forms::kDescartaRegistroAlterado.portuguese, "&Não"),
      Closed(&editor, "editor"),
      Do("Altera again", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      Do("the other user's values", [&] {
        EXPECT_EQ(editor.edtDescricao->text(), "DE NOVO POR OUTRO");
        EXPECT_EQ(editor.edtReferenciaCliente->text(), "REF-B");
        editor.B_Sair->Click();
      }),
      Closed(&editor, "editor"),
  }));
  EXPECT_EQ(OrderColumn("DESCRICAO"), "DE NOVO POR OUTRO");
  EXPECT_EQ(OrderColumn("NUMERO_REFERENCIA_CLIENTE"), "REF-B");
}

// Another user deleted the order chosen on the list: "Exclui" and "Altera"
// say so and the order leaves the list (its row in the grid included), so a
// next "Altera" opens the order the list then stands on, never the one gone
// with its old values.
TEST_F(MessageBoxesInHostLoopTest, AnOrderAnotherUserDeletedLeavesTheListOnExcluiOrAltera) {
  struct Case {
    const char* action;
    std::vector<duvka::test::UserStep> answers;
  };
  const std::vector<Case> cases = {
      {"Exclui", {Answer(kExcluir, "&Sim"), Answer(forms::kRegistroExcluido.portuguese, "OK"), BoxGone()}},
      {"Altera", {Answer(forms::kRegistroExcluido.portuguese, "OK"), BoxGone()}},
  };
  std::int64_t order = 9000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    ++order;
    outro.Execute(
        "INSERT INTO DUVKA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, DESCRICAO, CODIGO_CLIENTE, "
        "TIPO_CONSIGNATARIO, PAIS_DESTINO, PORTO_DESTINO, ID_INCOTERMS, ID_FORMA_PAGAMENTO_EXPORTACAO, CODIGO_MOEDA, "
        "PERCENTUAL_COMISSAO, TIPO_COMISSAO, VALOR_ADIANTAMENTO, DATA_CRIACAO, USUARIO_CRIACAO, PRE_PAGAMENTO, "
        "CATEGORIA, TIPO, EXIGENCIA, MARCA) "
        "SELECT :ID, CODIGO_EMPRESA, 'DO OUTRO', CODIGO_CLIENTE, TIPO_CONSIGNATARIO, PAIS_DESTINO, PORTO_DESTINO, "
        "ID_INCOTERMS, ID_FORMA_PAGAMENTO_EXPORTACAO, CODIGO_MOEDA, PERCENTUAL_COMISSAO, TIPO_COMISSAO, "
        "VALOR_ADIANTAMENTO, DATA_CRIACAO, USUARIO_CRIACAO, PRE_PAGAMENTO, CATEGORIA, TIPO, EXIGENCIA, MARCA "
        "FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700",
        {{"ID", sql::Value::Integer(order)}});
    list.B_LocalizaClick();
    ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(order)}));
    const int rows = list.grdOV->Model()->rowCount();
    outro.Execute("DELETE DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :ID", {{"ID", sql::Value::Integer(order)}});
    std::vector<duvka::test::UserStep> steps{
        Do(c.action, [&] { (std::string(c.action) == "Exclui" ? list.B_Exclui : list.B_Altera)->Click(); })};
    steps.insert(steps.end(), c.answers.begin(), c.answers.end());
    steps.push_back(Do("the list without it", [&] {
      EXPECT_FALSE(editor.isVisible());
      EXPECT_NE(CurrentOrder(), order);
      EXPECT_EQ(list.grdOV->Model()->rowCount(), rows - 1);
      list.B_Altera->Click();
    }));
    steps.push_back(Active(&editor));
    steps.push_back(Do("the order the list stands on", [&] {
      EXPECT_EQ(editor.edtDescricao->text().toStdString(),
                Stored("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " +
                       std::to_string(CurrentOrder())));
      editor.B_Sair->Click();
    }));
    steps.push_back(Closed(&editor, "editor"));
    ASSERT_TRUE(duvka::test::RunInHostLoop(std::move(steps)));
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(order)}));
  }
}

TEST_F(MessageBoxesInHostLoopTest, TheInvoiceFormRefusesASaveOverAnotherUsersChange) {
  const std::string invoice = "FROM DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = 700";
  const std::string reserva = Stored("SELECT NUMERO_RESERVA " + invoice);
  TF_OrdemVendaExportacaoDetalheInvoice* form = nullptr;
  ASSERT_TRUE(duvka::test::RunInHostLoop(InTheInvoiceFormOf700(form, {
      Do("the other user changes the ship, then Grava", [&] {
        outro.Execute("UPDATE DUVKA_VEN.INVOICE SET NOME_NAVIO = 'NAVIO DO OUTRO' WHERE ID_ORDEM_VENDA = 700");
        Retype(form->DBEdit1, "RES-2026-77");
        form->B_Grava->Click();
      }),
      Answer(forms::kRegistroAlterado.portuguese, "OK"),
      BoxGone(),
      Do("the typing stays; leave both without saving", [&] {
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->DBEdit1->text(), "RES-2026-77");
        form->close();
      }),
      Answer(forms::kDescartaRegistroAlterado.portuguese, "&Não"),
      WaitUntil("invoice form closed", [&] { return !form->isVisible(); }),
      Do("leave the editor, which holds nothing to save", [&] { editor.B_Sair->Click(); }),
      Closed(&editor, "editor"),
  })));
  EXPECT_EQ(Stored("SELECT NOME_NAVIO " + invoice), "NAVIO DO OUTRO");
  EXPECT_EQ(Stored("SELECT NUMERO_RESERVA " + invoice), reserva);
}

// One user alone, the list showing the open orders: "Encerrar Expedição"
// stamps the order and saves it in one transaction, which takes it out of
// the open orders; neither that nor the undo is another user's change: no
// box, and the caption follows.
TEST_F(MessageBoxesInHostLoopTest, ClosingTheExpeditionAloneIsNoOtherUsersChange) {
  ASSERT_TRUE(list.RdBtnAbertas->isChecked());
  const auto pressAndCheck = [&](const char* caption, const char* situacao) {
    return Do(std::string("press, then ") + caption, [this, caption, situacao] {
      editor.SpeedButton15->Click();
      if (QMessageBox* box = ShownMessageBox()) {
        ADD_FAILURE() << box->text().toStdString();
        box->reject();
      }
      EXPECT_EQ(editor.SpeedButton15->text(), caption);
      EXPECT_EQ(OrderColumn("SITUACAO_CONCLUSAO_EXPEDICAO"), situacao);
    });
  };
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Altera", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      pressAndCheck("&Desfazer Encerramento Expedição", "1"),
      Do("the stamp is stored", [&] { EXPECT_NE(OrderColumn("DATA_CONCLUSAO_EXPEDICAO"), ""); }),
      pressAndCheck("&Encerrar Expedição", "0"),
      Do("a description, Grava", [&] {
        Retype(editor.edtDescricao, "ENCERRADA E REABERTA");
        editor.B_Grava->Click();
      }),
      Closed(&editor, "editor"),
  }));
  EXPECT_EQ(OrderColumn("DESCRICAO"), "ENCERRADA E REABERTA");
  EXPECT_EQ(OrderColumn("DATA_CONCLUSAO_EXPEDICAO"), "");
}

// A header this user saved ("Altera Item" saves it before the invoice form
// opens) is compared again on its next save: another user's description
// saved in between is not put back.
TEST_F(MessageBoxesInHostLoopTest, AHeaderSavedOnceIsComparedAgainOnTheNextSave) {
  TF_OrdemVendaExportacaoDetalheInvoice* form = nullptr;
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Altera", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      Do("type a reference", [&] { Retype(editor.edtReferenciaCliente, "REF-1"); }),
      OpenInvoice(form),
      WaitUntil("invoice form active", [&] { return form && form->isActiveWindow(); }),
      Do("leave the invoice form", [&] { form->close(); }),
      Answer(kGravar, "&Não"),
      WaitUntil("invoice form closed", [&] { return !form->isVisible(); }),
      Do("the other user saves a description, then this user types and saves", [&] {
        EXPECT_EQ(OrderColumn("NUMERO_REFERENCIA_CLIENTE"), "REF-1") << "saved with Altera Item";
        outro.Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'DO OUTRO' WHERE ID_ORDEM_VENDA = 700");
        Retype(editor.edtReferenciaCliente, "REF-2");
        editor.B_Grava->Click();
      }),
      Answer(forms::kRegistroAlterado.portuguese, "OK"),
      BoxGone(),
      Do("leave without saving", [&] {
        EXPECT_EQ(editor.edtReferenciaCliente->text(), "REF-2");
        editor.B_Sair->Click();
      }),
      Answer(forms::kDescartaRegistroAlterado.portuguese, "&Não"),
      Closed(&editor, "editor"),
  }));
  EXPECT_EQ(OrderColumn("DESCRICAO"), "DO OUTRO");
  EXPECT_EQ(OrderColumn("NUMERO_REFERENCIA_CLIENTE"), "REF-1");
}

// A refused value whose mend is another field: one box per action, and the
// focus sent to the country that mends it, where the user may go on; never
// a box that comes back by itself. Tab, and a click on another field.
TEST_F(MessageBoxesInHostLoopTest, ARefusalForAMissingCountrySendsTheUserToTheCountryOnce) {
  struct Case {
    const char* control;
    const char* typed;
    const char* message;
    bool tab;  // else a click on the description
  };
  const Case cases[] = {
      {"dbedtDestinoAbate", "1", "Informe o País", true},
      {"dbedtDestinoAbate", "1", "Informe o País", false},
      {"edtPortoDestino", "", "Informe o País de Origem!", true},
      {"edtPortoDestino", "9", "Informe o País de Origem!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + (c.tab ? " Tab" : " click"));
    auto* control = editor.findChild<QLineEdit*>(c.control);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Do("Novo", [&] { list.B_Novo->Click(); }),
        Active(&editor),
        Do("type and leave",
           [&] {
             ShowPagesOf(control);
             Retype(control, c.typed);
             if (c.tab)
               QTest::keyClick(control, Qt::Key_Tab);
             else
               QTest::mouseClick(editor.edtDescricao, Qt::LeftButton);
           }),
        Answer(c.message, "OK"),
        BoxGone(),
        Moment(),
        Do("the country has the focus; leave",
           [&] {
             EXPECT_EQ(ShownMessageBox(), nullptr) << "the refusal came back";
             EXPECT_EQ(editor.focusWidget(), editor.DBEdit6);
             editor.B_Sair->Click();
           }),
        Answer(kGravar, "&Não"),
        Closed(&editor, "editor"),
    }));
  }
}

// A refused agent, then the ways out a person takes, "Sair" and Esc in any
// order: the first shows the refusal once more (an inactive agent is refused
// when its field is left, an agent that names nobody only when the invoice
// is stored), the next leaves with the one question of a close; never the
// refusal again and again.
TEST_F(MessageBoxesInHostLoopTest, AfterARefusedAgentSairOrEscLeavesTheInvoiceFormWithOneQuestion) {
  struct Case {
    const char* agent;
    bool refusedOnTab;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"8961", true, "Sair", "Sair"}, {"8961", true, "Esc", "Esc"}, {"8961", true, "Sair", "Esc"},
      {"8961", true, "Esc", "Sair"},  {"52", false, "Esc", "Esc"},  {"52", false, "Sair", "Esc"},
  };
  const std::string agente = "SELECT NVL(CODIGO_AGENTE, 0) FROM DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = 700";
  const std::string antes = Stored(agente);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.agent) + " " + c.first + " " + c.second);
    TF_OrdemVendaExportacaoDetalheInvoice* form = nullptr;
    std::vector<UserStep> steps = InTheInvoiceFormOf700(form, {
        Do("the agent, Tab", [&] {
          ShowPagesOf(form->DBEdit14);
          Retype(form->DBEdit14, c.agent);
          QTest::keyClick(form->DBEdit14, Qt::Key_Tab);
        }),
    });
    if (c.refusedOnTab) {
      steps.push_back(Answer(kAgenteInativo, "OK"));
      steps.push_back(BoxGone());
      steps.push_back(Moment());
      steps.push_back(Do("back in the agent", [&] { EXPECT_EQ(form->focusWidget(), form->DBEdit14); }));
    }
    for (UserStep& step : ComeBackAndLeave(form, c.first)) steps.push_back(std::move(step));
    steps.push_back(Answer(kAgenteInativo, "OK"));
    steps.push_back(BoxGone());
    for (UserStep& step : ComeBackAndLeave(form, c.second)) steps.push_back(std::move(step));
    steps.push_back(Answer(kGravar, "&Não"));
    steps.push_back(WaitUntil("invoice form closed", [&] { return !form->isVisible(); }));
    steps.push_back(Do("leave the editor", [&] { editor.B_Sair->Click(); }));
    steps.push_back(Closed(&editor, "editor"));
    ASSERT_TRUE(duvka::test::RunInHostLoop(std::move(steps)));
    EXPECT_EQ(Stored(agente), antes);
  }
}

// "Sair" saves without asking; over another user's change it writes
// nothing and says so once, and the next "Sair" asks only whether to close
// without saving. Two connections on one database file.
TEST_F(MessageBoxesInHostLoopTest, AfterAnotherUsersChangeTheInvoiceFormsSairLeavesWritingNothing) {
  const std::string invoice = "FROM DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = 700";
  const std::string reserva = Stored("SELECT NUMERO_RESERVA " + invoice);
  TF_OrdemVendaExportacaoDetalheInvoice* form = nullptr;
  ASSERT_TRUE(duvka::test::RunInHostLoop(InTheInvoiceFormOf700(form, {
      Do("the other user changes the ship, then Sair",
         [&] {
           outro.Execute(
               "UPDATE DUVKA_VEN.INVOICE SET NOME_NAVIO = 'NAVIO DO OUTRO' WHERE ID_ORDEM_VENDA = 700");
           Retype(form->DBEdit1, "RES-2026-77");
           form->B_Sair->Click();
         }),
      Answer(forms::kRegistroAlterado.portuguese, "OK"),
      BoxGone(),
      Moment(),
      Do("Sair again",
         [&] {
           EXPECT_EQ(ShownMessageBox(), nullptr);
           EXPECT_TRUE(form->isVisible());
           EXPECT_EQ(form->DBEdit1->text(), "RES-2026-77") << "the typing stays";
           form->B_Sair->Click();
         }),
      Answer(forms::kDescartaRegistroAlterado.portuguese, "&Não"),
      WaitUntil("invoice form closed", [&] { return !form->isVisible(); }),
      Do("leave the editor", [&] { editor.B_Sair->Click(); }),
      Closed(&editor, "editor"),
  })));
  EXPECT_EQ(Stored("SELECT NOME_NAVIO " + invoice), "NAVIO DO OUTRO");
  EXPECT_EQ(Stored("SELECT NUMERO_RESERVA " + invoice), reserva);
}

// The container form checks the exchange before it leaves: a negotiated
// exchange without a rate is refused once, and the next "Sair" or Esc leaves
// (nothing was typed: no question), never the refusal again and again.
TEST_F(MessageBoxesInHostLoopTest, AfterARefusedExchangeSairOrEscLeavesTheContainerForm) {
  constexpr const char* kCambio =
      "Atenção!  Para câmbio negociado é obrigatório informar a data e o valor do câmbio! Por favor, verifique!";
  outro.Execute("UPDATE DUVKA_VEN.CONTAINER SET CAMBIO = 'N', DATA_TAXA_CAMBIO = NULL WHERE ID_INVOICE = 710");
  forms::TF_DetailGrid5* form = editor.F_OrdemVendaExportacaoDetalheContainer;
  for (const char* second : {"Sair", "Esc"}) {
    SCOPED_TRACE(second);
    std::vector<UserStep> steps({
        Do("Altera", [&] { list.B_Altera->Click(); }),
        Active(&editor),
        OpenContainer(),
        Active(form),
        Do("Esc",
           [&] {
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
           }),
        Answer(kCambio, "OK"),
        BoxGone(),
    });
    for (UserStep& step : ComeBackAndLeave(form, second)) steps.push_back(std::move(step));
    steps.push_back(Closed(form, "container form"));
    steps.push_back(Do("leave the editor", [&] { editor.B_Sair->Click(); }));
    steps.push_back(Answer(kGravar, "&Não"));
    steps.push_back(Closed(&editor, "editor"));
    ASSERT_TRUE(duvka::test::RunInHostLoop(std::move(steps)));
  }
}

// An indirect-export container given a supplier and no entry note: "Sim" to
// the close question is refused before anything is written, and the next
// way out, whichever ("Sair", Esc, the window's X), asks the question once
// more, "Não" leaving with nothing written; never the refusal again and again.
TEST_F(MessageBoxesInHostLoopTest, AfterARefusedIndirectExportTheNextWayOutAsksAgainAndNaoLeaves) {
  constexpr const char* kSemNota =
      "Este Container está marcado como Exportação Indireta e não foi informado nenhuma Nota de Entrada!";
  const std::string stored =
      "SELECT NVL(EXPORTACAO_INDIRETA, '0') || '/' || NVL(CODIGO_FORNECEDOR_IND, 0) || '/' || "
      "(SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_EXPORT_INDIRETA E WHERE E.ID_CONTAINER = C.ID_CONTAINER) "
      "FROM DUVKA_VEN.CONTAINER C WHERE ID_CONTAINER = 720";
  const std::string before = Stored(stored);
  auto* form = static_cast<TF_OrdemVendaExportacaoDetalheContainer*>(editor.F_OrdemVendaExportacaoDetalheContainer);
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"Sair", "Sair"}, Case{"Esc", "Esc"}, Case{"X", "X"}, Case{"Sair", "X"}, Case{"X", "Esc"}}) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    forms::TF_DetailGrid5* shown = form;
    std::vector<UserStep> steps({
        Do("Altera", [&] { list.B_Altera->Click(); }),
        Active(&editor),
        OpenContainer(),
        Active(form),
        Do("tick the indirect export, a supplier", [&] {
          ASSERT_EQ(editor.Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 720);
          ShowPagesOf(form->DBCB_ExportacaoIndireta);
          form->DBCB_ExportacaoIndireta->click();
          Retype(form->DBEditFornecedor, "70");
          QTest::keyClick(form->DBEditFornecedor, Qt::Key_Tab);
        }),
    });
    for (UserStep& step : ComeBackAndLeave(shown, c.first)) steps.push_back(std::move(step));
    steps.push_back(Answer(kGravar, "&Sim"));
    steps.push_back(Answer(kSemNota, "OK"));
    steps.push_back(BoxGone());
    for (UserStep& step : ComeBackAndLeave(shown, c.second)) steps.push_back(std::move(step));
    steps.push_back(Answer(kGravar, "&Não"));
    steps.push_back(Closed(form, "container form"));
    steps.push_back(Do("leave the editor", [&] {
      EXPECT_EQ(ShownMessageBox(), nullptr) << "asked again";
      editor.B_Sair->Click();
    }));
    steps.push_back(Answer(kGravar, "&Não"));
    steps.push_back(Closed(&editor, "editor"));
    ASSERT_TRUE(duvka::test::RunInHostLoop(std::move(steps)));
    EXPECT_EQ(Stored(stored), before) << "nothing written";
  }
}

// "Inclui Item" on a new order without a country: the header rule's warning
// is answered with OK or Escape and the editor stays with what was typed.
TEST_F(MessageBoxesInHostLoopTest, AHeaderRuleOfANewOrderKeepsTheEditorAndItsTyping) {
  for (const char* button : {"OK", "Esc"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Do("Novo", [&] { list.B_Novo->Click(); }),
        Active(&editor),
        Do("type and add an invoice", [&] {
          ui::test::TypeText(editor.edtDescricao, "PEDIDO NOVO");
          editor.PageControl1->SetActivePage(editor.TabInvoices);
          editor.cxGrid1->SetFocusedView(editor.DTVInvoice);
          editor.b_adiciona->Click();
        }),
        Answer("É necessário informar o País.", button),
        BoxGone(),
        Do("check and leave", [&] {
          EXPECT_TRUE(editor.isVisible());
          EXPECT_EQ(editor.edtDescricao->text(), "PEDIDO NOVO");
          editor.B_Sair->Click();
        }),
        Answer(kGravar, "&Não"),
        Closed(&editor, "editor"),
    }));
    EXPECT_TRUE(list.isVisible());
  }
}

// "Carregar" in "Detalhes do Produto" while another user loaded a file of
// their own into the same item, nothing typed in it: the load is refused as
// "Grava" is, before anything of it is written, so the other user's file
// keeps its content under its name; the form is left as after a refused
// "Grava" (with nothing typed, "Sair" may leave without a question).
TEST_F(MessageBoxesInHostLoopTest, ALabelFileLoadedOverAnotherUsersChangeWritesNothing) {
  const duvka::test::ChosenFile escolhido("minha.bmp", "meu arquivo");
  TF_OrdemVendaExportacaoDetalheProduto& item = *editor.F_OrdemVendaExportacaoDetalheProduto;
  const std::string stored = " FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA_ITEM = 701";
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Altera", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      Do("Altera Item on item 701", [&] {
        editor.PageControl1->SetActivePage(editor.TabProdutos);
        ASSERT_TRUE(editor.Q_Produto.Locate("ID_ORDEM_VENDA_ITEM", {dataset::Variant::Integer(701)}));
        editor.SpeedButton8->Click();
      }),
      Active(&item),
      Do("another user loads a file into the item, then Carregar", [&] {
        outro.Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET NOME_ARQUIVO_ETIQUETA = 'outro.bmp', "
                      "ARQUIVO_ETIQUETA = 'arquivo do outro' WHERE ID_ORDEM_VENDA_ITEM = 701");
        item.SpeedButton2->Click();
      }),
      Answer(forms::kRegistroAlterado.portuguese, "OK"),
      BoxGone(),
      Do("refused as \"Grava\" is; leave the item form", [&] {
        EXPECT_TRUE(item.isVisible());
        EXPECT_EQ(item.AlteradoPorOutro(), dataset::AnotherUsersChange::Changed);
        item.B_Sair->Click();
      }),
      UserStep{"the item form closed, or its one question answered",
               [&] { return !item.isVisible() || ShownMessageBox(); },
               [&] {
                 if (QMessageBox* box = ShownMessageBox()) {
                   EXPECT_EQ(box->text(), forms::kDescartaRegistroAlterado.portuguese);
                   for (QAbstractButton* button : box->buttons())
                     if (button->text() == "&Não") button->click();
                 }
               }},
      Closed(&item, "item form"),
      Do("leave the editor", [&] { editor.B_Sair->Click(); }),
      Closed(&editor, "editor"),
  }));
  EXPECT_EQ(Stored("SELECT NOME_ARQUIVO_ETIQUETA" + stored), "outro.bmp");
  EXPECT_EQ(Stored("SELECT ARQUIVO_ETIQUETA" + stored), "arquivo do outro");
}

// "Imprimir" writes the order first: over another user's change that write
// is refused as "Grava" is, nothing is written, no print dialog opens, and
// leaving the editor asks the one question.
TEST_F(MessageBoxesInHostLoopTest, ImprimirOverAnotherUsersChangeWritesNothingAndPrintsNothing) {
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Altera", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      Do("the other user saves, then Imprimir", [&] {
        outro.Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'MUDADA POR OUTRO' WHERE ID_ORDEM_VENDA = 700");
        Retype(editor.edtReferenciaCliente, "REF-IMPRESSAO");
        editor.B_Imprimir->Click();
      }),
      Answer(forms::kRegistroAlterado.portuguese, "OK"),
      BoxGone(),
      Do("no print dialog; the typing stays; leave", [&] {
        EXPECT_EQ(F_OrdemVendaImpressao, nullptr);
        EXPECT_EQ(editor.edtReferenciaCliente->text(), "REF-IMPRESSAO");
        editor.B_Sair->Click();
      }),
      Answer(forms::kDescartaRegistroAlterado.portuguese, "&Não"),
      Closed(&editor, "editor"),
  }));
  EXPECT_EQ(OrderColumn("DESCRICAO"), "MUDADA POR OUTRO");
  EXPECT_NE(OrderColumn("NUMERO_REFERENCIA_CLIENTE"), "REF-IMPRESSAO");
}

}  // namespace
}  // namespace duvka::exportorder::test
