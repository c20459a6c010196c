// The Creldan certificate: items at a column base that follows the billing
// method, the end marker and the continuation, the separator, the observation
// of at most three lines, and its form-level data block in both modes.
#include <gtest/gtest.h>

#include "ShortBench.h"
#include "layouts/short/ShortLayouts.h"

namespace duvka::layouts::short_template {
namespace {

using test::PagePlacements;

constexpr report::TFonteSet k64 = 64, k16 = 16;

// The fixture holds one bench, and gtest builds a new fixture for each test, so orders, form
// fields and the billing method set in one test do not reach the next.
class CreldanCertificate : public testing::Test {
 protected:
  ShortBench bench;
};

TEST_F(CreldanCertificate, OrdinaryMethodPrintsTheHostsTotalsAndEverySifOfTheOrders) {
  const std::int64_t plant = bench.AddOrder({.items = 1});
  const std::int64_t branch = bench.AddOrder({.items = 1, .company = 2});
  bench.Fill({plant, branch});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  form.ContadorDiversos = 1;  // the host's count of parties: no "DIVERSOS"
  form.ConsignatarioAnterior = "CONSIGNATARIO ANTERIOR";
  form.TotalPesoAnterior = 1234.5;
  form.TotalQuantidadeAnterior = 61;
  const std::vector<PagePlacements> pages = bench.PrintFilled(impressao_certificado_sanitario_creldan);

  ASSERT_EQ(pages.size(), 1u);
  const PagePlacements expected = {
      {12, 20, kContrafile, k64},
      {12, 98, Right("100,000", 15), k64},
      {12, 117, Right("5,00", 12), k64},
      {12, 137, "CAIXAS", k64},
      {13, 20, kContrafile, k64},
      {13, 98, Right("100,000", 15), k64},
      {13, 117, Right("5,00", 12), k64},
      {13, 137, "CAIXAS", k64},
      {14, 15, Stars(89), k16},
      {23, 30, "9002", k64},
      {23, 60, "0", k64},
      {23, 77, Right("1.234,500", 15), k64},
      {23, 97, Right("61,00", 10), k64},
      {23, 113, "0 GRAUS", k64},
      {26, 37, "VILA MODELO", k64},
      {26, 103, kEmpresa, k64},
      {27, 33, "FRIGOEXEMPLO", k64},
      {27, 103, "CONSIGNATARIO ANTERIOR", k64},
      // "S.I.F. " and the branch's SIF, then the list of both SIFs over it, 5 columns apart.
      {28, 47, "S.I.F 9990 99902", k64},
      {28, 103, kEmpresa, k64},
      {29, 39, "Rodoviário - RODOVIARIO", k64},
      {29, 96, kDestino, k64},
      {30, 100, "LC-000123", k64},
      {31, 87, "01", k64},
      {34, 94, "03", k16},
      {34, 106, "Março", k16},
      {34, 135, "2026", k16},
  };
  EXPECT_TRUE(test::SamePlacements(pages[0], expected));
  // The base column stays 0 here, so items begin at column 20. The form fields set before the
  // print keep their values, while TotalPeso takes the sum of the items, 2 x 100.
  EXPECT_EQ(form.ColunaBase, 0);
  EXPECT_DOUBLE_EQ(form.TotalPesoAnterior, 1234.5);
  EXPECT_DOUBLE_EQ(form.TotalPeso, 200);
}

TEST_F(CreldanCertificate, MetodoCShiftsTheItemsCopiesTheTotalsAndContinuesOverTheEndMarker) {
  bench.UseBillingMethod("METODO_C");
  const std::string observation = std::string(82, 'P') + "   " + std::string(10, 'Q');
  const std::int64_t order = bench.AddOrder({.items = 10, .observation = observation});
  bench.Fill({order}, {.observation = "LOTES CONFERIDOS"});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  form.CheckDesdobramento.Checked = true;
  form.EditDesdobramentoPontoEmbarque.SetText("PONTO D");
  form.EditDesdobramentoMarca.SetText("MARCA D");
  form.EditDesdobramentoOrigem.SetText("ORIGEM D");
  form.EditDesdobramentoRemetente.SetText("REMETENTE D");
  form.EditDesdobramentoEmbarcador.SetText("EMBARCADOR D");
  const std::vector<PagePlacements> pages = bench.PrintFilled(impressao_certificado_sanitario_creldan);

  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(test::LinesAt(pages[0], 10), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
  const PagePlacements block = {
      {22, 80, "Totais", k64},
      {22, 88, Right("1.000,000", 15), k64},
      {22, 107, Right("50,00", 12), k64},
      {23, 25, "9001", k64},
      {23, 75, "0", k64},
      {23, 129, "0 GRAUS", k64},
      {25, 28, "PONTO D", k64},
      {25, 92, "REMETENTE D", k64},
      {26, 27, "MARCA D", k64},
      {26, 37, "VILA MODELO", k64},
      {26, 96, kCliente, k64},
      {27, 36, "ORIGEM D", k64},
      {27, 52, "S.I.F. 99901", k64},
      {27, 93, "EMBARCADOR D", k64},
      {28, 27, "RODOVIARIO", k64},
      {28, 47, "S.I.F. 99901", k64},
      {28, 88, kDestino, k64},
      {29, 74, std::string(82, 'P'), k64},
      {30, 20, "LC-000123", k64},
      {30, 74, std::string(10, 'Q'), k64},
      {31, 93, "01", k64},
      {34, 84, "03", k16},
      {34, 96, "Março", k16},
      {34, 125, "2026", k16},
  };
  PagePlacements first = block;
  // The packing starts at column 127 and the continuation at 130, so "CAI" is what remains of
  // "CAIXAS". The two blanks at the end bring the continuation to 13 characters, the length of the
  // end marker, and nothing of that marker shows.
  first.push_back({21, 127, "CAICONTINUA...  ", k64});  // over the packing and "FINALIZADO   "
  EXPECT_TRUE(test::HasPlacements(pages[0], first));
  PagePlacements second = block;
  second.push_back({12, 5, "LOTES CONFERIDOS", k64});
  EXPECT_TRUE(test::SamePlacements(pages[1], second));
  // Under this method the computed totals are copied into the form's earlier-total fields, unlike
  // the ordinary method, which leaves them alone.
  EXPECT_DOUBLE_EQ(form.TotalPesoAnterior, 1000);
  EXPECT_DOUBLE_EQ(form.TotalQuantidadeAnterior, 50);
}

TEST(CreldanObservation, TakesAtMostThreeLinesOf126Characters) {
  struct Case {
    int length;
    std::vector<int> lines;  // separator, then the observation lines
    std::string last;
  };
  // The lengths sit just past each line boundary: 127 is 126 + 1 and needs a second line, 253 is 2
  // x 126 + 1 and needs a third. Of 400 characters, 3 x 126 = 378 are printed and the last 22 are
  // dropped.
  for (const Case& c : {Case{1, {13, 14}, "A"}, Case{127, {13, 14, 15}, "A"},
                        Case{253, {13, 14, 15, 16}, "A"}, Case{400, {13, 14, 15, 16}, std::string(126, 'A')}}) {
    // A bench for each length keeps the orders and form state of one case out of the next.
    ShortBench local;
    const std::vector<PagePlacements> pages = local.PrintOrders(
        impressao_certificado_sanitario_creldan, {{.items = 1}}, {.observation = std::string(c.length, 'A')});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(test::LinesAt(pages[0], 15), c.lines) << c.length;
    EXPECT_TRUE(test::HasPlacements(pages[0], {{c.lines.back(), 15, c.last, k64}})) << c.length;
  }
}

}  // namespace
}  // namespace duvka::layouts::short_template
