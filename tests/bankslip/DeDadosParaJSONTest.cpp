/*
 * Checks the five mapping lists that tie dataset column names to API names and JSON types. The
 * lists are shared by the whole process: CriarMapeamentos builds them, the Campos functions return
 * pointers to them, and LiberarMapeamentos drops them. Each test creates and releases them itself,
 * so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include "bankslip/DeDadosParaJSON.h"

namespace duvka::bankslip {
namespace {

int QuantosSemNome(const ListaMapeamento& lista) {
  int n = 0;
  for (int i = 0; i < lista.Count(); ++i) n += lista.Nome(i).empty() ? 1 : 0;
  return n;
}

TEST(DeDadosParaJSON, BuildsTheFiveListsAtLoadAndReleasesThemAtUnload) {
  CriarMapeamentos();
  // A second call must not append the entries again, or the counts below would double.
  CriarMapeamentos();
  ASSERT_NE(CamposTitulo(), nullptr);
  EXPECT_EQ(CamposTitulo()->Count(), 58);
  EXPECT_EQ(QuantosSemNome(*CamposTitulo()), 26);
  EXPECT_EQ(CamposImpressao()->Count(), 1);
  EXPECT_EQ(CamposCedente()->Count(), 11);
  EXPECT_EQ(CamposConta()->Count(), 10);
  EXPECT_EQ(CamposConvenio()->Count(), 15);

  LiberarMapeamentos();
  // One release undoes both creations, since calls are not counted, and the accessors return null
  // until the lists are built again.
  EXPECT_EQ(CamposTitulo(), nullptr);
  EXPECT_EQ(CamposConvenio(), nullptr);
  CriarMapeamentos();
  EXPECT_EQ(CamposTitulo()->Count(), 58);
  LiberarMapeamentos();
}

TEST(DeDadosParaJSON, LookupsFindTheFirstEntryOfAName) {
  CriarMapeamentos();
  const TDeDadosParaJSON* valor = CamposTitulo()->Procurar("VALOR");
  ASSERT_NE(valor, nullptr);
  EXPECT_EQ(valor->NomeColunaDataSet, "VALOR");
  EXPECT_EQ(valor->NomeColunaAPI, "TituloValor");
  EXPECT_EQ(valor->TipoDoCampoJSON, TJSONTipoCampo::tpMoney);
  // Entries without a name are legal, so an empty search text finds the first of them instead of
  // returning null.
  EXPECT_EQ(CamposTitulo()->Procurar("")->NomeColunaAPI, "TituloCodDesconto");
  EXPECT_EQ(CamposTitulo()->Item(57).NomeColunaAPI, "TituloTipoCobranca");
  EXPECT_EQ(CamposImpressao()->Procurar("TIPO_IMPRESSAO_PLUGBOLETO")->TipoDoCampoJSON, TJSONTipoCampo::tpInteger);
  EXPECT_EQ(CamposConvenio()->Procurar("Conta")->TipoDoCampoJSON, TJSONTipoCampo::tpInteger);
  EXPECT_EQ(CamposConvenio()->Procurar("ConvenioUtilizaVan")->TipoDoCampoJSON, TJSONTipoCampo::tpBoolean);
  const TDeDadosParaJSON* conta = CamposConta()->Procurar("ContaValidacaoAtiva");
  EXPECT_EQ(conta->TipoDoCampoJSON, TJSONTipoCampo::tpBoolean);
  // An entry may have a name and a type but neither column name, so callers must allow for empty
  // ones.
  EXPECT_TRUE(conta->NomeColunaDataSet.empty());
  EXPECT_TRUE(conta->NomeColunaAPI.empty());
  EXPECT_EQ(CamposCedente()->Nome(10), "CedenteEmail");
  EXPECT_EQ(CamposTitulo()->Procurar("NAO_EXISTE"), nullptr);
  LiberarMapeamentos();
}

}  // namespace
}  // namespace duvka::bankslip
