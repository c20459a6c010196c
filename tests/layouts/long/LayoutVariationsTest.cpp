// Where single layouts depart from the common flow: dates, cut and fixed
// texts, columns that move with the occasion, and slice widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/long/LongLayouts.h"
#include "platform/dataset/DateTime.h"
#include "support/LayoutBench.h"
#include "support/Placements.h"

namespace duvka::layouts {
namespace {

using test::HasPlacements;
using test::LayoutBench;
using test::PagePlacements;
using test::Placements;

constexpr report::TFonteSet k64 = 64;
constexpr int kInedibleProduct = 4;

// The count must not be negative, since the cast would turn it into a huge size.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Prints the filled form through the bench and returns what reached the main device, page by page.
std::vector<PagePlacements> Print(LayoutBench& bench, LayoutBench::Routine routine) {
  bench.Print(routine);
  return Placements(bench.Form().RDprintPrincipal);
}

TEST(LayoutVariations, JiparanaCutsTheConsigneeMarksAMissingSealTimeAndMovesTheSealNumber) {
  LayoutBench bench;
  // 17 items are one more than the 16 a page holds, so there is one block closed by a page break
  // and one closed by the end of the print.
  bench.Fill({bench.AddOrder({.items = 17, .products = {kInedibleProduct}})});
  // Of the 43 characters typed here the first 36 are printed, up to COMPRIDO.
  bench.Form().EditConsignatario.SetText("CONSIGNATARIO DE NOME MUITO COMPRIDO DEMAIS");
  const std::vector<PagePlacements> pages = Print(bench, impressao_certificado_sanitario_quennor_jiparana);
  ASSERT_EQ(pages.size(), 2u);
  // These fields stand in the same place on both pages. No seal time was entered, so XXXXXX takes
  // its place, and the year has two digits.
  for (const PagePlacements& page : pages)
    EXPECT_TRUE(HasPlacements(page, {{42, 112, "CONSIGNATARIO DE NOME MUITO COMPRIDO", k64},
                                     {48, 49, "XXXXXX", k64},
                                     {53, 62, Blanks(19) + "VILA MODELO", k64},
                                     {53, 101, "16", k64},
                                     {53, 117, "Dezembro", k64},
                                     {53, 150, "26", k64}}));
  // The seal number is what moves: column 115 in the block of the full page, 112 in the last one.
  EXPECT_TRUE(HasPlacements(pages[0], {{48, 115, "LC-000123", k64}}));
  EXPECT_TRUE(HasPlacements(pages[1], {{48, 112, "LC-000123", k64}}));
}

TEST(LayoutVariations, ZelbrunNonEdibleNamesTheCompanysShipperAndDatesByThePrintSwitch) {
  LayoutBench bench(2);
  const std::int64_t order = bench.AddOrder({.items = 1, .products = {kInedibleProduct}, .observation = "OBS", .company = 2});
  host::PrintChoices choices;
  choices.company = 2;  // its IMPRIME_DADOS_CERTIFICADO is 0
  // The two trailing blanks are deliberate input. The memo is not trimmed before it is joined to
  // the order's observation with one more blank, which gives the three blanks of "MEMO   OBS".
  choices.observation = "MEMO  ";
  bench.Fill({order}, choices);
  // This name and the issue date below must not be printed: the block shows the company's own name
  // as shipper, and with the switch at 0 it shows today, 16 December.
  bench.Form().EditEmbarcador.SetText("EMBARCADOR DIGITADO");
  bench.Form().DateEmissao.Date = dataset::EncodeDate(2026, 3, 10);
  const std::vector<PagePlacements> pages = Print(bench, impressao_certificado_sanitario_zelbrun);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(HasPlacements(pages[0], {{18, 12, "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL", k64},
                                       {31, 12, "MEMO   OBS", k64},
                                       {40, 110, "FRIGORIFICO SARDOVEL S/A", k64},
                                       {49, 66, Blanks(20) + "SERRA AZUL", k64},
                                       {49, 105, "16", k64},
                                       {49, 119, "Dezembro", k64},
                                       {49, 154, "2026", k64}}));
}

TEST(LayoutVariations, WexholdPrintsItsNameAsSenderAndTodayOnEdiblePagesItCloses) {
  LayoutBench bench;
  bench.Db().Execute("UPDATE DUVKA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0 WHERE CODIGO_EMPRESA = 1");
  // Without an establishment of origin the layout falls back to the company's SIF number. 99901 is
  // printed, not the 12345 typed into the form below.
  bench.Db().Execute("UPDATE DUVKA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL WHERE CODIGO_EMPRESA = 1");
  // 17 items on a capacity of 16 give one page closed by the page break and one closed by the end.
  bench.Fill({bench.AddOrder({.items = 17})});
  bench.Form().EditRemetente.SetText("REMETENTE DIGITADO");
  bench.Form().EditSIF.SetText("12345");
  bench.Form().DateEmissao.Date = dataset::EncodeDate(2026, 3, 10);
  const std::vector<PagePlacements> pages = Print(bench, impressao_certificado_sanitario_wexhold);
  ASSERT_EQ(pages.size(), 2u);
  // The sender is the layout's own fixed name on both pages, whatever the form's edit says.
  for (const PagePlacements& page : pages)
    EXPECT_TRUE(HasPlacements(page, {{40, 106, "FRIGORIFICO WEXHOLD LTDA", k64},
                                     {43, 49, "SIF - 99901", k64},
                                     {44, 36, "ROD: AAA0A01", k64}}));
  // The two blocks of one print carry different dates: the page closed when it was full shows
  // today, the last page shows the form's 10 March.
  EXPECT_TRUE(HasPlacements(pages[0], {{53, 101, "16", k64}, {53, 115, "Dezembro", k64}}));
  EXPECT_TRUE(HasPlacements(pages[1], {{20, 8, "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE", k64},
                                       {53, 101, "10", k64},
                                       {53, 115, "Março", k64}}));
}

// The year of an edible guide's last block stands at 148 when
// IMPRIME_DADOS_CERTIFICADO is 1 (it is 1 for the demo's company 1).
TEST(LayoutVariations, QuennorGuidesMoveTheYearOfTheLastEdibleBlock) {
  struct Case {
    LayoutBench::Routine routine;
    int product, items;
    // One expected year for each page, so the size of this list is also the expected number of
    // pages.
    std::vector<test::Placement> yearByPage;
  };
  // The item counts are a page's capacity plus one: 18 + 1, 17 + 1 for products that are not
  // edible, 12 + 1 and 18 + 1. Page 1 keeps the year at 150 throughout; the last page moves it to
  // 148 in the edible cases.
  const std::vector<Case> cases = {
      {impressao_guia_transito_quennor, 1, 19, {{51, 150, "2026", k64}, {51, 148, "2026", k64}}},
      {impressao_guia_transito_quennor, kInedibleProduct, 18, {{50, 150, "2026", k64}, {50, 150, "2026", k64}}},
      {impressao_guia_transito_quennor_iguatemi, 1, 13, {{47, 150, "2026", k64}, {47, 148, "2026", k64}}},
      {ImpressaoGuiaTransitoQuennorSinop, 1, 19, {{50, 150, "2026", k64}, {50, 148, "2026", k64}}},
  };
  for (const Case& c : cases) {
    LayoutBench bench;
    bench.Fill({bench.AddOrder({.items = c.items, .products = {c.product}})});
    const std::vector<PagePlacements> pages = Print(bench, c.routine);
    ASSERT_EQ(pages.size(), c.yearByPage.size());
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(HasPlacements(pages[i], {c.yearByPage[i]}));
  }
}

TEST(LayoutVariations, SinopGuideClosedByTheFinalLoopDatesOnLine51WhenEdible) {
  for (const int product : {1, kInedibleProduct}) {
    LayoutBench bench;
    // The 50 characters need one line. 35 items are 17 beside that line plus a full page of 18,
    // the same split as the 34-item case in LongTemplateTest, so a third page is needed to carry
    // the observation again.
    bench.Fill({bench.AddOrder({.items = 35, .products = {product}, .observation = std::string(50, 'o')})});
    const std::vector<PagePlacements> pages = Print(bench, ImpressaoGuiaTransitoQuennorSinop);
    ASSERT_EQ(pages.size(), 3u);
    const bool edible = product == 1;
    EXPECT_EQ(test::LinesAt(pages[0], 8).back(), 33);
    EXPECT_TRUE(HasPlacements(pages[0], {{50, 101, "16", k64}, {50, 150, "2026", k64}}));
    // The middle page is the one closed by the final loop, and its whole date moves down a line
    // for edible products.
    EXPECT_TRUE(HasPlacements(pages[1], {{edible ? 51 : 50, 101, "16", k64}, {edible ? 51 : 50, 150, "2026", k64}}));
    EXPECT_TRUE(HasPlacements(pages[2], {{33, 8, std::string(50, 'o'), k64}, {50, 150 - (edible ? 2 : 0), "2026", k64}}));
  }
}

TEST(LayoutVariations, IguatemiGuideMovesThePlatesOfNonEdibleBlocksClosedByTheFinalLoop) {
  LayoutBench bench;
  // 130 characters take two lines, and 22 items are the 10 that fit beside them plus a full page
  // of 12; the third page is left for the observation.
  bench.Fill({bench.AddOrder({.items = 22, .products = {kInedibleProduct}, .observation = std::string(130, 'o')})});
  const std::vector<PagePlacements> pages = Print(bench, impressao_guia_transito_quennor_iguatemi);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(HasPlacements(pages[0], {{39, 37, "ROD: AAA0A01", k64}}));
  // Column 34 in place of 37 on this page alone; the pages before and after it keep the usual
  // column.
  EXPECT_TRUE(HasPlacements(pages[1], {{39, 34, "ROD: AAA0A01", k64}}));
  EXPECT_TRUE(HasPlacements(pages[2], {{39, 37, "ROD: AAA0A01", k64}, {27, 8, std::string(120, 'o'), k64}}));
}

TEST(LayoutVariations, NimroseSlicesTheObservationIn131CharactersFromColumnOne) {
  struct Case {
    int items, observation;
    std::vector<int> itemLines, sliceLines;
  };
  for (const Case& c : {Case{13, 131, {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, {30}},
                        Case{12, 132, {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}, {29, 30}}}) {
    LayoutBench bench;
    bench.Fill({bench.AddOrder({.items = c.items, .observation = std::string(static_cast<std::size_t>(c.observation), 'o')})});
    const std::vector<PagePlacements> pages = Print(bench, impressao_guia_transito_nimrose);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<int> items, slices;
    for (const test::Placement& p : pages[0]) {
      // Items and slices both start in column 1, which leaves the first letter to tell them apart:
      // o for the observation, C for the product's description.
      if (p.column != 1) continue;
      (p.text.front() == 'o' ? slices : items).push_back(p.line);
    }
    EXPECT_EQ(items, c.itemLines);
    EXPECT_EQ(slices, c.sliceLines);
    EXPECT_TRUE(HasPlacements(pages[0], {{c.sliceLines.front(), 1, std::string(131, 'o'), k64},
                                         {17, 68, Blanks(8) + "100,000", k64},
                                         {17, 86, Blanks(6) + "5,00", k64}}));
  }
}

// The bench's Quennor certificate prints 3 March from the same kind of order, while this layout
// prints today, 16 December, without the form being changed. The city stands at 64 for edible
// products and at 62 for the others.
TEST(LayoutVariations, IguatemiCertificateDatesTodayAndMovesTheCityOfNonEdibleOnes) {
  for (const int product : {1, kInedibleProduct}) {
    LayoutBench bench;
    bench.Fill({bench.AddOrder({.items = 1, .products = {product}})});
    const std::vector<PagePlacements> pages = Print(bench, impressao_certificado_sanitario_quennor_iguatemi);
    EXPECT_TRUE(HasPlacements(pages.at(0), {{39, 34, "ROD: AAA0A01", k64},
                                            {47, product == 1 ? 64 : 62, Blanks(19) + "VILA MODELO", k64},
                                            {47, 101, "16", k64},
                                            {47, 117, "Dezembro", k64}}));
  }
}

// On the host form's own 136 columns the year of the Quennor certificate
// does not fit: the device refuses it and the print goes on.
TEST(LayoutVariations, AFieldBeyondTheDevicesWidthIsRefusedByTheDevice) {
  LayoutBench bench;
  bench.Fill({bench.AddOrder({.items = 1})});
  report::TRDprint& device = bench.Form().RDprintPrincipal;
  std::vector<std::string> errors;
  // Collects the refusals for this test. The handler holds a reference to errors, so the vector
  // has to live until the print is over.
  device.OnErrorMessage = [&errors](report::TRDprint&, const std::string& message) { errors.push_back(message); };
  // The device is opened and closed here and not through bench.Print, so that the print runs on
  // the form's 136 columns.
  device.Abrir();
  impressao_certificado_sanitario_quennor(bench.Form());
  device.Fechar();
  // Exactly one refusal, for column 150; a further field outside the page would add a second
  // message and fail the comparison.
  EXPECT_EQ(errors, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 150"});
  const PagePlacements line = test::OnLine(Placements(device).at(0), 50);
  // The line keeps its city, day and month, which shows that the refused year did not stop the
  // fields before it.
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line.back().text, "Março");
}

}  // namespace
}  // namespace duvka::layouts
