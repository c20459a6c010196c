// The exchange-contract movement list and its editor driven offscreen, shown
// as a user opens them and driven hidden as the invoice editor does: the
// period and company choose the movements; the save and delete rules; the
// editor's controls on opening; value proposal, quote and undo of a
// liquidation. Demo movements: 954 to 958 (exchange-contracts.sql).

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <set>

#include "ExportOrderServer.h"
#include "exportorder/contracts/U_MovimentoContratoCambio.h"
#include "exportorder/contracts/U_MovimentoContratoCambioDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using Detalhe = TF_MovimentoContratoCambioDetalhe;

// The text must match the format in full, day first with two digits each: "02/03/2026" is 2 March.
// Text in another form gives an invalid date instead of an error.
QDate Dia(const char* texto) { return QDate::fromString(texto, "dd/MM/yyyy"); }

// Tests bring the list up either with Show and Period or with Drive, put the cursor on a record
// with GoTo, and do the editor's part inside InEditor. What the forms hold is read from the list's
// MainTable; what the database holds is read with Stored.
class MovimentoContratoCambioTest : public ExportOrderServer {
 protected:
  void Show(TF_MovimentoContratoCambio& list) {
    list.show();
    // A fatal assertion in a helper returns from the helper alone: the test is marked failed, but
    // its next statement still runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  }
  // The list as the invoice editor drives it, never shown: the invoice's
  // movements (and one of them when `movimento` is given) of every company.
  void Drive(TF_MovimentoContratoCambio& list, int invoice, bool adiantamento, bool permitirLiquidar,
             int movimento = 0, int empresa = 1) {
    // The caller's flags are set before the query is opened again and before any editor is opened,
    // since the editor's fields, rights to write and undo button depend on them.
    list.CadastroInvoice = true;
    list.vId_Invoice = invoice;
    list.vAdiantamentoInvoice = adiantamento ? 1 : 0;
    list.vPermitirLiquidar = permitirLiquidar;
    // The query is closed while its text and parameters change. Each Add appends to the text
    // already there, so Drive is meant to run once on a given list; a second call would append a
    // second WHERE.
    list.MainTable.Close();
    list.MainTable.SQL.Add("WHERE ID_INVOICE = " + std::to_string(invoice));
    if (movimento) list.MainTable.SQL.Add("AND ID_MOVIMENTO_CONTRATO_CAMBIO = " + std::to_string(movimento));
    list.Q_Empresa.Close();
    list.Q_Empresa.Open();
    list.DBLookupComboBox1->SetKeyValue(QString::number(empresa));
    list.cxDateEdit1->setDate(Dia("01/01/2026"));
    list.cxDateEdit2->setDate(Dia("31/12/2026"));
    // Parameter 0 takes movements of whatever company, so one named movement is found even when
    // the combo box shows another. With `movimento` 957 and `empresa` 1, the box says company 1
    // and the query still returns company 2's movement.
    list.MainTable.ParamByName("CODIGO_EMPRESA").SetAsInteger(movimento ? 0 : empresa);
    list.MainTable.ParamByName("DATA_INICIAL").SetAsDate(dataset::EncodeDate(2026, 1, 1));
    list.MainTable.ParamByName("DATA_FINAL").SetAsDate(dataset::EncodeDate(2026, 12, 31));
    list.MainTable.Open();
    // Puts the invoice's fields where the invoice editor wants them; the test of a movement driven
    // from an invoice checks the positions that result.
    list.InverterCamposInvoiceContratoCambio();
  }
  // Shows the list on the head office's movements of 1 to 5 March 2026.
  void ShowMarch(TF_MovimentoContratoCambio& list) {
    // The list is shown before the search, so the period set here replaces the one it opens with.
    // The result is movements 731, 954, 955 and 956.
    Show(list);
    Period(list, 1, "01/03/2026", "05/03/2026");
  }
  // Lists company `empresa`'s movements of the period with the Localiza button.
  static void Period(TF_MovimentoContratoCambio& list, int empresa, const char* de, const char* ate) {
    list.DBLookupComboBox1->SetKeyValue(QString::number(empresa));
    list.cxDateEdit1->setDate(Dia(de));
    list.cxDateEdit2->setDate(Dia(ate));
    // The search runs on this click, with the company and dates just set; setting them is not
    // relied on to list anything.
    list.B_Localiza->Click();
  }
  // Walks the whole table and leaves the cursor at its end, so a caller that needs a certain
  // record must call GoTo afterwards. Being a set, the result compares without regard to order.
  static std::set<std::int64_t> Listed(TF_MovimentoContratoCambio& list) {
    std::set<std::int64_t> movimentos;
    for (list.MainTable.First(); !list.MainTable.Eof(); list.MainTable.Next())
      movimentos.insert(list.MainTable.FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO").AsInteger());
    return movimentos;
  }
  static void GoTo(TF_MovimentoContratoCambio& list, int movimento) {
    // Searching by key keeps the tests independent of the order in which the list sorts its
    // movements.
    ASSERT_TRUE(list.MainTable.Locate("ID_MOVIMENTO_CONTRATO_CAMBIO", {dataset::Variant::Integer(movimento)}));
  }
  // `steps` run in the editor once `open` shows it; then the editor is left without saving.
  static void InEditor(TF_MovimentoContratoCambio& list, const std::function<void()>& open,
                       const std::function<void(Detalhe&)>& steps) {
    Detalhe& editor = *list.F_MovimentoContratoCambioDetalhe;
    bool ran = false;
    // The steps are registered before `open` is called, because `open` does not come back until
    // the editor is closed. Capturing locals by reference is sound for the same reason: the
    // callback runs while this function is still on the stack.
    ui::test::WhenShown(&editor, [&] {
      steps(editor);
      // Steps may end with the record still in Insert or Edit, for instance after a refused save.
      // Cancelling first drops those changes; after a successful save the record is back in Browse
      // and there is nothing to cancel.
      if (list.MainTable.State() != dataset::DataSetState::Browse) list.MainTable.Cancel();
      // Leaving the editor is what lets `open` return.
      editor.B_Sair->Click();
      ran = true;
    });
    open();
    // Without this check, an editor that never opened would skip all expectations in `steps` and
    // the test would still pass.
    EXPECT_TRUE(ran);
  }
  sql::Value Stored(const char* column, int movimento) {
    // Asks the database and not the form, so a value waiting in the record does not count.
    // `column` is pasted into the statement and may be an expression such as TRUNC(SYSDATE). A
    // movement that does not exist reads as null, which the tests use to tell that a row was
    // deleted or never saved.
    return session->QueryValue(std::string("SELECT ") + column +
                               " FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO WHERE ID_MOVIMENTO_CONTRATO_CAMBIO = " +
                               std::to_string(movimento));
  }
  static bool Writable(QWidget* control) {
    // Both conditions are needed: a data control can be enabled yet read-only. A control that is
    // not data-aware counts as not writable.
    auto* dados = ui::DataAware::Of(control);
    return control->isEnabled() && dados && !dados->ReadOnly();
  }
};

TEST_F(MovimentoContratoCambioTest, CompanyAndInclusivePeriodChooseTheMovements) {
  ui::DialogScript script;
  TF_MovimentoContratoCambio list;
  Show(list);
  EXPECT_EQ(list.DBLookupComboBox1->currentText(), "( 01) FRIGORIFICO EXEMPLO LTDA");
  // The list opens with a period whose ends lie 30 days apart, whatever today's date is, so the
  // difference is checked and not the dates.
  EXPECT_EQ(list.cxDateEdit1->date().daysTo(list.cxDateEdit2->date()), 30);
  struct Case {
    int empresa;
    const char* de;
    const char* ate;
    std::set<std::int64_t> movimentos;
  };
  // The rows fence in each date. Starting on 2 March instead of 1 March drops 731 and 954; 2 March
  // alone gives 955, so both ends are included; 956 is missing from 3 to 4 March and so falls on
  // the 5th. Company 0 stands for all companies: its March row adds company 2's 957 to company 1's
  // four.
  const std::vector<Case> cases{
      {1, "01/03/2026", "05/03/2026", {731, 954, 955, 956}},
      {1, "02/03/2026", "05/03/2026", {955, 956}},
      {1, "02/03/2026", "02/03/2026", {955}},
      {1, "03/03/2026", "04/03/2026", {}},
      {2, "10/03/2026", "10/03/2026", {957}},
      {2, "09/03/2026", "09/03/2026", {}},
      {0, "01/03/2026", "10/03/2026", {731, 954, 955, 956, 957}},
      {0, "01/01/2026", "31/01/2026", {958}},
  };
  // One list serves all the cases, so each search must also clear what the one before it found. An
  // empty result has to disable the change button, and the next filled one enable it again.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "company " << c.empresa << " " << c.de << " to " << c.ate);
    Period(list, c.empresa, c.de, c.ate);
    EXPECT_EQ(Listed(list), c.movimentos);
    EXPECT_EQ(list.B_Altera->isEnabled(), !c.movimentos.empty());
  }
  // The last case left the list on January for all companies; the footer and movement 955 need
  // March again.
  Period(list, 1, "01/03/2026", "05/03/2026");
  EXPECT_EQ(list.DBGrid1->FooterText(5), "41.100,00");
  GoTo(list, 955);
  EXPECT_EQ(list.MainTable.FieldByName("NUMERO_CONTRATO").AsString(), "Pronto - CC-260951");
  EXPECT_EQ(list.MainTable.FieldByName("ORDEM_VENDA").AsString(), "PN-26/003");
  EXPECT_EQ(list.MainTable.FieldByName("CIFRA").AsString(), "US$");
  EXPECT_EQ(list.MainTable.FieldByName("DESC_NOTA_SAIDA").AsString(), "NF: 9952 Serie: 1 Valor: 25.851,");
  // DisplayText is the formatted text, with a decimal comma and four places, where AsFloat would
  // give 5.1702.
  EXPECT_EQ(list.MainTable.FieldByName("TAXA_CONVERSAO").DisplayText(), "5,1702");
  Period(list, 2, "10/03/2026", "10/03/2026");
  // This period holds one movement, 957, so the fields can be read without GoTo.
  EXPECT_EQ(list.MainTable.FieldByName("DATA_MOVIMENTO").AsDateTime(), dataset::EncodeDate(2026, 3, 10));
  EXPECT_EQ(list.MainTable.FieldByName("NUMERO_CONTRATO").AsString(), "ACE - SA-260952");
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(MovimentoContratoCambioTest, SaveRulesOfANewMovement) {
  // A null `liquidacao` or `nota` leaves that field untouched, and a default `contrato` writes
  // null. `messages` lists the dialogs expected, in order; `saved` tells whether a row must exist
  // afterwards.
  struct Case {
    const char* name;
    sql::Value contrato;
    int invoice;
    double valor;
    const char* movimento;
    const char* liquidacao;
    const char* nota;
    QStringList messages;
    bool saved;
  };
  using V = sql::Value;
  // Limits are tried from both sides. With the movement on 5 March, liquidation on the 4th is
  // refused and on the 5th accepted. Contract 950 has 1,000.00 free, so 1000 is saved and 1000.01
  // refused. The last case differs from the rest: the unknown note brings a message, yet the
  // movement is saved.
  const std::vector<Case> cases{
      {"contract of another company", V::Integer(952), 961, 10, "05/03/2026", nullptr, nullptr,
       {"Este Contrato de Câmbio não pertence à empresa selecionada! "}, false},
      {"no contract", V(), 961, 10, "05/03/2026", nullptr, nullptr,
       {"Não Informado um Contrato de Câmbio, por favor verifique!"}, false},
      {"liquidated before the movement", V::Integer(950), 960, 10, "05/03/2026", "04/03/2026", "9950",
       {"Operação não permitida!  A Data Liquidação deverá ser maior ou igual a Data de Movimento. Por favor "
        "verifique!"},
       false},
      {"liquidated on the movement's day", V::Integer(950), 960, 10, "05/03/2026", "05/03/2026", "9950", {}, true},
      {"liquidated without a note", V::Integer(950), 960, 10, "05/03/2026", "06/03/2026", nullptr,
       {"Operação não permitida!  Para a Liquidação precisa ser Informado o Número da Nota Fiscal. Por favor "
        "verifique!"},
       false},
      {"invoice without balance", V::Integer(950), 962, 10, "05/03/2026", nullptr, nullptr,
       {"A Invoice não possui saldo a ser vinculado."}, false},
      {"contract without balance", V::Integer(953), 961, 10, "05/03/2026", nullptr, nullptr,
       {"O Contrato Câmbio não possui saldo a ser vinculado."}, false},
      {"the whole contract balance", V::Integer(950), 961, 1000, "05/03/2026", nullptr, nullptr, {}, true},
      {"a cent over the contract balance", V::Integer(950), 961, 1000.01, "05/03/2026", nullptr, nullptr,
       {"O  valor vinculado (1000,01)ultrapassa o Saldo disponível do Contrato (1000)."}, false},
      {"value 0", V::Integer(950), 961, 0, "05/03/2026", nullptr, nullptr, {"Informe o Valor Maior que 0."}, false},
      {"a note of another invoice", V::Integer(950), 960, 10, "05/03/2026", nullptr, "9951",
       {"Nota Fiscal não localizada. Por favor verifique."}, true},
  };
  TF_MovimentoContratoCambio list;
  Show(list);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A script for each case, so that its texts hold the dialogs of that case and no others.
    ui::DialogScript script;
    std::int64_t movimento = 0;
    bool saved = false;
    InEditor(list, [&] { list.B_Novo->Click(); }, [&](Detalhe& editor) {
      dataset::DataSet& record = list.MainTable;
      // The new record has its key as soon as the editor opens. It is kept here because the record
      // is gone from the form once the editor is left, and the database is asked for it
      // afterwards.
      movimento = record.FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO").AsInteger();
      EXPECT_EQ(record.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
      // The values go straight into the record the editor is bound to, without typing, so these
      // cases test the rules of saving and not the handling of keys.
      record.FieldByName("ID_CONTRATO_CAMBIO").SetValue(c.contrato);
      record.FieldByName("ID_INVOICE").SetAsInteger(c.invoice);
      record.FieldByName("VALOR").SetAsFloat(c.valor);
      record.FieldByName("DATA_MOVIMENTO").SetAsDateTime(dataset::StrToDateTime(c.movimento));
      if (c.liquidacao) record.FieldByName("DATA_LIQUIDACAO").SetAsDateTime(dataset::StrToDateTime(c.liquidacao));
      if (c.nota) record.FieldByName("NOTA_SAIDA").SetAsString(c.nota);
      try {
        // A refused save tells its reason in a dialog and then throws EAbort, which leaves `saved`
        // false. The record must stay in Insert so that the user can correct it; InEditor cancels
        // it afterwards.
        editor.Grava();
        saved = true;
      } catch (const dataset::EAbort&) {
        EXPECT_EQ(record.State(), dataset::DataSetState::Insert);
      }
    });
    EXPECT_EQ(script.Texts(), c.messages);
    EXPECT_EQ(saved, c.saved);
    // A row must exist exactly when the save went through, so a refusal that wrote something fails
    // here too.
    EXPECT_EQ(!Stored("VALOR", movimento).IsNull(), c.saved);
    if (c.saved) {
      EXPECT_EQ(Stored("CODIGO_EMPRESA", movimento).AsInteger(), 1);
      EXPECT_EQ(Stored("USUARIO_CRIACAO", movimento).AsText(), "DUVKA");
      // The creation date is compared with the database's own day, not with the test machine's
      // clock, and without the time of day.
      EXPECT_EQ(Stored("TRUNC(DATA_CRIACAO)", movimento).AsDate(), Stored("TRUNC(SYSDATE)", movimento).AsDate());
      // The note's sequence is filled when the note was found for the invoice. Of the saved cases
      // that is the one with note 9950; the others have no note or have 9951, which belongs to
      // another invoice.
      EXPECT_EQ(Stored("SEQUENCIAL_NOTA_SAIDA", movimento).IsNull(), !c.nota || std::string(c.nota) == "9951");
      // Gives the balance back. The case of 1000 uses up contract 950, and the next one expects
      // its message to name 1000 as still available.
      session->Execute("DELETE FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO WHERE ID_MOVIMENTO_CONTRATO_CAMBIO = " +
                       std::to_string(movimento));
    }
  }
}

TEST_F(MovimentoContratoCambioTest, ALiquidatedMovementIsKeptAndAnOpenOneDeletedOnceConfirmed) {
  TF_MovimentoContratoCambio list;
  ShowMarch(list);
  {
    // The question comes first and the refusal after the user has said yes, so both texts are
    // expected, in this order.
    ui::DialogScript script({ui::mrYes});
    GoTo(list, 955);
    list.B_Exclui->Click();
    EXPECT_EQ(script.Texts(), (QStringList{"Deseja excluir registro?",
                                           "Operação não permitida! O Movimento de Contratos de Câmbio já foi liquidado."}));
    EXPECT_FALSE(Stored("VALOR", 955).IsNull());
  }
  {
    // Answering no must leave 956 in place; the same movement is then deleted for good below.
    ui::DialogScript script({ui::mrNo});
    GoTo(list, 956);
    list.B_Exclui->Click();
    EXPECT_FALSE(Stored("VALOR", 956).IsNull());
  }
  ui::DialogScript script({ui::mrYes});
  GoTo(list, 956);
  list.B_Exclui->Click();
  EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
  EXPECT_TRUE(Stored("VALOR", 956).IsNull());
  // The list is read again without a new search: the deleted movement must have left it by itself.
  EXPECT_EQ(Listed(list), (std::set<std::int64_t>{731, 954, 955}));
}

TEST_F(MovimentoContratoCambioTest, OpeningStatesFollowTheRecordTheCallerAndTheCompanysSwitches) {
  enum Open { New, Change };
  struct Case {
    const char* name;
    Open open;
    int movimento;  // changed movement: 956 open, 955 liquidated
    bool driven;
    bool permitirLiquidar;
    // False makes the case turn the integration on and forbid editing contracts; true turns the
    // integration off.
    bool integracaoEdita;
    // contract, invoice, movement date, liquidation date, value written;
    // contract search, invoice search, advance, undo, save enabled.
    std::array<bool, 5> writable;
    // Both arrays are compared by position, so their order must match the one in which the test
    // reads the controls below.
    std::array<bool, 5> enabled;
  };
  // A search is enabled only beside a code that may be written.
  const std::vector<Case> cases{
      {"new", New, 0, false, false, true, {true, true, true, true, true}, {true, true, true, false, true}},
      {"new from the invoice", New, 0, true, false, true, {true, false, true, true, true},
       {true, false, true, false, true}},
      {"open", Change, 956, false, false, true, {false, false, true, true, true}, {false, false, true, false, true}},
      {"open from an invoice that may not liquidate", Change, 956, true, false, true,
       {false, false, true, true, false}, {false, false, true, false, true}},
      {"open from an invoice that may liquidate", Change, 956, true, true, true, {false, false, true, true, true},
       {false, false, true, false, true}},
      {"liquidated", Change, 955, false, false, true, {false, false, false, false, false},
       {false, false, true, true, true}},
      {"liquidated from an invoice that may not liquidate", Change, 955, true, false, true,
       {false, false, false, false, false}, {false, false, true, false, true}},
      {"liquidated from an invoice that may liquidate", Change, 955, true, true, true,
       {false, false, false, false, false}, {false, false, true, true, true}},
      {"new, integration forbids editing", New, 0, false, false, false, {false, false, false, false, false},
       {false, false, false, false, false}},
      {"liquidated, integration forbids editing", Change, 955, false, false, false,
       {false, false, false, false, false}, {false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The switches are set before the list is created, so that the list and its editor start with
    // them already in the database.
    session->Execute(c.integracaoEdita ? "UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_INTEGRACAO_OSGT = 0 "
                                         "WHERE CODIGO_EMPRESA = 1"
                                       : "UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_INTEGRACAO_OSGT = 1, "
                                         "OSGT_PERMITE_EDITAR_CONTRATO = '0' WHERE CODIGO_EMPRESA = 1");
    ui::DialogScript script;
    // A fresh list for each case: Drive adds to the query's text and sets flags that would carry
    // over into the next case.
    TF_MovimentoContratoCambio list;
    if (c.driven) {
      Drive(list, 961, false, c.permitirLiquidar, c.movimento);
    } else {
      ShowMarch(list);
    }
    // New movements have 0 here and need no record to start from.
    if (c.movimento) GoTo(list, c.movimento);
    // The handlers are called directly, so shown and hidden lists take the same path into the
    // editor.
    InEditor(
        list, [&] { c.open == New ? list.B_NovoClick() : list.B_AlteraClick(); },
        [&](Detalhe& editor) {
          const std::array<bool, 5> writable{Writable(editor.DBEdit1), Writable(editor.DBEdit2),
                                             Writable(editor.cxDBDateEdit1), Writable(editor.cxDBDateEdit2),
                                             Writable(editor.DBEdit3)};
          const std::array<bool, 5> enabled{editor.SpeedButton1->isEnabled(), editor.SpeedButton2->isEnabled(),
                                            editor.DBCheckBox1->isEnabled(), editor.B_DesfazLiquidacao->isEnabled(),
                                            editor.B_Grava->isEnabled()};
          EXPECT_EQ(writable, c.writable);
          EXPECT_EQ(enabled, c.enabled);
          EXPECT_EQ(editor.B_Novo->isEnabled(), c.integracaoEdita);
          EXPECT_EQ(editor.Grava1->isEnabled(), c.integracaoEdita);
          // The label names the currency once a contract is known. A new movement has none yet;
          // 955 and 956 have contracts in US$.
          EXPECT_EQ(editor.Label6->text(), c.open == New ? "Valor" : "Valor (US$)");
        });
    EXPECT_EQ(script.Texts(), QStringList());
  }
}

TEST_F(MovimentoContratoCambioTest, TheValueProposedIsTheSmallerBalance) {
  ui::DialogScript script;
  {
    TF_MovimentoContratoCambio list;
    // Contract 950 has 1,000.00 free and invoice 960 has 600.00 open, so 600 is the value to
    // propose. Here the invoice is known from the start and the contract completes the pair.
    Drive(list, 960, false, true);
    InEditor(list, [&] { list.B_NovoClick(); }, [&](Detalhe& editor) {
      QTest::keyClicks(editor.DBEdit1, "950");
      // Tab leaves the field, and leaving it is what looks up the code typed and proposes the
      // value.
      QTest::keyClick(editor.DBEdit1, Qt::Key_Tab);
      EXPECT_EQ(list.MainTable.FieldByName("NUMERO_CONTRATO").AsString(), "ACC - CC-260950");
      EXPECT_EQ(editor.edtSaldoVincular->text(), "1.000,00");
      EXPECT_DOUBLE_EQ(list.MainTable.FieldByName("VALOR").AsFloat(), 600);
      EXPECT_EQ(editor.Label6->text(), "Valor (US$)");
    });
  }
  TF_MovimentoContratoCambio list;
  Show(list);
  InEditor(list, [&] { list.B_Novo->Click(); }, [&](Detalhe& editor) {
    QTest::keyClicks(editor.DBEdit1, "950");
    QTest::keyClick(editor.DBEdit1, Qt::Key_Tab);
    // With the contract alone there is no second balance to compare, so the value stays 0 until
    // the invoice is entered.
    EXPECT_DOUBLE_EQ(list.MainTable.FieldByName("VALOR").AsFloat(), 0);
    // Focus is set by hand so that the typing does not depend on where Tab went from the contract
    // field.
    editor.DBEdit2->setFocus();
    QTest::keyClicks(editor.DBEdit2, "960");
    QTest::keyClick(editor.DBEdit2, Qt::Key_Tab);
    EXPECT_EQ(list.MainTable.FieldByName("NUMERO_INVOICE").AsString(), "PN-0960/26");
    EXPECT_EQ(editor.edtSaldoFinanceiroInvoice->text(), "600,00");
    EXPECT_DOUBLE_EQ(list.MainTable.FieldByName("VALOR").AsFloat(), 600);
  });
  EXPECT_EQ(script.Texts(), QStringList());
}

// Driven from an invoice whatever company the list has chosen: the editor
// names the movement's own company and shows what of the invoice is open,
// the balance its value is proposed from.
TEST_F(MovimentoContratoCambioTest, TheEditorShowsTheMovementsCompanyAndTheInvoicesOpenBalance) {
  ui::DialogScript script;
  {
    TF_MovimentoContratoCambio list;
    // Company 1 is chosen in the list by default, while 957 belongs to company 2, whose name the
    // editor must show.
    Drive(list, 961, false, true, 957);
    GoTo(list, 957);
    InEditor(list, [&] { list.B_AlteraClick(); }, [&](Detalhe& editor) {
      EXPECT_EQ(editor.DBText2->text(), "( 02) FRIGORIFICO EXEMPLO LTDA - FILIAL SERRA AZUL");
      // 5,000.00 less the other movements of 800.00, 200.00 and 100.00.
      EXPECT_EQ(editor.edtSaldoFinanceiroInvoice->text(), "3.900,00");
    });
  }
  TF_MovimentoContratoCambio list;
  // The same with a new movement: company 4 is chosen in the list. The invoice's open balance is
  // 600.00, as it is when company 1 is chosen, so it does not depend on the company.
  Drive(list, 960, true, true, 0, 4);
  InEditor(list, [&] { list.B_NovoClick(); }, [&](Detalhe& editor) {
    // Five characters are enough to hold the company's code, "( 04)", and leave its name out of
    // the test.
    EXPECT_EQ(editor.DBText2->text().left(5), "( 04)");
    EXPECT_EQ(editor.edtSaldoFinanceiroInvoice->text(), "600,00");
  });
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(MovimentoContratoCambioTest, LeavingTheLiquidationDateReadsTheContractCurrencysQuote) {
  ui::DialogScript script;
  TF_MovimentoContratoCambio list;
  ShowMarch(list);
  GoTo(list, 956);
  InEditor(list, [&] { list.B_Altera->Click(); }, [&](Detalhe& editor) {
    // A reference to the live field, so each check below reads the value of that moment.
    const dataset::Field& cotacao = list.MainTable.FieldByName("TAXA_CONVERSAO");
    editor.cxDBDateEdit2->setFocus();
    // The selection makes the typed digits replace the date shown. The digits go in without
    // slashes, as day, month and year.
    editor.cxDBDateEdit2->selectAll();
    QTest::keyClicks(editor.cxDBDateEdit2, "31122000");
    QTest::keyClick(editor.cxDBDateEdit2, Qt::Key_Tab);
    EXPECT_EQ(list.MainTable.FieldByName("DATA_LIQUIDACAO").AsDateTime(), dataset::EncodeDate(2000, 12, 31));
    // No quote exists for 31 December 2000. The rate is left null, and the empty script at the end
    // shows that no message is given.
    EXPECT_TRUE(cotacao.IsNull());
    editor.cxDBDateEdit2->setFocus();
    editor.cxDBDateEdit2->selectAll();
    QTest::keyClicks(editor.cxDBDateEdit2, "03032026");
    QTest::keyClick(editor.cxDBDateEdit2, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(cotacao.AsFloat(), 5.1702);
    // The second change moves both dates on: the old one is the date left before, 31/12/2000, and
    // the new one is the date just typed, 03/03/2026.
    EXPECT_EQ(editor.oldDataLiquidacao, dataset::EncodeDate(2000, 12, 31));
    EXPECT_EQ(editor.newDataLiquidacao, dataset::EncodeDate(2026, 3, 3));
  });
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(MovimentoContratoCambioTest, AnUndoneLiquidationIsWrittenAtOnceAndStaysUndoneAfterCancel) {
  TF_MovimentoContratoCambio list;
  ShowMarch(list);
  GoTo(list, 955);
  {
    ui::DialogScript script({ui::mrNo});
    // Answering no comes first, because 955 must still be liquidated for the second part.
    InEditor(list, [&] { list.B_Altera->Click(); }, [&](Detalhe& editor) { editor.B_DesfazLiquidacao->Click(); });
    EXPECT_FALSE(Stored("DATA_LIQUIDACAO", 955).IsNull());
  }
  ui::DialogScript script({ui::mrYes});
  InEditor(list, [&] { list.B_Altera->Click(); }, [&](Detalhe& editor) {
    editor.B_DesfazLiquidacao->Click();
    // Read from the database while the editor is still open: the undo does not wait for the save
    // button.
    EXPECT_TRUE(Stored("DATA_LIQUIDACAO", 955).IsNull());
    EXPECT_TRUE(Stored("TAXA_CONVERSAO", 955).IsNull());
    EXPECT_FALSE(editor.B_DesfazLiquidacao->isEnabled());
    EXPECT_TRUE(Writable(editor.cxDBDateEdit2));
    EXPECT_TRUE(Writable(editor.DBEdit3));
    // The record is still being edited, so InEditor cancels it on the way out. The checks after it
    // show that the cancel does not bring the liquidation back.
    EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Edit);
  });
  EXPECT_EQ(script.Texts(), QStringList{"Deseja Desfazer a Liquidação do Movimento de Contrato de Câmbio?"});
  EXPECT_TRUE(Stored("DATA_LIQUIDACAO", 955).IsNull());
  // The undo clears the date and the rate but keeps the movement's value.
  EXPECT_DOUBLE_EQ(Stored("VALOR", 955).AsFloat(), 200);
}

TEST_F(MovimentoContratoCambioTest, AnUndoTheDatabaseRefusesLeavesTheMovementShownAsTheDatabaseHasIt) {
  TF_MovimentoContratoCambio list;
  ShowMarch(list);
  GoTo(list, 955);
  // Kept from before the attempt, to compare with what the editor shows after the refusal.
  const sql::Value liquidacao = Stored("DATA_LIQUIDACAO", 955);
  const sql::Value cotacao = Stored("TAXA_CONVERSAO", 955);
  ASSERT_FALSE(liquidacao.IsNull());
  // Another session of this process holds the database's write lock: the
  // server refuses this session's write at once.
  std::unique_ptr<sql::Connection> outro = server.HostSession(1);
  // The transaction stays open to keep the lock. The update writes a value onto itself, in another
  // movement, so it changes no data and the refusal cannot come from movement 955's own row.
  outro->StartTransaction();
  outro->Execute("UPDATE DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO SET VALOR = VALOR WHERE ID_MOVIMENTO_CONTRATO_CAMBIO = 957");
  // Yes to the question, then OK to the message of failure.
  ui::DialogScript script({ui::mrYes, ui::mrOk});
  InEditor(list, [&] { list.B_Altera->Click(); }, [&](Detalhe& editor) {
    dataset::Query& registro = list.MainTable;
    editor.B_DesfazLiquidacao->Click();
    // Fatal, because the next line reads the second text and would go past the end if there were
    // fewer.
    ASSERT_EQ(script.Texts().size(), 2);
    EXPECT_EQ(script.Texts()[1],
              "Falha ao Desfazer a Liquidação! \r\nErro: Outra janela desta estação está gravando neste momento. "
              "Conclua a gravação dela e tente novamente.");
    EXPECT_FALSE(registro.UpdatesPending()) << "nothing waits in the cache";
    EXPECT_EQ(registro.State(), dataset::DataSetState::Edit);
    // The date is compared as a number of days, the form in which both sides can give it.
    EXPECT_DOUBLE_EQ(registro.FieldByName("DATA_LIQUIDACAO").AsDateTime(), liquidacao.AsFloat());
    EXPECT_DOUBLE_EQ(registro.FieldByName("TAXA_CONVERSAO").AsFloat(), cotacao.AsFloat());
    EXPECT_EQ(editor.cxDBDateEdit2->text(), "03/03/2026");
    EXPECT_TRUE(editor.B_DesfazLiquidacao->isEnabled()) << "the undo may be tried again";
    EXPECT_FALSE(Writable(editor.cxDBDateEdit2));

    // Once the lock is free, trying again undoes it.
    outro->Rollback();
    // Works only after the rollback above; with the lock still held it would be refused again. It
    // asks its question anew, which makes the third text counted at the end.
    editor.B_DesfazLiquidacao->Click();
    EXPECT_TRUE(Stored("DATA_LIQUIDACAO", 955).IsNull());
    EXPECT_FALSE(editor.B_DesfazLiquidacao->isEnabled());
  });
  EXPECT_EQ(script.Texts().size(), 3);
}

TEST_F(MovimentoContratoCambioTest, DrivenFromAnInvoiceANewMovementTakesTheInvoiceAndTheRightsHold) {
  ui::DialogScript script;
  {
    TF_MovimentoContratoCambio list;
    Drive(list, 961, true, false);
    Detalhe& editor = *list.F_MovimentoContratoCambioDetalhe;
    // Driven from an invoice, the editor has the invoice at the top, its balance below and the
    // contract under them, at heights 40, 70 and 100.
    EXPECT_EQ(editor.DBEdit2->y(), 40);
    EXPECT_EQ(editor.DBEdit1->y(), 100);
    EXPECT_EQ(editor.edtSaldoFinanceiroInvoice->y(), 70);
    InEditor(list, [&] { list.B_NovoClick(); }, [&](Detalhe&) {
      // Nothing has been typed yet: the invoice and the advance mark come from the flags Drive set
      // on the list.
      EXPECT_EQ(list.MainTable.FieldByName("ID_INVOICE").AsInteger(), 961);
      EXPECT_EQ(list.MainTable.FieldByName("ADIANTAMENTO").AsInteger(), 1);
      EXPECT_EQ(list.MainTable.FieldByName("NUMERO_INVOICE").AsString(), "PN-0961/26");
      EXPECT_TRUE(editor.DBCheckBox1->isChecked());
      EXPECT_FALSE(Writable(editor.DBEdit2));
      // A field closed to writing takes the background colour of a button, so the user can see it
      // is closed.
      EXPECT_EQ(editor.DBEdit2->palette().color(QPalette::Base), editor.DBEdit2->palette().color(QPalette::Button));
      EXPECT_EQ(editor.DBText2->text(), "( 01) FRIGORIFICO EXEMPLO LTDA");
    });
    EXPECT_FALSE(list.isVisible());
  }
  // The right is withdrawn before the second list is created, so the new list meets it already
  // gone.
  session->Execute("UPDATE DUVKA.USUARIO_DIREITO SET NO_INSERT = 1 WHERE USERNAME = 'DUVKA'");
  TF_MovimentoContratoCambio list;
  Drive(list, 961, false, false);
  // InEditor is not used because the editor must not open. The refusal comes before the insert,
  // which is why the table is still in Browse.
  EXPECT_THROW(list.B_NovoClick(), dataset::EAbort);
  EXPECT_FALSE(list.F_MovimentoContratoCambioDetalhe->isVisible());
  EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(script.Texts(), QStringList{"Usuário sem permissão para incluir registros."});
}

TEST_F(MovimentoContratoCambioTest, F3SearchesTheCompanysContractsWithBalanceAndValidatesTheChoice) {
  ui::DialogScript script;
  TF_MovimentoContratoCambio list;
  Show(list);
  InEditor(list, [&] { list.B_Novo->Click(); }, [&](Detalhe& editor) {
    // Starts at a number no grid can have, so a search that never opened fails the count below.
    int rows = -1;
    // Registered before F3 is pressed, because the key press does not return until the search is
    // closed. The finder insists on a visible dialog, so one that exists but is hidden is passed
    // over.
    ui::test::WhenFound(
        [] {
          for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<forms::TF_PesquisaGlobal5*>(window); dialog && dialog->isVisible())
              return window;
          return static_cast<QWidget*>(nullptr);
        },
        [&] {
          auto* dialog = dynamic_cast<forms::TF_PesquisaGlobal5*>(QApplication::activeWindow());
          // Counted before anything is typed, so it is the number of contracts offered and not
          // what the search word leaves.
          rows = dialog->DBGrid1->Model()->rowCount();
          EXPECT_EQ(dialog->ComboBox1->currentText(), "Contrato");
          ui::test::TypeText(dialog->Word_Search, "260950");
          ui::test::PressKey(Qt::Key_Return);
        });
    // F3 goes to whatever has the focus; the contract field must have it on opening for the right
    // search to come up.
    ASSERT_EQ(ui::test::Focused(), editor.DBEdit1);
    ui::test::PressKey(Qt::Key_F3);
    EXPECT_EQ(rows, 4);
    // Choosing from the search must have the same effect as typing the code: contract number and
    // free balance are filled in as well.
    EXPECT_EQ(list.MainTable.FieldByName("ID_CONTRATO_CAMBIO").AsInteger(), 950);
    EXPECT_EQ(list.MainTable.FieldByName("NUMERO_CONTRATO").AsString(), "ACC - CC-260950");
    EXPECT_EQ(editor.edtSaldoVincular->text(), "1.000,00");
  });
  EXPECT_EQ(script.Texts(), QStringList());
}

TEST_F(MovimentoContratoCambioTest, ScreenshotsOfTheListAndTheEditor) {
  ui::DialogScript script;
  TF_MovimentoContratoCambio list;
  Show(list);
  Period(list, 1, "01/01/2026", "31/03/2026");
  const QString folder = QDir::current().absoluteFilePath("artifacts");
  // Saving an image does not create its folder, so the folder is made first; an existing one does
  // no harm.
  QDir().mkpath(folder);
  ASSERT_TRUE(list.grab().save(folder + "/F_MovimentoContratoCambio.png"));
  GoTo(list, 955);
  InEditor(list, [&] { list.B_Altera->Click(); }, [&](Detalhe& editor) {
    EXPECT_EQ(editor.windowTitle(), "Detalhes Movimento de Contratos de Câmbio");
    ASSERT_TRUE(editor.grab().save(folder + "/F_MovimentoContratoCambioDetalhe.png"));
  });
  // Checked outside the editor's steps, and by size, so that an empty or missing file fails: a
  // missing one has size 0.
  EXPECT_GT(QFileInfo(folder + "/F_MovimentoContratoCambioDetalhe.png").size(), 1000);
}

}  // namespace
}  // namespace duvka::exportorder::test
