/*
 * Exercises the purchase order editor together with its list: look-ups, totals, payment
 * instalments, item rules, rights and saves that meet another user's change. Edita puts an order
 * into editing, Campo reads and writes its header fields, and Mensagens runs an action and returns
 * the messages it raised, so a test compares the dialogs as well as the data. Observer() plays two
 * parts: it changes rows behind the form's back and reads what was really stored. Order matters
 * throughout: a change meant to be seen by the form is made before the form reads the row, and one
 * meant to make the form's copy stale is made after. Loops that reuse an order cancel or restore
 * it before the next pass.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>

#include "PurchaseFixture.h"
#include "forms/base/C_PesquisaGlobalXE.h"
#include "forms/base/RegistroAlterado.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/Transaction.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using sql::Value;

class OrdemCompraDiretaDetalheTest : public PurchaseFixture {
 protected:
  dataset::Field& Campo(const char* name) { return Ordens().FieldByName(name); }
  // Adds up the stored instalments of an order of 2026. SUM over no rows is null in SQL, which is
  // read here as 0; the test of an order without instalments relies on that.
  double SomaParcelas(int numero) {
    return Observer()
        .QueryValue("SELECT SUM(VALOR_PARCELA) FROM DUVKA_MAT.PAGAMENTO_ORDEM WHERE ANO_ORDEM_COMPRA = 2026 "
                    "AND NUMERO_ORDEM_COMPRA = :1",
                    {{"1", Value::Integer(numero)}})
        .AsFloat();
  }
};

TEST_F(OrdemCompraDiretaDetalheTest, ShowingAnOrderComputesItsTotalsAndOffersItsConditions) {
  Edita(901);
  EXPECT_TRUE(Detalhe().permiteAlteracao);
  EXPECT_EQ(Detalhe().FItensRastreados, 2);
  // isHidden() and isVisibleTo() ask about the widget's own state, so they give a meaningful
  // answer even if the window itself is not on screen, where isVisible() would be false
  // regardless.
  EXPECT_FALSE(Detalhe().imgBRCFOOD->isHidden());
  EXPECT_EQ(Detalhe().Q_ItemCompra.FieldByName("TOTAL_GERAL").AsFloat(), 2500);
  EXPECT_EQ(Detalhe().Q_ListaCondicaoPagamento.RecordCount(), 3);  // the supplier's own one included
  // The instalments and the items must agree on 2500, otherwise ValidaOrdemCompra below would
  // report a difference and return false.
  EXPECT_EQ(Detalhe().Q_CondicaoPagamento.FieldByName("TOTAL_PARCELAS").AsFloat(), 2500);
  EXPECT_FALSE(Detalhe().txtOrdemVenda->isVisibleTo(&Detalhe()));
  EXPECT_TRUE(Mensagens([&] { EXPECT_TRUE(Detalhe().ValidaOrdemCompra()); }).isEmpty());
  Detalhe().PageControl1->setCurrentWidget(Detalhe().tabDivergencias);
  EXPECT_EQ(Detalhe().Q_ItensOcorencias.FieldByName("SITUACAO_ITEM").AsString(), "Aguardando Aprovação");
  // Grouped by the occurrence, then by its situation, every group open.
  for (ui::GridView* view : {Detalhe().tvOcorrencias, Detalhe().tvHistorico}) {
    // Two groups are expected from one occurrence: the outer one holds its number, 1, and the
    // inner one, at level 1, its situation. The inner group's last value is the situation, hence
    // back().
    const std::vector<ui::GridGroup> grupos = view->Groups();
    ASSERT_EQ(grupos.size(), 2u) << view->objectName().toStdString();
    EXPECT_EQ(grupos[0].Values.at(0).AsInteger(), 1);
    EXPECT_EQ(grupos[1].Level, 1);
    EXPECT_EQ(grupos[1].Values.back().AsText(), "Aguardando Aprovação");
    EXPECT_TRUE(grupos[0].Expanded && grupos[1].Expanded);
  }
  const ui::ViewColumn* criacao = Detalhe().tvOcorrencias->ColumnByField("DATA_CRIACAO");
  // The pattern is anchored at both ends, so a time shown after the date would fail it.
  EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$")
                  .match(Detalhe().tvOcorrencias->DisplayText(Detalhe().tvOcorrencias->Record(0), criacao))
                  .hasMatch());
  Detalhe().resize(900, 640);
  QApplication::processEvents();  // the grids lay themselves out
  // The pictures are only written to the directory named by DUVKA_BINARY_DIR; nothing compares
  // them.
  Detalhe().grab().toImage().save(QString(qgetenv("DUVKA_BINARY_DIR")) + "/F_OrdemCompraDiretaDetalhe_Divergencias.png");
  Detalhe().PageControl1->setCurrentWidget(Detalhe().tabItens);
  Detalhe().resize(900, 640);
  Detalhe().grab().toImage().save(QString(qgetenv("DUVKA_BINARY_DIR")) + "/F_OrdemCompraDiretaDetalhe.png");
  Detalhe().PageControl1->setCurrentWidget(Detalhe().tabCondicoes);
  QApplication::processEvents();
  Detalhe().grab().toImage().save(QString(qgetenv("DUVKA_BINARY_DIR")) + "/F_OrdemCompraDiretaDetalhe_Condicoes.png");
}

TEST_F(OrdemCompraDiretaDetalheTest, LookUpsRefuseWhatTheyCannotUse) {
  Edita(901);
  // The rows run in order on the same open order, each refused code of a category or currency
  // being followed by a valid one. This also checks that a refusal does not block the next entry,
  // and it leaves currency 2 in place for the check after the loop.
  struct Case {
    const char* field;
    const char* code;
    const char* dependent;
    const char* message;  // null: accepted, the dependent filled
    void (TF_OrdemCompraDiretaDetalhe::*exit)();
  };
  const Case cases[] = {
      {"CODIGO_CATEGORIA", "COT", "DESCRICAO_CATEGORIA",
       "ATENÇÃO! Categoria (COT - COMPRA POR COTACAO) não permitida. Por favor verifique.",
       &TF_OrdemCompraDiretaDetalhe::edtCategoriaExit},
      {"CODIGO_CATEGORIA", "EMG", "DESCRICAO_CATEGORIA", nullptr, &TF_OrdemCompraDiretaDetalhe::edtCategoriaExit},
      {"CODIGO_INDICE", "9", "DESCRICAO_MOEDA_CIFRA", "ATENÇÃO! Moeda não localizada. Por favor verifique.",
       &TF_OrdemCompraDiretaDetalhe::edtMoedaExit},
      {"CODIGO_INDICE", "2", "DESCRICAO_MOEDA_CIFRA", nullptr, &TF_OrdemCompraDiretaDetalhe::edtMoedaExit},
      {"CODIGO_FORNECEDOR", "99", "RAZAO_SOCIAL_FORNECEDOR", "ATENÇÃO! Fornecedor não localizado. Por favor verifique.",
       &TF_OrdemCompraDiretaDetalhe::edtFornecedorExit},
      {"SEQUENCIAL_TRANSPORTADORA", "41", "RAZAO_SOCIAL_TRANSPORTADORA", nullptr,
       &TF_OrdemCompraDiretaDetalhe::edtTransportadoraExit},
  };
  for (const Case& c : cases) {
    Campo(c.field).SetAsString(c.code);
    // The exit handler is called through its member pointer because setting the field in the
    // dataset moves no focus and so would not start the look-up.
    const QStringList shown = Mensagens([&] { (Detalhe().*c.exit)(); });
    if (c.message) {
      EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.message)}) << c.code;
      // A refusal empties the description but keeps the code, so the user can see and correct what
      // was typed.
      EXPECT_TRUE(Campo(c.dependent).IsNull()) << c.code;
      EXPECT_EQ(Campo(c.field).AsString(), c.code);
    } else {
      EXPECT_TRUE(shown.isEmpty()) << c.code;
      EXPECT_FALSE(Campo(c.dependent).AsString().empty()) << c.code;
    }
  }
  EXPECT_EQ(Campo("DESCRICAO_MOEDA_CIFRA").AsString(), "(US$) DOLAR AMERICANO");
  // An empty code is not an error: it raises no message, yet the description of the former
  // currency must go with it.
  Campo("CODIGO_INDICE").Clear();
  EXPECT_TRUE(Mensagens([&] { Detalhe().edtMoedaExit(); }).isEmpty());
  EXPECT_TRUE(Campo("DESCRICAO_MOEDA_CIFRA").IsNull());
}

// The search button opens the library's global search dialog on the second
// connection; the chosen supplier brings its name and its own conditions.
TEST_F(OrdemCompraDiretaDetalheTest, TheSupplierSearchChoosesThroughTheGlobalDialog) {
  // The dialog lives on the stack and is reached through a global pointer, which is therefore
  // reset once the search is over and before the dialog is destroyed.
  forms::TF_PesquisaGlobalXE pesquisa(nullptr);
  forms::F_PesquisaGlobalXE = &pesquisa;
  Edita(901);
  ui::test::WhenShown(&pesquisa, [&] {
    ui::test::TypeText(pesquisa.Word_Search, "ETIQUETAS");
    pesquisa.B_Localiza->Click();
    // One match is required before the double click, so the row chosen is the expected supplier
    // and not merely the first of several.
    EXPECT_EQ(pesquisa.DBGrid1->Model()->rowCount(), 1);
    pesquisa.DBGrid1DblClick();
  });
  const QStringList shown = Mensagens([&] { Detalhe().btnFornecedorClick(); });
  forms::F_PesquisaGlobalXE = nullptr;
  EXPECT_TRUE(shown.isEmpty()) << shown.join("; ").toStdString();
  EXPECT_EQ(Campo("CODIGO_FORNECEDOR").AsInteger(), 82);
  EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR").AsString(), "ETIQUETAS DO SUL LTDA");
  EXPECT_EQ(Detalhe().Q_ListaCondicaoPagamento.RecordCount(), 2);  // without the other supplier's condition
}

TEST_F(OrdemCompraDiretaDetalheTest, AReservedCategoryIsRefusedWhenTheOrderIsShown) {
  // The category is changed in the database before B_LocalizaClick, so the list reads the order
  // with the reserved category already in it.
  Observer().Execute("UPDATE DUVKA_MAT.ORDEM_COMPRA SET ID_CATEGORIA_COMPRA_DIRETA = 1 WHERE NUMERO_ORDEM_COMPRA = 901");
  Lista().B_LocalizaClick();
  VaiPara(901);
  // FormShow is called directly here, so the test attaches the order's dataset and starts the edit
  // itself beforehand.
  Detalhe().MainTable = &Ordens();
  Ordens().Edit();
  const QStringList shown = Mensagens([&] { Detalhe().FormShow(); });
  EXPECT_EQ(shown, QStringList{"ATENÇÃO! Categoria (COT - COMPRA POR COTACAO) não permitida. Por favor verifique."});
  // Here the category's key is cleared, unlike a code refused on leaving its edit, which stays in
  // the field.
  EXPECT_TRUE(Campo("ID_CATEGORIA_COMPRA_DIRETA").IsNull());
}

TEST_F(OrdemCompraDiretaDetalheTest, AConditionChangeRegeneratesInstalmentsThatAddUpToTheTotal) {
  Edita(901);
  // 30/60/90 days at 33.33 % each: the last instalment takes the remainder.
  Campo("ID_CONDICAO_PAGAMENTO_COMPRA").SetAsInteger(2);
  // The percentages have to be changed before GeraParcelas runs, since the instalments are drawn
  // from them.
  Session().Execute("UPDATE DUVKA_MAT.CONDICAO_PAGAMENTO_COMPRA_ITEM SET PERCENTUAL_PAGAMENTO = 33.33 "
                     "WHERE ID_CONDICAO_PAGAMENTO_COMPRA = 2");
  EXPECT_TRUE(Mensagens([&] { Detalhe().GeraParcelas(); }).isEmpty());
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_DOUBLE_EQ(SomaParcelas(901), 2500);
  // 33.33 % of 2500 is 833.25; two of these make 1666.50, and the remaining 833.50 is the largest
  // instalment. Three equal ones would add up to only 2499.75.
  EXPECT_DOUBLE_EQ(Observer().QueryValue("SELECT MAX(VALOR_PARCELA) FROM DUVKA_MAT.PAGAMENTO_ORDEM "
                                         "WHERE NUMERO_ORDEM_COMPRA = 901").AsFloat(), 833.50);
  EXPECT_EQ(Detalhe().Q_CondicaoPagamento.RecordCount(), 3);
  // Cash with 2 %: the total takes the discount before the instalments are drawn.
  Detalhe().cmbPrazoPagamentoEnter();
  Campo("ID_CONDICAO_PAGAMENTO_COMPRA").SetAsInteger(1);
  script_.Answer(ui::mrYes);
  EXPECT_EQ(Mensagens([&] { Detalhe().cmbPrazoPagamentoCloseUp(); }),
            QStringList{"Esta mudança irá regerar as parcelas! Deseja prosseguir?"});
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  // 2 % of 2500 is 50, so both the header and the new instalments must come to 2450; drawing the
  // instalments before the discount would leave them at 2500.
  EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL").AsFloat(), 2450);
  EXPECT_DOUBLE_EQ(SomaParcelas(901), 2450);
  // Once accepted, the new condition becomes the one to go back to; the refusal below returns to 1
  // and not to the condition the order was opened with.
  EXPECT_EQ(Detalhe().condicaoPagamentoCompraOld, 1);
  EXPECT_EQ(Observer().QueryValue("SELECT DESCONTO2 FROM DUVKA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 901").AsFloat(), 2);
  EXPECT_TRUE(Mensagens([&] { EXPECT_TRUE(Detalhe().ValidaOrdemCompra()); }).isEmpty());
  // No puts the previous condition back.
  Campo("ID_CONDICAO_PAGAMENTO_COMPRA").SetAsInteger(2);
  script_.Answer(ui::mrNo);
  Mensagens([&] { Detalhe().cmbPrazoPagamentoCloseUp(); });
  EXPECT_EQ(Campo("ID_CONDICAO_PAGAMENTO_COMPRA").AsInteger(), 1);
  // Declining must leave the stored instalments alone as well as the field.
  EXPECT_DOUBLE_EQ(SomaParcelas(901), 2450);
}

// An editable order opens with the instalments editable in place; a change
// is written to the database as soon as the instalment is left, and the grid
// is locked again until "Altera Parcela".
TEST_F(OrdemCompraDiretaDetalheTest, AnInstalmentChangedInPlaceIsSavedAtOnce) {
  Edita(901);
  ui::GridView& parcelas = *Detalhe().tvParcelas;
  EXPECT_FALSE(Detalhe().grdParcelas->ReadOnly());
  ASSERT_EQ(parcelas.RecordCount(), 3);
  EXPECT_DOUBLE_EQ(parcelas.FooterSummaryValue(0).AsFloat(), 2500);
  // Writing the cell does not finish the change; moving the focus to the second record is what
  // leaves the first one and gets it stored.
  EXPECT_TRUE(parcelas.WriteCell(parcelas.Record(0).Bookmark(), {}, parcelas.ColumnByField("VALOR_PARCELA"), "900"));
  EXPECT_TRUE(parcelas.FocusRecord(parcelas.Record(1).Bookmark(), {}));
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_DOUBLE_EQ(Observer().QueryValue("SELECT VALOR_PARCELA FROM DUVKA_MAT.PAGAMENTO_ORDEM "
                                         "WHERE ID_PAGAMENTO_ORDEM = 501").AsFloat(), 900);
  // The first instalment was 833.25, so 2500 - 833.25 + 900 = 2566.75. The footer follows the
  // change even though the instalments no longer match the order's total.
  EXPECT_DOUBLE_EQ(parcelas.FooterSummaryValue(0).AsFloat(), 2566.75);
  EXPECT_TRUE(Detalhe().grdParcelas->ReadOnly());
  // The button lifts the grid's lock and also puts the dataset into Edit, so both are checked.
  Detalhe().btnAlteraParcelaClick();
  EXPECT_FALSE(Detalhe().grdParcelas->ReadOnly());
  EXPECT_EQ(Detalhe().Q_CondicaoPagamento.State(), dataset::DataSetState::Edit);
}

// With no instalment drawn (a new order), "Altera Parcela" has nothing to
// change: no blank instalment is started for a later save to write.
TEST_F(OrdemCompraDiretaDetalheTest, ChangingInstalmentsOfAnOrderWithoutAnyStartsNone) {
  // The instalments are deleted before Edita, so the editor reads an order that has none.
  Observer().Execute("DELETE FROM DUVKA_MAT.PAGAMENTO_ORDEM WHERE ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = 901");
  Edita(901);
  ASSERT_TRUE(Detalhe().Q_CondicaoPagamento.IsEmpty());
  Detalhe().btnAlteraParcelaClick();
  EXPECT_EQ(Detalhe().Q_CondicaoPagamento.State(), dataset::DataSetState::Browse);
  // CheckBrowseMode would try to post a row in progress; no message and a stored sum of 0 show
  // that none had been started.
  EXPECT_EQ(Mensagens([&] { Detalhe().Q_CondicaoPagamento.CheckBrowseMode(); }), QStringList{});
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(SomaParcelas(901), 0);
}

// A purchase order another user changed since the list read it is not
// deleted from the list: the delete is refused as a save is, and the other
// user's change stands.
TEST_F(OrdemCompraDiretaDetalheTest, DeletingAnOrderAnotherUserChangedIsRefused) {
  const std::string ordem = " WHERE ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = 901";
  // The list already holds the order when Observer() changes it, which makes the list's copy
  // stale. The 2375 is 2500 less the 5 % discount.
  VaiPara(901);
  Observer().Execute("UPDATE DUVKA_MAT.ORDEM_COMPRA SET DESCONTO = 5, VALOR_TOTAL = 2375" + ordem);
  {
    // The delete and its ApplyUpdates run inside a transaction of their own scope, which ends
    // before the pending delete is dropped below.
    dataset::Transaction transacao(*Ordens().Connection());
    EXPECT_THROW(
        {
          Ordens().Delete();
          Ordens().ApplyUpdates();
        },
        dataset::ERecordChanged);
  }
  // The refused delete is still pending in the dataset, so it is dropped explicitly before the
  // stored row is checked.
  Ordens().CancelUpdates();
  EXPECT_EQ(Observer().QueryValue("SELECT VALOR_TOTAL FROM DUVKA_MAT.ORDEM_COMPRA" + ordem).AsInteger(), 2375);
}

// The header writes only the columns that changed, yet a carrier saved beside
// another user's later discount would keep this user's stale total: the save
// compares the whole stored header and is refused, keeping the typing; a
// header nobody else touched saves as before.
TEST_F(OrdemCompraDiretaDetalheTest, AHeaderSaveOverAnotherUsersDiscountIsRefused) {
  const auto stored = [&](const char* column) {
    return Observer()
        .QueryValue(std::string("SELECT ") + column +
                    " FROM DUVKA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = 901")
        .AsFloat();
  };
  // The conflicting pass comes first and puts the header back afterwards; the second pass needs
  // discount 0 and total 2500 to show an undisturbed save.
  for (const bool otherUser : {true, false}) {
    SCOPED_TRACE(otherUser ? "another user saved a discount" : "nobody else touched it");
    Edita(901);
    if (otherUser) {
      // This has to follow Edita: made earlier, the change would be read by the form and there
      // would be no conflict.
      Observer().Execute(
          "UPDATE DUVKA_MAT.ORDEM_COMPRA SET DESCONTO = 5, VALOR_TOTAL = 2375 "
          "WHERE ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = 901");
    }
    Campo("SEQUENCIAL_TRANSPORTADORA").SetAsInteger(41);
    const QStringList shown = Mensagens([&] { Detalhe().B_GravaClick(); });
    if (otherUser) {
      EXPECT_EQ(shown, QStringList{forms::kRegistroAlterado.portuguese});
      EXPECT_EQ(Ordens().State(), dataset::DataSetState::Edit);
      EXPECT_EQ(Campo("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 41) << "the typing stays";
      // Carrier 40 still stored beside discount 5 and total 2375 shows that the save was refused
      // as a whole, not only for the columns in conflict.
      EXPECT_EQ(stored("SEQUENCIAL_TRANSPORTADORA"), 40);
      EXPECT_EQ(stored("DESCONTO"), 5);
      EXPECT_EQ(stored("VALOR_TOTAL"), 2375);
      Ordens().CancelUpdates();
      Observer().Execute(
          "UPDATE DUVKA_MAT.ORDEM_COMPRA SET DESCONTO = 0, VALOR_TOTAL = 2500 "
          "WHERE ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = 901");
      // After the restore the list re-reads its row, because its copy would otherwise be compared
      // with a header that has changed since.
      Lista().MainTable.RefreshRecord();
    } else {
      EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
      EXPECT_TRUE(errors_.empty()) << errors_.front();
      EXPECT_EQ(stored("SEQUENCIAL_TRANSPORTADORA"), 41);
      EXPECT_EQ(stored("VALOR_TOTAL"), 2500);
    }
  }
}

TEST_F(OrdemCompraDiretaDetalheTest, ValidationReportsEachFault) {
  Edita(901);
  Campo("PREVISAO_ENTREGA").Clear();
  // This category is accepted by its look-up but demands a justification, a rule that shows up
  // only in the validation of the order.
  Campo("CODIGO_CATEGORIA").SetAsString("EMG");
  Detalhe().edtCategoriaExit();
  Campo("FRETE").SetAsFloat(100);
  // The check does not stop at the first fault: the total, the justification and the delivery date
  // are reported in one run, in this order. Freight 100 raises the total to 2600 while the
  // instalments stay at 2500.
  QStringList shown = Mensagens([&] { EXPECT_FALSE(Detalhe().ValidaOrdemCompra()); });
  EXPECT_EQ(shown, (QStringList{
                       "ATENÇÃO! O Valor Total das Parcelas das Condições Comerciais(R$ 2.500,00) está divergente do "
                       "Valor Total da Compra(R$ 2.600,00). Por favor verifique.",
                       "ATENÇÃO! A Categoria da Compra solicita que seja informado uma justificativa com mais de 10 "
                       "caracteres. Por favor verifique.",
                       "ATENÇÃO! É obrigatório informar o Prazo Entrega. Por favor verifique"}));
  // The order was stored before the difference was reported.
  EXPECT_EQ(Observer().QueryValue("SELECT VALOR_TOTAL FROM DUVKA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 901").AsFloat(),
            2600);
  EXPECT_EQ(Ordens().State(), dataset::DataSetState::Edit);
  shown = Mensagens([&] { Detalhe().GeraParcelas(); });
  EXPECT_EQ(shown.size(), 1);
  // value(0) gives an empty string if there is no message, so the check fails instead of reading
  // beyond the list.
  EXPECT_TRUE(shown.value(0).startsWith("ATENÇÃO! É necessário informar o Prazo de Entrega na aba Entrega"));
}

// "Grava", "Novo" and "Sim" to the question of closing the window check the
// order alike: instalments that do not add up to the total are reported and
// the editor stays on the order.
TEST_F(OrdemCompraDiretaDetalheTest, EverySaveChecksTheInstalments) {
  const auto divergente = [](const char* total) {
    return QString("ATENÇÃO! O Valor Total das Parcelas das Condições Comerciais(R$ 2.500,00) está divergente do "
                   "Valor Total da Compra(R$ %1). Por favor verifique.")
        .arg(total);
  };
  // Each case raises the freight further: the order the check stored before
  // is changed again.
  struct Case {
    const char* name;
    double frete;
    std::function<void()> save;
    QStringList shown;
  };
  // Starts as caHide so that caNone at the end can only come from FormClose, which the last case
  // calls.
  ui::CloseAction closing = ui::caHide;
  const Case cases[] = {
      {"Grava", 100, [&] { Detalhe().B_Grava->Click(); }, {divergente("2.600,00")}},
      {"Novo", 200, [&] { Detalhe().B_Novo->Click(); }, {divergente("2.700,00")}},
      {"Sim on closing", 300,
       [&] {
         script_.Answer(ui::mrYes);
         Detalhe().FormClose(closing);
       },
       {"Dados alterados. Deseja gravar o registro?", divergente("2.800,00")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Edita(901);
    Campo("FRETE").SetAsFloat(c.frete);
    // Each total is 2500 plus the freight of its own case, for example 2500 + 200 = 2700 for
    // "Novo". The closing case has the question first and the difference after it.
    EXPECT_EQ(Mensagens(c.save), c.shown);
    EXPECT_EQ(Ordens().State(), dataset::DataSetState::Edit) << "the editor stays on the order";
    // Cancel leaves the editing state but does not take back what the check has already stored,
    // which is why the freight has to differ from case to case.
    Ordens().Cancel();
  }
  EXPECT_EQ(closing, ui::caNone) << "the window stays open";
}

TEST_F(OrdemCompraDiretaDetalheTest, TraceabilityRulesDecideWhichItemsMayJoinTheOrder) {
  struct Case {
    int ordem;
    const char* fornecedor;
    Value tipo;  // the material's traceability type
    const char* message;  // null: accepted
  };
  // Order 901 already holds traced items, so it refuses an untraced one; for a traced one the
  // supplier then decides, by its approval for the type and by whether that approval is current.
  // Order 902 holds untraced items and refuses a traced one. Order 903 accepts an untraced item.
  const Case cases[] = {
      {901, "80", Value(), "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor verifique."},
      {901, "80", Value::Integer(1), nullptr},
      {901, "80", Value::Integer(2),
       "ATENÇÃO! O Tipo de Material 2 - ROTULAGEM não está homologado para o fornecedor informado. Por favor verifique."},
      {901, "82", Value::Integer(2), "ATENÇÃO! O Fornecedor informado não está com homologação vigente. Por favor verifique."},
      {902, "81", Value::Integer(1), "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor verifique."},
      {903, "81", Value(), nullptr},
  };
  for (const Case& c : cases) {
    Edita(c.ordem);
    Campo("CODIGO_FORNECEDOR").SetAsString(c.fornecedor);
    dataset::Query& itens = Detalhe().Q_ItemCompra;
    itens.Append();
    // The application is not set by the test; "A" is what a newly appended item starts with.
    EXPECT_EQ(itens.FieldByName("TIPO_APLICACAO").AsString(), "A");
    itens.FieldByName("CODIGO_MATERIAL").SetAsString("EMB-001");
    itens.FieldByName("QUANTIDADE").SetAsFloat(5);
    itens.FieldByName("ID_TIPO_MATERIAL_BRC").SetValue(c.tipo);
    itens.FieldByName("DESCRICAO_TIPO_MATERIAL_BRC").SetAsString(c.tipo.IsNull() ? "" : c.tipo.AsInteger() == 1 ? "EMBALAGEM PRIMARIA" : "ROTULAGEM");
    const QStringList shown = Mensagens([&] { itens.Post(); });
    EXPECT_EQ(shown, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.ordem;
    // A refused Post keeps the row in Insert with its values, so the user can correct it; an
    // accepted one returns to Browse.
    EXPECT_EQ(itens.State(), c.message ? dataset::DataSetState::Insert : dataset::DataSetState::Browse);
    // The generated quantity follows the typed 5 in refused rows too, so it is filled in before
    // the rules turn the item down.
    EXPECT_EQ(itens.FieldByName("QUANTIDADE_GERADA").AsFloat(), 5) << c.ordem;
    if (itens.State() != dataset::DataSetState::Browse) itens.Cancel();
    // An accepted item is posted but never applied here; dropping the pending updates keeps it out
    // of the next case.
    itens.CancelUpdates();
    Ordens().Cancel();
  }
}

// The order's total (its items with IPI and ST, the freight, the discount and
// surcharge) goes into VALOR_TOTAL NUMBER(18,6): an item whose save would
// carry it beyond the column's 12 digits is refused at the item, naming the
// total, and nothing of it is written, so the stored total always matches
// the items. The item being changed counts once, as posted.
TEST_F(OrdemCompraDiretaDetalheTest, AnItemThatWouldCarryTheTotalBeyondItsColumnIsRefusedAtItsSave) {
  // Order 903 starts with one item of 600,000,000,000, which leaves 399,999,999,999.99 before the
  // total needs a thirteenth digit.
  Observer().Execute(
      "INSERT INTO DUVKA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
      "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (509, 2026, 903, 'LIM-001', 1, 600000000000, 600000000000)");
  const QString alem = QString::fromUtf8(", além do máximo de 12 dígitos antes da vírgula. Por favor verifique.");
  const QString seria = QString::fromUtf8("ATENÇÃO! Com este item o Valor Total da Ordem de Compra seria de R$ ");
  struct Case {
    const char* name;
    int item;  // 0: a new item
    double valor, ipi, frete;
    const char* total;  // the total the refusal names; null: saved
  };
  // 600,000,000,000 + 399,999,999,999.99 = 999,999,999,999.99 still fits, and one cent more makes
  // 1,000,000,000,000.00, which does not. A double near that size still has steps of about 0.0001,
  // so a cent is not lost. For item 509 raised to the last cent, counting its stored
  // 600,000,000,000 as well would wrongly refuse it.
  const Case cases[] = {
      {"a second item of 600.000.000.000", 0, 600000000000, 0, 0, "1.200.000.000.000,00"},
      {"a second item up to the column's last cent", 0, 399999999999.99, 0, 0, nullptr},
      {"its IPI a cent beyond", 0, 399999999999.99, 0.01, 0, "1.000.000.000.000,00"},
      {"the freight typed in the header a cent beyond", 0, 399999999999.99, 0, 0.01, "1.000.000.000.000,00"},
      {"the stored item itself raised to the last cent", 509, 999999999999.99, 0, 0, nullptr},
      {"the stored item itself raised to the last cent, with a cent of freight", 509, 999999999999.99, 0, 0.01,
       "1.000.000.000.000,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Edita(903);
    // The freight is only typed in the header and not saved, so the item's check has to use the
    // header as it stands on screen.
    Campo("FRETE").SetAsFloat(c.frete);
    dataset::Query& itens = Detalhe().Q_ItemCompra;
    if (c.item) {
      ASSERT_TRUE(itens.Locate("ID_ITEM_COMPRA", {Value::Integer(c.item)}));
      itens.Edit();
    } else {
      itens.Append();
      itens.FieldByName("CODIGO_MATERIAL").SetAsString("LIM-002");
      itens.FieldByName("QUANTIDADE").SetAsFloat(1);
    }
    itens.FieldByName("VALOR_UNITARIO").SetAsFloat(c.valor);
    itens.FieldByName("VALOR_TOTAL").SetAsFloat(c.valor);
    itens.FieldByName("VALOR_IPI").SetAsFloat(c.ipi);
    // Posting, applying and committing are captured together, so a refusal at whichever step is
    // seen as one message and the state afterwards tells whether the item was left open.
    const QStringList shown = Mensagens([&] {
      itens.Post();
      itens.ApplyUpdates();
      itens.CommitUpdates();
    });
    EXPECT_EQ(shown, c.total ? QStringList{seria + c.total + alem} : QStringList{});
    EXPECT_EQ(itens.State(), c.total ? (c.item ? dataset::DataSetState::Edit : dataset::DataSetState::Insert)
                                     : dataset::DataSetState::Browse);
    // Two rows are expected only when a new item was saved; a refusal or a change to item 509
    // leaves one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_MAT.ITEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 903"),
              c.total || c.item ? 1 : 2);
    // Item 509 takes the new value only if it was the one changed and was accepted; otherwise it
    // keeps its 600,000,000,000.
    EXPECT_DOUBLE_EQ(
        Observer().QueryValue("SELECT VALOR_TOTAL FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 509").AsFloat(),
        c.item && !c.total ? c.valor : 600000000000);
    if (itens.State() != dataset::DataSetState::Browse) itens.Cancel();
    itens.CancelUpdates();
    Ordens().Cancel();
    // Accepted cases really write, so added items are deleted and the value of 509 is put back;
    // the next case counts again from 600,000,000,000.
    Observer().Execute("DELETE FROM DUVKA_MAT.ITEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 903 AND ID_ITEM_COMPRA <> 509");
    Observer().Execute("UPDATE DUVKA_MAT.ITEM_COMPRA SET VALOR_TOTAL = 600000000000 WHERE ID_ITEM_COMPRA = 509");
  }
}

TEST_F(OrdemCompraDiretaDetalheTest, AnItemIsChangedByItsOwnKey) {
  Observer().Execute(
      "INSERT INTO DUVKA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
      "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (509, 2026, 901, 'EMB-001', 10, 2.10, 21)");
  Edita(901);
  dataset::Query& itens = Detalhe().Q_ItemCompra;
  ASSERT_TRUE(itens.Locate("ID_ITEM_COMPRA", {Value::Integer(509)}));
  itens.Edit();
  itens.FieldByName("QUANTIDADE").SetAsFloat(20);
  itens.Post();
  itens.ApplyUpdates();
  // Count serves here to read one number, the quantity. Item 501 belongs to the same order and
  // must keep its 1000, which an update by order alone would overwrite.
  EXPECT_EQ(Count("SELECT QUANTIDADE FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 509"), 20);
  EXPECT_EQ(Count("SELECT QUANTIDADE FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 501"), 1000);
}

// An open order shown to a user without the update right is read-only as a
// whole: the header's search buttons are off with their edits (F3 in an edit
// searches nothing), and on again for a user who may.
TEST_F(OrdemCompraDiretaDetalheTest, WithoutTheUpdateRightNoSearchButtonOfTheHeaderIsOn) {
  // The flag is an int because it is also passed to SetRights, where 1 takes the update right away
  // and 0 leaves it.
  for (const int semAlterar : {1, 0}) {
    SCOPED_TRACE(semAlterar ? "without the update right" : "with every right");
    SetRights(0, semAlterar, 0);
    VaiPara(901);
    ui::test::WhenShown(&Detalhe(), [&] {
      TF_OrdemCompraDiretaDetalhe& detalhe = Detalhe();
      for (QToolButton* busca : {detalhe.btnFornecedor, detalhe.btnCategoria, detalhe.btnMoeda,
                                 detalhe.btnLocalEntrega, detalhe.btnTransportadora})
        EXPECT_EQ(busca->isEnabled(), !semAlterar) << busca->objectName().toStdString();
      EXPECT_EQ(detalhe.edtFornecedor->ReadOnly(), semAlterar == 1);
      detalhe.edtFornecedor->setFocus();
      int pesquisas = 0;
      // The clicks are counted on the button itself, so a search started by F3 through that button
      // would show up. F3 is pressed only in the pass without the right, since a user with it
      // would open the search.
      const QMetaObject::Connection contagem =
          QObject::connect(detalhe.btnFornecedor, &QToolButton::clicked, [&pesquisas] { ++pesquisas; });
      if (semAlterar) {
        ui::test::PressKey(Qt::Key_F3);
        EXPECT_EQ(pesquisas, 0);
      }
      // The connected lambda refers to the local counter, so it is disconnected before the counter
      // goes out of scope; otherwise a later click would write to a dead variable.
      QObject::disconnect(contagem);
      detalhe.B_Sair->Click();
    });
    // Opens the editor and so runs the steps above, which end with "Sair"; the window must
    // therefore be gone once this call is over.
    Lista().B_AlteraClick();
    EXPECT_FALSE(Detalhe().isVisible());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
