// The guides with observation lines: the data block chosen by the print
// switches, the memo lines on a new page, the sinop guide's single page and
// its memo put back on every path, and the cassilandia block under "METODO_C".
#include <gtest/gtest.h>

#include "ShortBench.h"
#include "layouts/short/ShortLayouts.h"

namespace duvka::layouts::short_template {
namespace {

using test::PagePlacements;

constexpr report::TFonteSet k64 = 64, k16 = 16;

// Gives the line numbers from first to last, both included, so Lines(11, 22) has twelve entries.
// It is empty when first is greater than last.
std::vector<int> Lines(int first, int last) {
  std::vector<int> lines;
  for (int line = first; line <= last; ++line) lines.push_back(line);
  return lines;
}

TEST(KestwinGuide, PrintSwitchesChooseTheAlternativeBlockOnlyForDataWithoutFreight) {
  struct Case {
    int imprimeDados, somaFrete;
    bool alternative;
  };
  // Only data printing switched on together with freight switched off selects the alternative
  // block; changing either switch brings the kestwin block back.
  for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
    ShortBench bench;
    bench.Db().Execute("UPDATE DUVKA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = " +
                       std::to_string(c.imprimeDados) + ", SOMA_FRETE_NOTA = " + std::to_string(c.somaFrete) +
                       " WHERE CODIGO_EMPRESA = 1");
    const std::vector<PagePlacements> pages = bench.PrintOrders(ImpressaoGuiaTransitoKestwin, {{.items = 1}});
    ASSERT_EQ(pages.size(), 1u);
    const PagePlacements alternative = {{22, 25, "9001", k64}, {26, 31, "CRELDAN", k64}};
    const PagePlacements kestwin = {{23, 25, "9001", k64}, {27, 30, "RODOVIARIO", k64}};
    const std::string which = c.alternative ? "alternative" : "kestwin";
    EXPECT_TRUE(test::HasPlacements(pages[0], c.alternative ? alternative : kestwin)) << which;
    // The starting line of the block that was not chosen must be empty, otherwise a print of both
    // blocks would pass the check above.
    EXPECT_TRUE(test::OnLine(pages[0], c.alternative ? 23 : 22).empty()) << which;
  }
}

TEST(KestwinGuide, FullPageAndMemoPutTheMemoOnANewPageWithoutSeparator) {
  ShortBench bench;
  bench.Db().Execute("UPDATE DUVKA_VEN.PARAMETROS SET SOMA_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
  const std::vector<PagePlacements> pages = bench.PrintOrders(
      ImpressaoGuiaTransitoKestwin, {{.items = 12}}, {.observation = "PRIMEIRA LINHA\nSEGUNDA LINHA"});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(test::LinesAt(pages[0], 10), Lines(11, 22));
  EXPECT_TRUE(test::HasPlacements(pages[0], {{22, 68, Right("100,000", 15), k64}, {23, 25, "9001", k64}}));
  // The label on the page's first memo line only, the memo text six columns after its start.
  EXPECT_TRUE(test::HasPlacements(pages[1], {{11, 6, "OBS : PRIMEIRA LINHA", k16},
                                             {12, 6, "      SEGUNDA LINHA", k16},
                                             {23, 25, "9001", k64}}));
  // Column 10 is where items start, so this shows that page two repeats none of them.
  EXPECT_TRUE(test::LinesAt(pages[1], 10).empty());
}

TEST(KestwinGuide, MemoGoingOnANewPageTakesTheLabelAgain) {
  ShortBench bench;
  bench.Db().Execute("UPDATE DUVKA_VEN.PARAMETROS SET SOMA_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
  const std::vector<PagePlacements> pages =
      bench.PrintOrders(ImpressaoGuiaTransitoKestwin, {{.items = 10}}, {.observation = "UM\nDOIS\nTRES"});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(test::HasPlacements(pages[0], {{21, 8, Stars(73), k16}, {22, 6, "OBS : UM", k16}}));
  EXPECT_TRUE(test::HasPlacements(pages[1], {{11, 6, "OBS : DOIS", k16}, {12, 6, "      TRES", k16}}));
}

TEST(SinopGuide, PrintsEveryItemOnOnePageAndEndsTheMemoWithTheOrdersObservation) {
  ShortBench bench;
  const std::vector<PagePlacements> pages = bench.PrintOrders(
      impressao_guia_transito_sinop, {{.items = 40, .observation = "ORDEM X"}}, {.observation = "A"});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(test::LinesAt(pages[0], 7), Lines(15, 54));
  EXPECT_TRUE(test::HasPlacements(pages[0], {{55, 6, Stars(73), k16}, {56, 6, "OBS : A ORDEM X", k16}}));
  // The order's observation is joined to the memo only for the print. Afterwards the form holds
  // the user's text alone, so a second print would not add it twice.
  EXPECT_EQ(bench.Form().MemoObservacao.Text(), "A");
  EXPECT_DOUBLE_EQ(bench.Form().TotalPeso, 4000);
}

TEST(SinopGuide, MemoIsPutBackAsOneLineAlsoWhenThePrintFails) {
  ShortBench bench;
  const std::int64_t order = bench.AddOrder({.items = 1});
  bench.Fill({order}, {.observation = "A\nB"});
  dataset::Query& itens = bench.Form().QueryItens;
  itens.Close();
  // The item query is reopened with four columns and none for weight or quantity, and the test
  // counts on the print throwing over this row.
  itens.SQL.SetText("SELECT 'ITEM' DESCRICAO, 'ORDEM X' OBSERVACAO_CERTIFICADO, 'C' CONSIGNATARIO, 'D' DESTINO FROM DUAL");
  itens.Open();
  EXPECT_THROW(bench.Print(impressao_guia_transito_sinop), std::exception);
  // The line break has become a blank and "ORDEM X" is absent, so the memo was restored although
  // the exception left the routine early.
  EXPECT_EQ(bench.Form().MemoObservacao.Text(), "A B");
}

TEST(CassilandiaGuide, MetodoCWithoutItemsPrintsTheTotalsTheFormHeld) {
  ShortBench bench;
  bench.UseBillingMethod("METODO_C");
  const std::int64_t order = bench.AddOrder({.items = 0});
  bench.Fill({order});
  bench.Form().TotalPeso = 321;
  bench.Form().TotalQuantidade = 7;
  const std::vector<PagePlacements> pages = bench.PrintFilled(impressao_guia_transito_kestwin_cassilandia);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(test::HasPlacements(pages[0], {{24, 68, Right("321,000", 15), k64},
                                             {24, 91, Right("7,00", 9), k64},
                                             {28, 28, "S.I.F 99901", k64},
                                             {34, 70, "16", k16},
                                             {34, 115, "26", k16}}));
  EXPECT_TRUE(test::LinesAt(pages[0], 2).empty());  // no separator over an empty item area
}

}  // namespace
}  // namespace duvka::layouts::short_template
