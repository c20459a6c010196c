/*
 * Tests the list of direct purchase orders without going through the editor: searching, the
 * defaults and numbering of a new order, the checks on posting, the selection, and two lists open
 * side by side. Most steps act on the list's dataset, where setting a field or posting sets off
 * the rules under test. A refusal shows as a message in script_ and as a dataset still in Edit.
 * Posted changes wait in the dataset until ApplyUpdates writes them or CancelUpdates drops them,
 * which the tests use to store a row or to start over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PurchaseFixture.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/EventDispatch.h"

namespace duvka::exportorder::test {
namespace {

using sql::Value;

class OrdemCompraDiretaTest : public PurchaseFixture {
 protected:
  // Returns the numbers in the list's own order and leaves the dataset at its end, so a caller
  // that needs a certain row must move there again.
  std::vector<std::int64_t> Numeros() {
    std::vector<std::int64_t> numeros;
    for (Ordens().First(); !Ordens().Eof(); Ordens().Next())
      numeros.push_back(Ordens().FieldByName("NUMERO_ORDEM_COMPRA").AsInteger());
    return numeros;
  }
  // Both values are set before the search because B_LocalizaClick takes no arguments. They stay
  // set for later searches.
  void Procura(const char* origem, double ordemVenda) {
    Lista().OrigemOrdemCompra = origem;
    Lista().IdOrdemVenda = ordemVenda;
    Lista().B_LocalizaClick();
  }
};

TEST_F(OrdemCompraDiretaTest, ListsByCompanyAndPeriodOrBySalesOrder) {
  EXPECT_EQ(Numeros(), (std::vector<std::int64_t>{903, 902, 901}));
  // The session's company (2) is not one the user may work with: the combo
  // shows none and the list stays on the first company offered.
  EXPECT_EQ(Lista().cmbEmpresa->currentIndex(), -1);
  EXPECT_EQ(Lista().cmbEmpresa->count(), 1);
  EXPECT_EQ(Lista().qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
  // The list opens on a period of 30 days, which covers the three demo orders.
  EXPECT_EQ(Lista().edtDateFinal->date().addDays(-30), Lista().edtDateInicial->date());
  // Cut to the last three days, the period leaves 903 alone. Sales order 700 also gives 903, id 0
  // gives the same row as the period, and 701, which has no purchase order, gives an empty list.
  Lista().edtDateInicial->setDate(Lista().edtDateFinal->date().addDays(-3));
  Lista().B_LocalizaClick();
  EXPECT_EQ(Numeros(), (std::vector<std::int64_t>{903}));
  Procura("O", 700);
  EXPECT_EQ(Numeros(), (std::vector<std::int64_t>{903}));
  Procura("O", 0);
  EXPECT_EQ(Numeros(), (std::vector<std::int64_t>{903}));
  Procura("O", 701);
  EXPECT_TRUE(Numeros().empty());
}

TEST_F(OrdemCompraDiretaTest, ANewOrderTakesTheDefaultsAndTheNextFreeNumber) {
  Ordens().Append();
  // Looks the field up on each call, so the same lambda shows the values before and after Post.
  const auto campo = [&](const char* name) { return Ordens().FieldByName(name).AsString(); };
  EXPECT_EQ(campo("SITUACAO_COMPRA"), "Pendente");
  EXPECT_EQ(campo("CODIGO_EMPRESA"), "1");
  EXPECT_EQ(campo("DESCRICAO_EMPRESA"), "1 - FRIGORIFICO EXEMPLO LTDA");
  EXPECT_EQ(campo("DESCRICAO_MOEDA_CIFRA"), "(R$) REAL");
  EXPECT_EQ(campo("CODIGO_CATEGORIA"), "DIR");
  EXPECT_EQ(campo("LOCAL_ENTREGA"), "ALMOXARIFADO CENTRAL");
  EXPECT_EQ(campo("ORIGEM_DESCRICAO"), "Cadastro");
  EXPECT_EQ(campo("USUARIO_CRIACAO"), "OPERADOR");
  EXPECT_EQ(campo("NUMERO_ORDEM"), campo("ANO_ORDEM_COMPRA") + "/" + campo("NUMERO_ORDEM_COMPRA"));
  // Another workstation drew the same number meanwhile.
  Observer().Execute(
      "INSERT INTO DUVKA_MAT.ORDEM_COMPRA (SEQUENCIAL_ORDEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA) "
      "VALUES (:N, :A, :N, 1)",
      {{"N", Ordens().FieldByName("NUMERO_ORDEM_COMPRA").Value()}, {"A", Ordens().FieldByName("ANO_ORDEM_COMPRA").Value()}});
  // Kept before Post, which replaces the number when it is already taken.
  const std::int64_t tomado = Ordens().FieldByName("NUMERO_ORDEM_COMPRA").AsInteger();
  Ordens().Post();
  // Greater, not exactly one more: the rule is a free number, wherever the next one lies.
  EXPECT_GT(Ordens().FieldByName("NUMERO_ORDEM_COMPRA").AsInteger(), tomado);
  // The displayed number is year/number, for instance 2026/904, and has to be rebuilt when the
  // number changes.
  EXPECT_EQ(campo("NUMERO_ORDEM"), campo("ANO_ORDEM_COMPRA") + "/" + campo("NUMERO_ORDEM_COMPRA"));
  Ordens().ApplyUpdates();
  // Runs after ApplyUpdates, since Post alone does not write to the table. The row is stored with
  // a NULL situation although the list shows "Pendente". The other workstation's row has the old
  // number, so the count is 1.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = " + campo("NUMERO_ORDEM_COMPRA") +
                  " AND REDESPACHO = 0 AND SITUACAO_COMPRA IS NULL"),
            1);
}

TEST_F(OrdemCompraDiretaTest, PostingAnOrderChecksItUnlessItIsInTheWorkflow) {
  struct Case {
    const char* field;
    // A default Value is NULL, which clears the field.
    Value value;
    const char* message;
  };
  const Case cases[] = {
      {"ID_CATEGORIA_COMPRA_DIRETA", Value(), "ATENÇÃO! É obrigatório informar a Categoria da Compra Direta. Por favor verifique."},
      {"DATA_EMISSAO", Value(), "ATENÇÃO! Data de Emissão precisa estar preenchida. Por favor verifique."},
      {"PREVISAO_ENTREGA", Value::Date(dataset::EncodeDate(2020, 1, 1)),
       "ATENÇÃO! Data de Previsão de Entrega precisa ser maior ou igual a Data de Emissão. Por favor verifique."},
      {"SEQUENCIAL_LOCAL_ENTREGA", Value::Integer(99), "ATENÇÃO! Local de Entrega não localizado. Por favor verifique."},
  };
  for (const Case& c : cases) {
    // The same bad value is tried twice: with WORKFLOW 0 the post is refused, with 1 it goes
    // through without a message.
    for (const int workflow : {0, 1}) {
      VaiPara(901);
      Ordens().Edit();
      Ordens().FieldByName("WORKFLOW").SetAsInteger(workflow);
      Ordens().FieldByName(c.field).SetValue(c.value);
      // Shown() keeps growing through the test, so the count taken here tells whether this post
      // added exactly one message or none.
      const std::size_t shown = script_.Shown().size();
      dataset::DispatchEvent([&] { Ordens().Post(); });  // a refusal ends it silently
      if (workflow == 0) {
        EXPECT_EQ(Ordens().State(), dataset::DataSetState::Edit) << c.field;
        ASSERT_EQ(script_.Shown().size(), shown + 1) << c.field;
        EXPECT_EQ(script_.Shown().back().text.toStdString(), c.message);
      } else {
        EXPECT_EQ(Ordens().State(), dataset::DataSetState::Browse) << c.field;
        EXPECT_EQ(script_.Shown().size(), shown) << c.field;
      }
      // Cancel ends the edit left by a refusal and CancelUpdates drops the change left by an
      // accepted post, so the next round starts from 901 as stored.
      Ordens().Cancel();
      Ordens().CancelUpdates();
    }
  }
}

TEST_F(OrdemCompraDiretaTest, OnlyEligibleOrdersAreSelectedAndTheSelectionGoesToKeys20And21) {
  struct Case {
    int numero;
    const char* message;  // the last test that fails; null when selectable
  };
  const Case cases[] = {
      {901, "OPERAÇÃO NÃO PERMITIDA! Não é permitido selecionar uma Ordem de Compra com a situação Pendente. Por "
            "favor verifique!"},
      {902, nullptr},
      {903, "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o(s) Iten(s) da Ordem de Compra. Por favor verifique."},
  };
  for (const Case& c : cases) {
    VaiPara(c.numero);
    Ordens().Edit();
    const std::size_t shown = script_.Shown().size();
    // Setting the field runs the checks at once. An eligible order is posted on the spot and ends
    // in Browse; a refused one falls back to "0" and stays in Edit.
    dataset::DispatchEvent([&] { Ordens().FieldByName("SELECIONADO").SetAsString("1"); });
    EXPECT_EQ(Ordens().State(), c.message ? dataset::DataSetState::Edit : dataset::DataSetState::Browse) << c.numero;
    EXPECT_EQ(Ordens().FieldByName("SELECIONADO").AsString(), c.message ? "0" : "1") << c.numero;
    if (c.message) {
      ASSERT_EQ(script_.Shown().size(), shown + 1);
      EXPECT_EQ(script_.Shown().back().text.toStdString(), c.message);
      // Needed just after a refusal, as an accepted selection has already left Edit.
      Ordens().Cancel();
    }
  }
  Lista().SelecionaTodos(0);
  EXPECT_EQ(Lista().QuantidadeSelecionadas(), 0);
  // Inverting an empty selection over three orders gives 1 and not 3, because the bulk operations
  // pass over ineligible orders too.
  Lista().InverterSelecao();
  EXPECT_EQ(Lista().QuantidadeSelecionadas(), 1);
  // Selects and does not toggle: 902 is already selected and stays so.
  Lista().SelecionaTodos(1);
  EXPECT_EQ(Lista().QuantidadeSelecionadas(), 1);
  VaiPara(902);
  EXPECT_EQ(Ordens().FieldByName("SELECIONADO").AsString(), "1");
  Lista().CarregaSelecionadas();
  // The selection is handed over as two rows, the number 902 under key 20 and its year 2026 under
  // key 21; the total of 2 shows that nothing else was left under these keys.
  EXPECT_EQ(Session().QueryValue("SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 20 AND NUMERO = 902").AsInteger(), 1);
  EXPECT_EQ(Session().QueryValue("SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 21 AND NUMERO = 2026").AsInteger(), 1);
  EXPECT_EQ(Session().QueryValue("SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN WHERE CHAVE IN (20, 21)").AsInteger(), 2);
}

TEST_F(OrdemCompraDiretaTest, TwoListsShareTheConnectionAndEitherMayGoFirst) {
  auto outra = std::make_unique<TF_OrdemCompraDireta>(nullptr, server_.File(), "OPERADOR", "secret", "1");
  outra->FormShow();
  // Destroys the fixture's list while the second one is still open. What follows goes through
  // outra because lista_ is now empty.
  lista_.reset();
  outra->B_LocalizaClick();
  // A full result shows that the connection outlived the list that was destroyed first.
  EXPECT_EQ(outra->MainTable.RecordCount(), 3);
  // grab() renders the form into an image without it having to be visible on the screen.
  const QImage tela = outra->grab().toImage();
  tela.save(QString::fromStdString((files_ / "F_OrdemCompraDireta.png").string()));
  tela.save(QString(qgetenv("DUVKA_BINARY_DIR")) + "/F_OrdemCompraDireta.png");
}

}  // namespace
}  // namespace duvka::exportorder::test
