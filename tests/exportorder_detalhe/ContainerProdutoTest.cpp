// The container form's product lines: what each container lists, its keys,
// loading sequences, totals and checks.
#include "ContainerFixture.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/Dialogs.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

class ContainerProdutoTest : public ContainerTest {
 protected:
  dataset::Query& Linhas() { return Form().Q_ContainerProduto; }
  // The keys of the lines the form lists, in its order.
  std::vector<int> Chaves() {
    std::vector<int> chaves;
    for (Linhas().First(); !Linhas().Eof(); Linhas().Next())
      chaves.push_back(Linhas().FieldByName("ID_CONTAINER_PRODUTO").AsInteger());
    return chaves;
  }
};

TEST_F(ContainerProdutoTest, AContainerListsItsLinesWithTheirTotalsOnWhatWasStuffed) {
  NaOrdem([&] {
    Modifica(931, [&] {
      EXPECT_EQ(Chaves(), std::vector<int>{33211});
      Linhas().First();
      EXPECT_EQ(Linhas().FieldByName("CODIGO_PRODUTO").AsString(), "1002");
      EXPECT_DOUBLE_EQ(Linhas().FieldByName("VALOR_TOTAL").AsFloat(), 62370.0) << "7700 ordered at 8.10";
      EXPECT_EQ(Linhas().FieldByName("CRITERIOS").AsString(), "Não");
      EXPECT_EQ(Linhas().FieldByName("DESCRICAO_TIPO_UNIDADE").AsString(), "Peso");
      EXPECT_EQ(Linhas().FieldByName("VALOR").DisplayText(), "8,10000");
      EXPECT_EQ(Linhas().FieldByName("VALOR_TOTAL").DisplayText(), "62.370,00");
    });
  });
}

TEST_F(ContainerProdutoTest, AReleasedContainerListsOnlyTheLinesOfItsShippingOrder) {
  Execute("UPDATE DUVKA_VEN.CONTAINER_PRODUTO SET SEQUENCIAL_PEDIDO = 3341 WHERE ID_CONTAINER_PRODUTO IN (33231, 33233)");
  NaOrdem([&] {
    Modifica(933, [&] {
      EXPECT_EQ(Chaves(), (std::vector<int>{33231, 33233}));
      Linhas().First();
      EXPECT_DOUBLE_EQ(Linhas().FieldByName("VALOR_TOTAL").AsFloat(), 98010.0) << "12100 stuffed at 8.10";
      EXPECT_EQ(Linhas().FieldByName("CRITERIOS").AsString(), "Sim");
    });
    Modifica(935, [&] { EXPECT_EQ(Chaves(), std::vector<int>{33251}) << "not released: every line"; });
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
