// The layouts printed from the invoice statement: the Poskell norte
// certificate (key 0 refilled from the orders grid, a page per invoice) and
// the Mirrowan certificate (the observation inside every invoice's band).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/medium/MediumLayouts.h"
#include "support/LayoutBench.h"
#include "support/Placements.h"

namespace duvka::layouts::medium {
namespace {

using test::PagePlacements;
using test::Placements;
using test::SamePlacements;

// A full row of the band at column 9 is 126 characters wide; the Mirrowan certificate sets such a
// row of stars between the items and the observation.
const std::string kStars(126, '*');
// Filler for band rows below the observation, as wide as the row of stars.
const std::string kXs(126, 'X');

// Reads back the order numbers stored under key 0, the list the Poskell norte certificate refills
// before it runs its statement. An empty result means that the key has no rows.
std::vector<double> KeyZero(sql::Connection& db) {
  std::vector<double> orders;
  // Sorted by the statement, so callers can compare with a literal list whatever order the rows
  // were inserted in.
  sql::Cursor rows = db.Query("SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO");
  while (rows.Next()) orders.push_back(rows[0].AsFloat());
  return orders;
}

// Three orders are loaded and two stay selected, so the print must follow the grid and not the
// loaded list. Each invoice gets its own page and totals, and the observation appears on the last
// page only.
TEST(PoskellNorteCertificate, PrintsEachInvoiceOnItsOwnPageWithItsOwnTotals) {
  test::LayoutBench bench;
  bench.Fill({1001, 1002, 1003});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  // The user keeps the first and the third order selected.
  form.GridPedidos.SelectedRows.erase(form.GridPedidos.SelectedRows.begin() + 1);
  form.ConsignatarioAnterior = "SUPERMERCADOS MODELO LTDA";
  form.EditSerie.SetText("1");
  form.EditGrau.SetText("-18");
  form.TimeHoraLacre.Time = dataset::EncodeTime(14, 30, 0, 0);
  form.MemoObservacao.SetText("MANTER CONGELADO");

  bench.Print(impressao_certificado_sanitario_poskellnorte, form.RDprintSecundario);

  // Order 1002 was loaded but is no longer selected, so its absence shows that the key was
  // rewritten from the grid's selection.
  EXPECT_EQ(KeyZero(bench.Db()), (std::vector<double>{1001, 1003}));
  const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
  ASSERT_EQ(pages.size(), 2u);
  // Both blocks show the invoice that ends with its own totals, the load of
  // invoice 15003 (at the invoice change the current row is already its
  // first), the first row's consignee, the form's series, temperature, seal
  // time and copies, and the workstation's date.
  const auto bloco = [](const std::string& nota, const std::string& peso, const std::string& quantidade) {
    // Only the invoice number, weight and quantity vary between the two pages; the rest of the
    // block is fixed here, including the load and consignee that both pages share.
    return PagePlacements{
        {24, 22, nota, 64},
        {24, 52, "1", 64},
        {24, 76, peso, 64},
        {24, 96, quantidade, 64},
        {24, 116, "-18 GRAUS", 64},
        {26, 86, "FRIGORIFICO EXEMPLO LTDA", 64},
        {27, 86, "SUPERMERCADOS MODELO LTDA", 64},
        {28, 86, "FRIGORIFICO EXEMPLO LTDA", 64},
        {29, 29, "CARRETA FRIGORIFICA BAU PLACA: AAA0A02", 64},
        {29, 86, "CAMPO EXEMPLAR - SP", 64},
        {30, 30, "14:30:00", 64},
        {30, 86, "LC-000124", 64},
        {31, 61, "01", 64},
        {34, 76, "16", 16},
        {34, 86, "Dezembro", 16},
        {34, 126, "26", 16},
    };
  };
  // Totals of invoice 15001 alone: 800 + 450 = 1.250 for the weight and 40 + 25 = 65 for the
  // volumes.
  PagePlacements first = bloco("15001", "      1.250,000", "     65,00");
  first.insert(first.end(), {
      {11, 9, "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE", 64},
      {11, 76, "        800,000", 64},
      {11, 97, "     40,00", 64},
      {11, 110, "CAIXAS", 64},
      {12, 9, "CARNE BOVINA CONGELADA SEM OSSO - PICANHA", 64},
      {12, 76, "        450,000", 64},
      {12, 97, "     25,00", 64},
      {12, 110, "CAIXAS", 64},
  });
  // The exact comparison also proves that page one has neither the row of stars nor the memo,
  // which follow the item of the second page.
  EXPECT_TRUE(SamePlacements(pages[0], first));
  PagePlacements second = bloco("15003", "      3.000,000", "     60,00");
  second.insert(second.end(), {
      {11, 9, "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL", 64},
      {11, 76, "      3.000,000", 64},
      {11, 97, "     60,00", 64},
      {11, 110, "SACOS", 64},
      {12, 9, std::string(73, '*'), 16},
      {13, 9, "MANTER CONGELADO", 64},
  });
  EXPECT_TRUE(SamePlacements(pages[1], second));
  // The layout leaves the item query open, at its end and holding the invoice statement.
  // QUANTIDADE_TOTAL identifies that statement, and FindField gives null when a column is absent.
  EXPECT_TRUE(form.QueryItens.Active());
  EXPECT_TRUE(form.QueryItens.Eof());
  EXPECT_NE(form.QueryItens.FindField("QUANTIDADE_TOTAL"), nullptr);
}

// With no selection there are no item rows, yet one page is still printed. The observation starts
// on the first band line, 11, with no row of stars above it, and the block shows zero totals.
TEST(PoskellNorteCertificate, WithoutSelectedOrdersPrintsTheObservationAndOneEmptyBlock) {
  test::LayoutBench bench;
  bench.Fill({1001});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  form.GridPedidos.SelectedRows.clear();
  form.MemoObservacao.SetText(std::string(126, 'a') + std::string(127, 'b'));

  bench.Print(impressao_certificado_sanitario_poskellnorte, form.RDprintSecundario);

  // The order loaded by Fill must be gone from the key: an empty selection clears the list instead
  // of leaving the old one in place.
  EXPECT_TRUE(KeyZero(bench.Db()).empty());
  const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
  ASSERT_EQ(pages.size(), 1u);
  // 253 characters: two slices; the 253rd is not printed.
  EXPECT_EQ(test::OnLine(pages[0], 11), (PagePlacements{{11, 9, std::string(126, 'a'), 64}}));
  EXPECT_EQ(test::OnLine(pages[0], 12), (PagePlacements{{12, 9, std::string(126, 'b'), 64}}));
  EXPECT_TRUE(test::OnLine(pages[0], 13).empty());
  EXPECT_TRUE(test::HasPlacements(pages[0], {{24, 76, "          0,000", 64}, {24, 96, "      0,00", 64}}));
}

TEST(MirrowanCertificate, EveryInvoiceBandEndsWithTheObservationBuiltFromTheRowBefore) {
  test::LayoutBench bench;
  const std::int64_t first = bench.AddOrder({.items = 3, .products = {1, 2, 4}, .observation = "PRIMEIRA"});
  const std::int64_t second = bench.AddOrder({.items = 1, .products = {2}});
  bench.Fill({first, second});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  form.MemoObservacao.SetText("MEMO");
  form.DateEmissao.Date = dataset::EncodeDate(2026, 3, 5);

  bench.Print(impressao_certificado_sanitario_mirrowan, form.RDprintSecundario);

  const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
  ASSERT_EQ(pages.size(), 2u);
  // "Obs:MEMO PRIMEIRA" is 17 characters, and 109 X bring it to the row width of 126.
  const std::string firstObservation = "Obs:MEMO PRIMEIRA" + std::string(109, 'X');
  // LinesAt lists the lines that have something at the given column; twelve consecutive numbers
  // mean that the band has no gap. Three items take 11 to 13, stars 14, the observation 15 and X
  // rows 16 to 22.
  EXPECT_EQ(test::LinesAt(pages[0], 9), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_TRUE(test::HasPlacements(pages[0], {
      {13, 9, "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL", 64},
      {14, 9, kStars, 64},
      {15, 9, firstObservation, 64},
      {16, 9, kXs, 64},
      {22, 9, kXs, 64},
      {24, 22, std::to_string(first), 64},
      {24, 76, "        300,000", 64},
      {24, 97, "     15,00", 64},
      {34, 76, "05", 16},
      {34, 86, "Março", 16},
      {34, 126, "26", 16},
  }));
  // The second invoice shows the observation of the first invoice's last row.
  EXPECT_EQ(test::LinesAt(pages[1], 9), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  // One item moves everything up: stars on 12, observation on 13, X rows from 14. The weight of
  // 100 shows that the totals start again with the invoice.
  EXPECT_TRUE(test::HasPlacements(pages[1], {
      {11, 9, "CARNE BOVINA CONGELADA SEM OSSO - PICANHA", 64},
      {12, 9, kStars, 64},
      {13, 9, firstObservation, 64},
      {14, 9, kXs, 64},
      {24, 22, std::to_string(second), 64},
      {24, 76, "        100,000", 64},
  }));
}

// The text of 126 + 4 + 1000 = 1130 characters needs nine rows of 126, and the twelve-line band
// keeps three for items. Nine rows hold 1134 characters, so the last one ends in four X.
TEST(MirrowanCertificate, FullPagesHoldTheItemsThatLeaveRoomForTheObservation) {
  test::LayoutBench bench;
  // The four products give five item rows because one of them is certified as two compositions:
  // three rows go on the first page and two on the second.
  bench.Fill({bench.AddOrder({.items = 4, .products = {1, 2, 3, 4}})});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  // 126 stars, "Obs:" and 1000 characters: nine rows, so three items a page.
  form.MemoObservacao.SetText(std::string(1000, 'm'));

  bench.Print(impressao_certificado_sanitario_mirrowan, form.RDprintSecundario);

  const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<int> band = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  EXPECT_EQ(test::LinesAt(pages[0], 9), band);
  EXPECT_TRUE(test::HasPlacements(pages[0], {
      {14, 9, kStars, 64},
      {15, 9, "Obs:" + std::string(122, 'm'), 64},
      {21, 9, std::string(126, 'm'), 64},
      {22, 9, std::string(122, 'm') + "XXXX", 64},
      {23, 124, "CONTINUA...", 64},
  }));
  EXPECT_EQ(test::LinesAt(pages[1], 9), band);
  EXPECT_TRUE(test::HasPlacements(pages[1], {
      {12, 9, "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL", 64},
      {13, 9, kStars, 64},
      {22, 9, kXs, 64},
  }));
}

}  // namespace
}  // namespace duvka::layouts::medium
