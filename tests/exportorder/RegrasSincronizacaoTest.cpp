// What a save of an order header writes besides the header: the keys and
// descriptions taken from the codes, the production distribution (which stays
// written when the save fails later) and the order's items when its proforma
// changes.
#include <QApplication>

#include "RegrasCabecalhoFixture.h"
#include "platform/dataset/Field.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;

// Shown as information, not as a refusal: the save goes on after it.
constexpr const char* kAjustar = "ATENÇÃO: É necessário ajustar a distribuição de volume a produzir.";
// The tests compare the whole text, including the space at the end. The reply is given to the
// script before the editor opens, because the question comes up while "Grava" is still running.
constexpr const char* kPergunta =
    "O número do proforma foi alterado, essa alteração irá alterar os produtos conforme a nova Proforma, deseja "
    "continuar? ";

// Both readers below go through Lido, so they show what has been committed and not what the editor
// holds at that moment.
class RegrasSincronizacaoTest : public RegrasCabecalhoFixture {
 protected:
  // Product:quantity of the order's distribution, by product.
  std::string Distribuicao(int ordem) {
    // Joins the rows into one string sorted by product, so a single comparison covers added,
    // removed and changed rows: product 2 with 2000 and product 3 with 10 read "2:2000 3:10".
    return Lido("SELECT LISTAGG(SEQUENCIAL_PRODUTO || ':' || QUANTIDADE, ' ') WITHIN GROUP (ORDER BY "
                "SEQUENCIAL_PRODUTO) FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO WHERE ID_ORDEM_VENDA = " +
                std::to_string(ordem))
        .AsText();
  }
  // Product:quantity:unit price:FOB price:sheet:unit type of the order's items, by product.
  std::string Itens(std::int64_t ordem) {
    // A null FOB price or sheet is written as "-", which keeps the six places fixed:
    // "1:100:36:36:-:U" is product 1, quantity 100, both prices 36, no sheet, unit type U. The
    // database turns the numbers into text, with a decimal comma as in "8,4".
    return Lido("SELECT LISTAGG(SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || VALOR_UNITARIO || ':' || "
                "NVL(TO_CHAR(VALOR_UNITARIO_FOB), '-') || ':' || NVL(TO_CHAR(ID_FICHA_TECNICA), '-') || ':' || "
                "TIPO_UNIDADE, ' ') WITHIN GROUP (ORDER BY SEQUENCIAL_PRODUTO) FROM DUVKA_VEN.ORDEM_VENDA_ITEM "
                "WHERE ID_ORDEM_VENDA = " +
                std::to_string(ordem))
        .AsText();
  }
  // Types into the box as a user would, instead of setting the field. The old number is selected
  // first so that the typing replaces it.
  void TrocaProforma(const char* numero) {
    editor().edtProforma->setFocus();
    editor().edtProforma->selectAll();
    ui::test::TypeText(editor().edtProforma, numero);
  }
};

TEST_F(RegrasSincronizacaoTest, CodesGiveTheirKeysAndTypesTheirDescriptions) {
  // Makes the buyer compulsory so that "Grava" is refused after the keys have been derived. The
  // order then stays in edit and the derived fields can be read from the dataset.
  Executa("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET OBRIGA_COMPRADOR_ORDEM_VENDA = 1 WHERE CODIGO_EMPRESA = 4");
  Empresa(4);
  Altera(4101, [&] {
    Campo("CODIGO_PAIS").SetAsString("283");
    Campo("CODIGO_FORMA_PAGAMENTO").SetAsString("ADV30");
    Campo("CODIGO_INCOTERMS").SetAsString("CIF");
    Campo("TIPO_CONSIGNATARIO").SetAsString("O");
    Campo("TIPO_COMISSAO").SetAsString("X");
    Grava();  // the buyer's rule, the last, keeps the order in edit
    EXPECT_EQ(Campo("PAIS_DESTINO").AsInteger(), 2803);
    EXPECT_EQ(Campo("ID_FORMA_PAGAMENTO_EXPORTACAO").AsInteger(), 2831);
    EXPECT_EQ(Campo("ID_INCOTERMS").AsInteger(), 3);
    EXPECT_EQ(Campo("DESCRICAO_TIPO_CONSIGNATARIO").AsString(), "Ao Portador");
    EXPECT_EQ(Campo("DESCRICAO_TIPO_COMISSAO").AsString(), "Conta Gráfica");

    // The second round starts from the values the first one left. An unknown payment code must
    // empty the key 2831 found before, since keeping it would pair the new code with the old key.
    Campo("CODIGO_FORMA_PAGAMENTO").SetAsString("NAO-EXISTE");
    Campo("TIPO_CONSIGNATARIO").SetAsString("N");
    Campo("TIPO_COMISSAO").SetAsString("D");
    Grava();
    EXPECT_TRUE(Campo("ID_FORMA_PAGAMENTO_EXPORTACAO").IsNull());
    EXPECT_EQ(Campo("DESCRICAO_TIPO_CONSIGNATARIO").AsString(), "Nominal");
    EXPECT_EQ(Campo("DESCRICAO_TIPO_COMISSAO").AsString(), "Deduzido da Fatura");
    Desiste();
  });
  // One message for each of the two saves, so no other rule stepped in before the buyer's.
  EXPECT_EQ(script.Texts(), QStringList(2, "É necessário informar o campo Comprador!")) << script.Texts().join(" | ").toStdString();
}

TEST_F(RegrasSincronizacaoTest, OneProductionCompanyGetsTheOrderedQuantities) {
  // The starting point has to differ from the ordered quantities, or the save would prove nothing.
  // From "2:2000 3:10" to "1:40 2:3000", product 1 is added, product 2 raised and product 3
  // removed, although no field of the header was changed.
  ASSERT_EQ(Distribuicao(4101), "2:2000 3:10");
  Empresa(4);
  Altera(4101, [&] {
    Grava();
    if (editor().isVisible()) Desiste();
  });
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(script.Texts(), QStringList()) << script.Texts().join(" | ").toStdString();
  EXPECT_EQ(Distribuicao(4101), "1:40 2:3000");
  // Looks the row up by its own key: deleting it and inserting another under a new key would give
  // the right quantities but fail here.
  EXPECT_EQ(Lido("SELECT QUANTIDADE FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO WHERE ID_ITEM_DISTRIBUICAO_PRODUCAO = 4106")
                .AsFloat(),
            3000)
      << "the row is updated in place";
}

TEST_F(RegrasSincronizacaoTest, TwoProductionCompaniesGetNothingButTheDifferenceWarning) {
  const std::string antes = Distribuicao(3201);
  Empresa(4);
  Altera(3201, [&] {
    Grava();
    if (editor().isVisible()) Desiste();
  });
  EXPECT_FALSE(editor().isVisible()) << "the warning lets the save go on";
  // Must be an ASSERT, because the next lines index the first message.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text.toStdString(), kAjustar);
  EXPECT_EQ(script.Shown()[0].type, ui::mtInformation);
  EXPECT_EQ(Distribuicao(3201), antes);
}

TEST_F(RegrasSincronizacaoTest, TheDistributionStaysWrittenWhenALaterRuleRefusesTheSave) {
  Executa("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET OBRIGA_COMPRADOR_ORDEM_VENDA = 1 WHERE CODIGO_EMPRESA = 4");
  // Read before the editor opens, to be compared with what is stored after the refusal.
  const std::string descricao = Lido("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 4101").AsText();
  Empresa(4);
  Altera(4101, [&] {
    Campo("DESCRICAO").SetAsString("CORTES E MIUDOS - REVISTO");
    Grava();
    EXPECT_TRUE(editor().isVisible());
    // Checked while the editor is still open: the distribution has already been committed by then,
    // so the Desiste that follows can't take it back.
    EXPECT_FALSE(session->InTransaction());
    Desiste();
  });
  EXPECT_EQ(script.Texts(), QStringList{"É necessário informar o campo Comprador!"}) << script.Texts().join(" | ").toStdString();
  // The two results together are the rule: the distribution is the new one, while the header keeps
  // its old description.
  EXPECT_EQ(Distribuicao(4101), "1:40 2:3000");
  EXPECT_EQ(Lido("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 4101").AsText(), descricao);
}

TEST_F(RegrasSincronizacaoTest, AnOrderMovedToAnotherProformaTakesItsProductsWhenTheUserAgrees) {
  ASSERT_EQ(Itens(4111), "1:100:36:36:-:U 2:9000:8,4:8,4:-:P");
  Empresa(2);
  script.Answer(ui::mrYes);
  Altera(4111, [&] {
    TrocaProforma("PF-4122/26");
    Grava();
    if (editor().isVisible()) Desiste();
  });
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(script.Texts(), QStringList{kPergunta}) << script.Texts().join(" | ").toStdString();
  EXPECT_EQ(Lido("SELECT ID_PROFORMA FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 4111").AsInteger(), 4122);
  // Product 1 is on the order already and keeps its quantity 100, unit type U and missing sheet.
  // Product 2 goes, and product 3 comes in with 4500 at 2,1 and sheet 802.
  EXPECT_EQ(Itens(4111), "1:100:36:36:-:U 3:4500:2,1:2,1:802:P") << "the picanha of PF-4121/26 left, the contrafile stayed";
  // Checks by key that this item's row outlasted the save, which the list of products alone can't
  // tell.
  EXPECT_TRUE(Lido("SELECT 1 FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA_ITEM = 4113").AsInteger() == 1);
  EXPECT_EQ(Lido("SELECT NOME FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 4111 AND SEQUENCIAL_PRODUTO = 3")
                .AsText(),
            "FROZEN BEEF OFFAL");
  EXPECT_FALSE(list.MainTable.UpdatesPending());
  EXPECT_FALSE(session->InTransaction());
}

TEST_F(RegrasSincronizacaoTest, AnsweringNoKeepsTheOrderOnItsProformaAndItsItems) {
  Empresa(2);
  script.Answer(ui::mrNo);
  Altera(4111, [&] {
    TrocaProforma("PF-4122/26");
    // A second change, so that the test can tell "the proforma is put back and the rest is saved"
    // from "nothing was saved".
    Campo("DESCRICAO").SetAsString("PICANHA PARA OSTRAVIA - MANTIDA");
    Grava();
    if (editor().isVisible()) Desiste();
  });
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(script.Texts(), QStringList{kPergunta}) << script.Texts().join(" | ").toStdString();
  EXPECT_EQ(Lido("SELECT ID_PROFORMA || ' ' || DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 4111")
                .AsText(),
            "4121 PICANHA PARA OSTRAVIA - MANTIDA");
  EXPECT_EQ(Itens(4111), "1:100:36:36:-:U 2:9000:8,4:8,4:-:P");
}

TEST_F(RegrasSincronizacaoTest, ANewOrderOnAProformaAsksOnceAndTakesItsProducts) {
  Empresa(2);
  script.Answer(ui::mrYes);
  // Declared outside the steps because the number is needed after the editor has closed.
  std::int64_t ordem = 0;
  Novo([&] {
    // The new order has its key before it is saved, so it can be read here.
    ordem = Campo("ID_ORDEM_VENDA").AsInteger();
    ui::test::TypeText(editor().edtDescricao, "MIUDOS E CONTRAFILE PARA OSTRAVIA");
    TrocaProforma("PF-4122/26");
    Grava();
    if (editor().isVisible()) Desiste();
  });
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(script.Texts(), QStringList{kPergunta}) << script.Texts().join(" | ").toStdString();
  EXPECT_EQ(Lido("SELECT ID_PROFORMA FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " + std::to_string(ordem))
                .AsInteger(),
            4122);
  // Product 1 comes in with 2000, sheet 804 and type P, unlike order 4111 above, where the item
  // already present kept its own values.
  EXPECT_EQ(Itens(ordem), "1:2000:36:36:804:P 3:4500:2,1:2,1:802:P") << "each with its product's sheet";
}

TEST_F(RegrasSincronizacaoTest, ClearingTheProformaWhereNoneIsRequiredAsksNothingAndKeepsTheItems) {
  // Gives the order a proforma, so that there is one to clear.
  Executa("UPDATE DUVKA_VEN.ORDEM_VENDA SET ID_PROFORMA = 4121 WHERE ID_ORDEM_VENDA = 853");
  const std::string itens = Itens(853);
  Empresa(2);
  // Altera opens an order of the chosen company and category, so the category has to be picked
  // before it.
  QTest::mouseClick(list.rbSemContrato, Qt::LeftButton);
  Altera(853, [&] {
    // Sets the field to null directly. The same change on order 4111 of this company is refused by
    // the rule that makes the proforma compulsory.
    Campo("NUMERO_PROFORMA").Clear();
    Grava();
    if (editor().isVisible()) Desiste();
  });
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(script.Texts(), QStringList()) << script.Texts().join(" | ").toStdString();
  EXPECT_TRUE(Lido("SELECT ID_PROFORMA FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 853").IsNull());
  EXPECT_EQ(Itens(853), itens);
}

}  // namespace
}  // namespace duvka::exportorder::test
