// The run with continuation pages, through the Telquin certificate (edible
// and inedible geometry), the page break and the observation slices, the
// batches it stamps, what it writes back into the form, the print without
// products, and the Hobrant guide's two layouts.
#include <gtest/gtest.h>

#include "ShortBench.h"
#include "layouts/short/ShortLayouts.h"
#include "platform/dataset/Errors.h"

namespace duvka::layouts::short_template {
namespace {

using test::LayoutBench;
using test::OrderSpec;
using test::PagePlacements;

// Typed as the device's font set, so they can stand as the last value of a placement without a
// conversion.
constexpr report::TFonteSet k64 = 64, k16 = 16;

// GoogleTest builds the fixture anew for each test, so forms, orders and stamps do not carry over
// between them.
class ContinuationLayouts : public testing::Test {
 protected:
  ShortBench bench;
};

TEST_F(ContinuationLayouts, EdibleTelquinCertificateUsesTheTenLineAreaAndTheFullDataBlock) {
  const std::vector<PagePlacements> pages =
      bench.PrintOrders(impressao_certificado_sanitario_telquin, {{.items = 2}});
  ASSERT_EQ(pages.size(), 1u);
  PagePlacements expected;
  for (int line : {15, 16}) {
    expected.push_back({line, 4, kContrafile, k64});
    expected.push_back({line, 72, Right("100,000", 15), k64});
    expected.push_back({line, 92, Right("5,00", 9), k64});
    expected.push_back({line, 109, "CAIXAS", k64});
  }
  for (int line = 17; line <= 24; ++line) expected.push_back({line, 4, Stars(132), k64});
  const PagePlacements block = {
      {25, 22, "9001", k64},
      {25, 55, "0", k64},
      {25, 72, Right("200,000", 15), k64},
      {25, 92, Right("10,000", 9), k64},
      {25, 109, "0 GRAUS", k64},
      {27, 33, "VILA MODELO/MT", k64},
      {27, 89, kEmpresa, k64},
      {28, 33, "FRIGOEXEMPLO", k64},
      {28, 89, kCliente, k64},
      {29, 33, kOrigem, k64},
      {29, 89, kEmpresa, k64},
      {30, 33, "RODOVIARIO - AAA0A01", k64},
      {30, 89, kDestino, k64},
      {31, 89, "LC-000123", k64},
      {33, 71, "01", k64},
      {35, 62, Right("VILA MODELO,", 30), k64},
      {35, 94, "16", k16},
      {35, 107, "Dezembro", k16},
      {35, 130, "26", k16},
  };
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_TRUE(test::SamePlacements(pages[0], expected));
}

TEST_F(ContinuationLayouts, InedibleTelquinCertificateUsesTheTwelveLineAreaAndTheShortDataBlock) {
  bench.Form().TimeHoraLacre.Time = dataset::EncodeTime(14, 30, 0, 0);
  const std::vector<PagePlacements> pages =
      bench.PrintOrders(impressao_certificado_sanitario_telquin, {{.items = 1, .products = {4}}});
  ASSERT_EQ(pages.size(), 1u);
  PagePlacements expected = {
      {12, 4, kFarinha, k64},
      {12, 76, Right("100,000", 15), k64},
      {12, 96, Right("5,00", 9), k64},
      {12, 113, "SACOS", k64},
  };
  // One item leaves eleven of the twelve lines to be filled with stars.
  for (int line = 13; line <= 23; ++line) expected.push_back({line, 4, Stars(132), k64});
  const PagePlacements block = {
      {25, 22, "9001", k64},
      {25, 55, "0", k64},
      {25, 76, Right("100,000", 15), k64},
      {25, 96, Right("5,000", 9), k64},
      {25, 113, "0 GRAUS", k64},
      {27, 89, kEmpresa, k64},
      {28, 89, kCliente, k64},
      {29, 89, kEmpresa, k64},
      {30, 89, kDestino, k64},
      {31, 33, "14:30:00", k64},
      {31, 89, "LC-000123", k64},
      {35, 75, "16", k16},
      {35, 103, "Dezembro", k16},
      {35, 121, "26", k16},
  };
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_TRUE(test::SamePlacements(pages[0], expected));
}

// The eleventh item does not fit the ten-line area. Totals are those of each page: 10 * 100 =
// 1.000 and 10 * 5 = 50 on the first, 100 and 5 on the second.
TEST_F(ContinuationLayouts, OneItemMoreThanTheAreaContinuesOnASecondPageWithItsOwnTotals) {
  const std::vector<PagePlacements> pages =
      bench.PrintOrders(impressao_certificado_sanitario_telquin, {{.items = 11}});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(test::LinesAt(pages[0], 4), (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
  EXPECT_TRUE(test::HasPlacements(pages[0], {{25, 72, Right("1.000,000", 15), k64},
                                             {25, 92, Right("50,000", 9), k64},
                                             {25, 124, "CONTINUA...", k64}}));
  EXPECT_TRUE(test::HasPlacements(pages[1], {{15, 4, kContrafile, k64},
                                             {16, 4, Stars(132), k64},
                                             {24, 4, Stars(132), k64},
                                             {25, 72, Right("100,000", 15), k64},
                                             {25, 92, Right("5,000", 9), k64}}));
  // Page two has no "CONTINUA..." on the block line, so that line holds fewer placements than on
  // page one.
  EXPECT_TRUE(test::OnLine(pages[1], 25).size() < test::OnLine(pages[0], 25).size());
}

// The label and the text make 5 + 128 = 133 characters against a slice of 132. The first slice
// takes 127 A and the second the last one, completed with 131 stars.
TEST_F(ContinuationLayouts, ObservationIsSlicedAndTheLastSliceFilledWithStars) {
  const std::string observation(128, 'A');  // "OBS: " and 128 characters: one more than a slice
  const std::vector<PagePlacements> pages = bench.PrintOrders(
      impressao_certificado_sanitario_telquin, {{.items = 1}}, {.observation = observation});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(test::HasPlacements(pages[0], {{16, 4, "OBS: " + std::string(127, 'A'), k64},
                                             {17, 4, "A" + Stars(131), k64},
                                             {18, 4, Stars(132), k64}}));
}

// Ten items use up the area, so the observation has no line left on the first page. The break
// comes before the slice is printed, and page two holds only the observation, with a total weight
// of zero because totals restart with the page.
TEST_F(ContinuationLayouts, ObservationPassingTheAreaBreaksThePageBeforeTheSlice) {
  const std::vector<PagePlacements> pages = bench.PrintOrders(
      impressao_certificado_sanitario_telquin, {{.items = 10}}, {.observation = "LACRADO"});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(test::HasPlacements(pages[0], {{25, 124, "CONTINUA...", k64}}));
  EXPECT_TRUE(test::HasPlacements(pages[1], {{15, 4, "OBS: LACRADO" + Stars(120), k64},
                                             {25, 72, Right("0,000", 15), k64}}));
}

// Three orders separate the conditions: two are listed, one of them for company 2, and one exists
// without being listed. Batches of both listed orders are stamped, while the foreign batch of a
// listed order and the batch of the unlisted one stay untouched.
TEST_F(ContinuationLayouts, StampsEveryListedOrdersBatchesOfTheCompanysSifOnly) {
  const std::int64_t first = bench.AddOrder({.items = 2});
  const std::int64_t branch = bench.AddOrder({.items = 1, .company = 2});
  const std::int64_t unlisted = bench.AddOrder({.items = 1});
  // The routine printed below is a certificate, yet the stamp carries "G": its letter follows the
  // transitGuide choice and not the layout, and its number is the document number given here.
  bench.Fill({first, branch}, {.documentNumber = 77, .transitGuide = true, .observation = ""});
  bench.Print(impressao_certificado_sanitario_hobrant);

  const LayoutBench::Stamp guide77{"G", 77};
  EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(first, 1)), guide77);
  EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(first, 2)), guide77);
  EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(branch, 1)), guide77);
  // A default-constructed Stamp stands for a batch without a stamp.
  EXPECT_EQ(bench.StampOf(LayoutBench::ForeignLotOf(first)), (LayoutBench::Stamp{}));
  EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(unlisted, 1)), (LayoutBench::Stamp{}));
}

// Two orders of different customers make the run's parties "DIVERSOS", while a typed consignee
// takes precedence in UltimoConsignatario and is cut to 34 characters. The totals left in the form
// are those of the last page, not of the whole run.
TEST_F(ContinuationLayouts, WritesTheRunsPartiesAndTheCurrentPagesTotalsBackIntoTheForm) {
  bench.Form().EditConsignatario.SetText("CONSIGNATARIO DIGITADO COM MAIS DE TRINTA E QUATRO LETRAS");
  // Distinct weights and quantities per order make the page split visible: 10 + 7 and 2 + 3 can
  // only come from one item of each order.
  bench.PrintOrders(impressao_certificado_sanitario_yulmere_alimentos,
                    {{.items = 12, .weight = 10, .quantity = 2},
                     {.items = 1, .weight = 7, .quantity = 3, .customer = 101}});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  EXPECT_EQ(form.UltimoConsignatario, "CONSIGNATARIO DIGITADO COM MAIS DE");
  EXPECT_EQ(form.UltimoDestino, "DIVERSOS");
  EXPECT_DOUBLE_EQ(form.TotalPeso, 10 + 7);  // the second page holds the twelfth item and the last
  EXPECT_DOUBLE_EQ(form.TotalQuantidade, 2 + 3);
  EXPECT_EQ(form.ConsignatarioAtual, "DIVERSOS");
  EXPECT_TRUE(form.ConsignatarioDestinoVerificado);
}

// An order that was not invoiced yields no products. The user sees one message, then EAbort ends
// the print without a second one, and neither batches nor paper are touched.
TEST_F(ContinuationLayouts, WithoutProductsTheCertificateAbortsSilentlyAfterTheMessage) {
  const std::int64_t order = bench.AddOrder({.items = 1, .invoiced = false});
  bench.Fill({order});
  EXPECT_THROW(bench.Print(impressao_certificado_sanitario_telquin), dataset::EAbort);
  EXPECT_EQ(bench.Messages(), QStringList{"Não há produtos para imprimir!"});
  EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(order, 1)), (LayoutBench::Stamp{}));
  // The device still has a first page at this point, so at(0) is valid and the page is expected to
  // be blank.
  EXPECT_TRUE(test::Placements(bench.Form().RDprintPrincipal).at(0).empty());
}

// Eleven items of two lines fill 15 to 36, and the twelfth moves to the second page. The first
// page therefore totals 11 * 100 = 1.100. Certificate and guide differ only in the line of
// "CONTINUA...".
TEST(OndrickLayouts, ValidityLinesCountInTheAreaAndPlaceTheContinuationByLayout) {
  // Every item takes two lines (its validity line under it); the twelfth no longer fits.
  struct Case {
    const char* name;
    LayoutBench::Routine routine;
    int continuaLine;  // the certificate: the previous item's last line; the guide: the current line
  };
  // The text has 23 characters, and stars complete the validity line to 150.
  const std::string validity = "25/02/2026 A 27/03/2026";
  for (const Case& c : {Case{"certificate", impressao_certificado_sanitario_ondrick, 36},
                        Case{"guide", impressao_guia_transito_ondrick, 37}}) {
    ShortBench bench;
    const std::vector<PagePlacements> pages = bench.PrintOrders(c.routine, {{.items = 12}});
    ASSERT_EQ(pages.size(), 2u) << c.name;
    EXPECT_TRUE(test::HasPlacements(pages[0], {{15, 7, kContrafile, k64},
                                               {16, 7, validity + Stars(150 - 23), k64},
                                               {35, 7, kContrafile, k64},
                                               {38, 93, Right("1.100,000", 15), k64}}))
        << c.name;
    // Over the validity line's stars, where it ends on that line.
    EXPECT_EQ(bench.Form().RDprintPrincipal.Pagina(1).Line(c.continuaLine).substr(134, 11), "CONTINUA...") << c.name;
    EXPECT_TRUE(test::HasPlacements(pages[1], {{15, 7, kContrafile, k64}, {16, 7, validity + Stars(150 - 23), k64}}))
        << c.name;
  }
}

// The general observation is put in capitals. The one given to the print is empty, yet the blanks
// around it stay, hence the two blanks between GERAL and PEDIDO.
TEST(HobrantCertificate, ObservationJoinsItsThreeSourcesWithBlanks) {
  ShortBench bench;
  bench.Form().EditObservacaoGeral.SetText("geral");
  const std::vector<PagePlacements> pages = bench.PrintOrders(
      impressao_certificado_sanitario_hobrant, {{.items = 1, .observation = "PEDIDO"}}, {.observation = ""});
  EXPECT_TRUE(test::HasPlacements(pages.at(0), {{15, 5, PadRightStars("OBS: GERAL  PEDIDO", 132), k64}}));
}

// One item more than a page holds forces a second page, so each layout's capacity is checked
// together with its positions.
TEST(HobrantGuide, FollowsTheAlternativeLayoutSwitch) {
  struct Case {
    int alternative;
    int firstLine, itemsPerPage, blockLine, dateLine;
  };
  for (const Case& c : {Case{0, 15, 9, 25, 35}, Case{1, 16, 12, 29, 49}}) {
    ShortBench local;
    // Must be set before the print, since the routine takes its geometry from the form.
    local.Form().LayoutAlternativo = c.alternative;
    const std::vector<PagePlacements> pages =
        local.PrintOrders(impressao_guia_transito_hobrant, {{.items = c.itemsPerPage + 1}});
    ASSERT_EQ(pages.size(), 2u) << c.alternative;
    std::vector<int> lines;
    for (int i = 0; i < c.itemsPerPage; ++i) lines.push_back(c.firstLine + i);
    // Equality also proves that nothing else stands at column 8 of the full page.
    EXPECT_EQ(test::LinesAt(pages[0], 8), lines) << c.alternative;
    EXPECT_TRUE(test::HasPlacements(pages[1], {{c.firstLine, 8, kContrafile, k64},
                                               {c.blockLine, 70, Right("100,000", 15), k64},
                                               {c.dateLine, c.alternative ? 92 : 95, "16", k16}}))
        << c.alternative;
  }
}

}  // namespace
}  // namespace duvka::layouts::short_template
