// The flow of the long template, printed through the Quennor certificate:
// items, fill lines and observation slices on each page, page breaks at the
// capacity, the closing block with its page totals, the lots stamped, and
// the print that finds no products.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/long/LongLayouts.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "support/LayoutBench.h"
#include "support/Placements.h"

namespace duvka::layouts {
namespace {

using test::LayoutBench;
using test::OrderSpec;
using test::PagePlacements;
using test::Placements;

constexpr report::TFonteSet k64 = 64;
const std::string kContrafile = "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE";
// A complete fill line as wide as an observation slice of the Quennor layouts, 120 characters.
const std::string kFill(120, 'x');

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// What column 8 of a page holds, line by line: items, fill lines, observation slices.
struct ItemArea {
  // Line numbers in the order they were printed. slices takes whatever is neither the description
  // nor made of x, so an unexpected text in the column appears there.
  std::vector<int> items, fills, slices;
  // Compares the three lists element by element, so the order of the lines counts as well.
  bool operator==(const ItemArea&) const = default;
};

// Used by the ItemArea operator below, so that a failed comparison shows the line numbers, as in
// [16 17 18].
std::ostream& operator<<(std::ostream& out, const std::vector<int>& lines) {
  out << "[";
  for (std::size_t i = 0; i < lines.size(); ++i) out << (i ? " " : "") << lines[i];
  return out << "]";
}
// Stands in the namespace of ItemArea because that is where the test library looks for it when it
// prints a value.
std::ostream& operator<<(std::ostream& out, const ItemArea& area) {
  return out << "items " << area.items << " fills " << area.fills << " slices " << area.slices;
}

// Both ends are included, and last less than first gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> lines;
  for (int line = first; line <= last; ++line) lines.push_back(line);
  return lines;
}

// The defaults fit the edible Quennor certificate. Another product or layout needs its own column
// and description, because an item with a different description would be counted as a slice.
ItemArea AreaOf(const PagePlacements& page, int column = 8, const std::string& description = kContrafile) {
  ItemArea area;
  for (const test::Placement& p : page) {
    // Weights, quantities and most of the closing block stand in other columns and are not part of
    // the item area.
    if (p.column != column) continue;
    if (p.text == description)
      area.items.push_back(p.line);
    else if (p.text.find_first_not_of('x') == std::string::npos)
      area.fills.push_back(p.line);
    else
      area.slices.push_back(p.line);
  }
  return area;
}

// The test library builds a new fixture for each test, so orders, form and device start fresh.
class LongTemplate : public testing::Test {
 protected:
  // Adds the orders, fills the form with them in the given order, prints, and returns the pages.
  // The memo is the observation typed for the whole print, apart from the orders' own.
  std::vector<PagePlacements> PrintQuennor(const std::vector<OrderSpec>& orders, const std::string& memo = "") {
    std::vector<std::int64_t> numbers;
    for (const OrderSpec& spec : orders) numbers.push_back(bench.AddOrder(spec));
    host::PrintChoices choices;
    choices.observation = memo;
    bench.Fill(numbers, choices);
    bench.Print(impressao_certificado_sanitario_quennor);
    return Placements(bench.Form().RDprintPrincipal);
  }

  LayoutBench bench;
};

// A whole page of each loop of the Quennor certificate, placement by placement.
TEST(LongTemplatePages, QuennorPagesHaveEveryFieldInPlace) {
  struct Case {
    int product, items;
    std::string description, nature;
    // The first five give the first item line and the columns of an item's four fields; lastFill
    // is the last line of the item area.
    int firstLine, descricao, peso, quantidade, natureza, lastFill;
    // What stands below the item area; the item and fill lines are computed in the loop.
    PagePlacements closing;
  };
  // The totals follow from 100,000 of weight and 5,00 of quantity per item: 5 items give 500,000
  // and 25,00, and 14 items give 1.400,000 and 70,00. The second case fills its area exactly, from
  // 19 to 19 + 14 - 1 = 32.
  const std::vector<Case> cases = {
      {1, 5, kContrafile, "CAIXAS", 16, 8, 80, 103, 122, 33,
       {{35, 30, "9001", k64},
        {35, 60, "0", k64},
        {35, 80, Blanks(8) + "500,000", k64},
        {35, 103, Blanks(5) + "25,00", k64},
        {37, 37, "VILA MODELO/MT", k64},
        {37, 106, "FRIGORIFICO EXEMPLO LTDA", k64},
        {39, 37, "FRIGOEXEMPLO", k64},
        {39, 106, "SUPERMERCADOS MODELO LTDA", k64},
        {41, 49, "FRIGORIFICO EXEMPLO - UNIDADE VILA MODELO", k64},
        {41, 106, "FRIGORIFICO EXEMPLO LTDA", k64},
        {43, 36, "ROD: AAA0A01", k64},
        {43, 106, "CAMPO EXEMPLAR/SP", k64},
        {45, 106, "LC-000123", k64},
        {47, 99, "01", k64},
        {50, 64, Blanks(19) + "VILA MODELO", k64},
        {50, 101, "03", k64},
        {50, 115, "Março", k64},
        {50, 150, "2026", k64}}},
      {4, 14, "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL", "SACOS", 19, 8, 78, 100, 119, 32,
       {{34, 30, "9001", k64},
        {34, 60, "0", k64},
        {34, 78, Blanks(6) + "1.400,000", k64},
        {34, 100, Blanks(5) + "70,00", k64},
        {36, 37, "VILA MODELO/MT", k64},
        {36, 106, "FRIGORIFICO EXEMPLO LTDA", k64},
        {38, 37, "FRIGOEXEMPLO", k64},
        {38, 106, "SUPERMERCADOS MODELO LTDA", k64},
        {40, 49, "FRIGORIFICO EXEMPLO - UNIDADE VILA MODELO", k64},
        {40, 106, "FRIGORIFICO EXEMPLO LTDA", k64},
        {42, 36, "ROD: AAA0A01", k64},
        {42, 106, "CAMPO EXEMPLAR/SP", k64},
        {45, 106, "LC-000123", k64},
        {47, 95, "01", k64},
        {49, 62, Blanks(19) + "VILA MODELO", k64},
        {49, 101, "03", k64},
        {49, 115, "Março", k64},
        {49, 150, "2026", k64}}},
  };
  for (const Case& c : cases) {
    LayoutBench bench;
    bench.Fill({bench.AddOrder({.items = c.items, .products = {c.product}})});
    bench.Print(impressao_certificado_sanitario_quennor);
    const std::vector<PagePlacements> pages = Placements(bench.Form().RDprintPrincipal);
    ASSERT_EQ(pages.size(), 1u);
    // Starts from the closing block and adds the item lines after it, so the expected list is not
    // in the order of the page.
    PagePlacements expected = c.closing;
    const int lastItem = c.firstLine + c.items - 1;
    for (int line = c.firstLine; line <= lastItem; ++line) {
      expected.push_back({line, c.descricao, c.description, k64});
      expected.push_back({line, c.peso, Blanks(8) + "100,000", k64});
      expected.push_back({line, c.quantidade, Blanks(6) + "5,00", k64});
      expected.push_back({line, c.natureza, c.nature, k64});
    }
    for (int line = lastItem + 1; line <= c.lastFill; ++line) expected.push_back({line, 8, kFill, k64});
    // The whole page is compared, so a field added to the layout has to be added to the expected
    // list too.
    EXPECT_TRUE(test::SamePlacements(pages[0], expected)) << "product " << c.product;
    EXPECT_TRUE(bench.DeviceErrors().empty());
  }
}

// Every column seven places to the left, slices and fill lines 131 wide.
TEST_F(LongTemplate, NimrosePageOfOneItemHasEveryFieldInPlace) {
  bench.Fill({bench.AddOrder({.items = 1})});
  bench.Print(impressao_guia_transito_nimrose);
  const std::vector<PagePlacements> pages = Placements(bench.Form().RDprintPrincipal);
  ASSERT_EQ(pages.size(), 1u);
  PagePlacements expected = {
      {17, 1, kContrafile, k64},
      {17, 68, Blanks(8) + "100,000", k64},
      {17, 86, Blanks(6) + "5,00", k64},
      {17, 108, "CAIXAS", k64},
      {33, 18, "9001", k64},
      {33, 41, "0", k64},
      {33, 68, Blanks(8) + "100,000", k64},
      {33, 86, Blanks(6) + "5,00", k64},
      {36, 22, "VILA MODELO/MT", k64},
      {36, 83, "FRIGORIFICO EXEMPLO LTDA", k64},
      {38, 22, "FRIGOEXEMPLO", k64},
      {38, 83, "SUPERMERCADOS MODELO LTDA", k64},
      {40, 32, "FRIGORIFICO EXEMPLO - UNIDADE VILA MODELO", k64},
      {40, 83, "FRIGORIFICO EXEMPLO LTDA", k64},
      {42, 25, "ROD: AAA0A01", k64},
      {42, 83, "CAMPO EXEMPLAR/SP", k64},
      {44, 83, "LC-000123", k64},
      {46, 81, "01", k64},
      {49, 33, Blanks(19) + "VILA MODELO", k64},
      {49, 73, "03", k64},
      {49, 83, "Março", k64},
      {49, 123, "2026", k64},
  };
  // The area has 14 lines from 17 on, so 13 remain after the item, 18 to 30.
  for (int line = 18; line <= 30; ++line) expected.push_back({line, 1, std::string(131, 'x'), k64});
  EXPECT_TRUE(test::SamePlacements(pages[0], expected));
  EXPECT_TRUE(bench.DeviceErrors().empty());
}

// Page layouts of the edible Quennor certificate (B = 16, C = 18) by item
// count and observation length.
TEST(LongTemplatePages, ItemsFillLinesAndObservationShareTheItemArea) {
  struct Case {
    int items;
    int observation;  // characters of the order's observation
    std::vector<ItemArea> pages;
  };
  // Slices take the bottom lines and the items get the rest. With 130 characters two lines are
  // reserved, so 20 items print as 16 and 4, with the text on both pages. With 34 items the second
  // page takes 18 and has no room for the text, so a third page without items carries it. A count
  // that fills the page exactly, like 18 without observation, opens no further page.
  const std::vector<Case> cases = {
      {5, 0, {{Range(16, 20), Range(21, 33), {}}}},
      {18, 0, {{Range(16, 33), {}, {}}}},
      {19, 0, {{Range(16, 33), {}, {}}, {{16}, Range(17, 33), {}}}},
      {3, 1, {{Range(16, 18), Range(19, 32), {33}}}},
      {17, 50, {{Range(16, 32), {}, {33}}}},
      {16, 130, {{Range(16, 31), {}, {32, 33}}}},
      {20, 130, {{Range(16, 31), {}, {32, 33}}, {Range(16, 19), Range(20, 31), {32, 33}}}},
      {34, 130, {{Range(16, 31), {}, {32, 33}}, {Range(16, 33), {}, {}}, {{}, Range(16, 31), {32, 33}}}},
  };
  // One bench serves the whole table: each case adds an order and fills the form anew, and the
  // page counts show that nothing is left over from the print before.
  LayoutBench bench;
  for (const Case& c : cases) {
    const std::int64_t order = bench.AddOrder({.items = c.items, .observation = std::string(c.observation, 'o')});
    bench.Fill({order});
    bench.Print(impressao_certificado_sanitario_quennor);
    const std::vector<PagePlacements> pages = Placements(bench.Form().RDprintPrincipal);
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(pages.size(), c.pages.size()) << c.items << " items, observation " << c.observation;
    for (std::size_t i = 0; i < pages.size(); ++i)
      EXPECT_EQ(AreaOf(pages[i]), c.pages[i]) << c.items << " items, observation " << c.observation << ", page "
                                              << i + 1;
  }
}

// An observation the budget cannot hold, or one that only the last item row
// carries: the print ends, and the text goes where the page has room for it.
TEST(LongTemplatePages, ObservationsWithoutReservedLinesStillEnd) {
  struct Case {
    const char* what;
    std::vector<OrderSpec> orders;
    std::vector<ItemArea> pages;
  };
  // More than 8 * 120 = 960 characters, so no lines are reserved and the items may take the full
  // area.
  const std::string longText(1000, 'o');
  const std::vector<Case> cases = {
      {"longer than 960 characters after a full page",
       {{.items = 18, .observation = longText}},
       {{Range(16, 33), {}, {}}, {{}, {16}, Range(17, 25)}}},
      {"only on the last row",
       {{.items = 2}, {.items = 2, .observation = std::string(50, 'o')}},
       {{Range(16, 19), Range(20, 32), {33}}}},
      {"only on the last row, longer than 960 characters",
       {{.items = 2}, {.items = 2, .observation = longText}},
       {{Range(16, 19), Range(20, 33), {}}}},
  };
  for (const Case& c : cases) {
    // A bench for each case, so the orders of one case cannot reach the next.
    LayoutBench bench;
    std::vector<std::int64_t> orders;
    // The orders are added and filled in the listed order, which puts the one with the observation
    // on the last rows.
    for (const OrderSpec& spec : c.orders) orders.push_back(bench.AddOrder(spec));
    bench.Fill(orders);
    bench.Print(impressao_certificado_sanitario_quennor);
    const std::vector<PagePlacements> pages = Placements(bench.Form().RDprintPrincipal);
    ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(AreaOf(pages[i]), c.pages[i]) << c.what << ", page " << i + 1;
  }
}

// The sums start again on each page: 18 items give 1.800,000 and 90,00 on page 1, and the single
// item of page 2 gives 100,000 and 5,00, not the sum of the document.
TEST_F(LongTemplate, EachClosingBlockCarriesItsOwnPagesTotalsAndTheSameDate) {
  const std::vector<PagePlacements> pages = PrintQuennor({{.items = 19}});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(test::HasPlacements(pages[0], {{35, 80, Blanks(6) + "1.800,000", k64},
                                             {35, 103, Blanks(5) + "90,00", k64},
                                             {50, 101, "03", k64},
                                             {50, 115, "Março", k64}}));
  EXPECT_TRUE(test::HasPlacements(pages[1], {{35, 80, Blanks(8) + "100,000", k64},
                                             {35, 103, Blanks(6) + "5,00", k64},
                                             {50, 101, "03", k64},
                                             {50, 115, "Março", k64}}));
}

TEST_F(LongTemplate, TheClosingBlockTakesTheFormsEdits) {
  const std::int64_t first = bench.AddOrder({.items = 1});
  // A second customer, so that the consignee is printed as DIVERSOS and not as one customer's
  // name.
  const std::int64_t second = bench.AddOrder({.items = 1, .customer = 101});
  bench.Fill({first, second});
  // The values are set between Fill and Print, where the user's typing would come.
  hostform::TF_CertificadoInspecao& form = bench.Form();
  form.EditNotas.SetText("NF 1, 2");
  // Printed together with the unit as "4 GRAUS". The full-page cases above leave the degrees alone
  // and list no such field.
  form.EditGrau.SetText("4");
  form.NumEditVias.Value = 3;
  // Printed as 14:30:00. Without a seal time this certificate has no field there, unlike the
  // Jiparana one with its XXXXXX.
  form.TimeHoraLacre.Time = dataset::EncodeTime(14, 30, 0, 0);
  form.EditDestino.SetText("PORTO EXEMPLO");
  // Switches loading place, sender, mark, origin and shipper to the five edits set below;
  // unchecked, the block takes its usual values.
  form.CheckDesdobramento.Checked = true;
  form.EditDesdobramentoPontoEmbarque.SetText("PONTO D");
  form.EditDesdobramentoRemetente.SetText("REMETENTE D");
  form.EditDesdobramentoMarca.SetText("MARCA D");
  form.EditDesdobramentoOrigem.SetText("ORIGEM D");
  form.EditDesdobramentoEmbarcador.SetText("EMBARCADOR D");
  form.DateEmissao.Date = dataset::EncodeDate(2026, 7, 9);
  bench.Print(impressao_certificado_sanitario_quennor);
  EXPECT_TRUE(test::HasPlacements(Placements(form.RDprintPrincipal).at(0), {{35, 30, "NF 1, 2", k64},
                                                                           {35, 122, "4 GRAUS", k64},
                                                                           {37, 37, "PONTO D", k64},
                                                                           {37, 106, "REMETENTE D", k64},
                                                                           {39, 37, "MARCA D", k64},
                                                                           {39, 106, "DIVERSOS", k64},
                                                                           {41, 49, "ORIGEM D", k64},
                                                                           {41, 106, "EMBARCADOR D", k64},
                                                                           {43, 106, "PORTO EXEMPLO", k64},
                                                                           {45, 49, "14:30:00", k64},
                                                                           {47, 99, "03", k64},
                                                                           {50, 101, "09", k64},
                                                                           {50, 115, "Julho", k64}}));
}

TEST_F(LongTemplate, OriginFallsBackToTheSifAndBlankEditsPrintAsTyped) {
  bench.Db().Execute("UPDATE DUVKA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL WHERE CODIGO_EMPRESA = 1");
  bench.Fill({bench.AddOrder({.items = 1})});
  // Three blanks have to come out as three blanks, neither trimmed away nor replaced by the
  // customer's name.
  bench.Form().EditConsignatario.SetText("   ");
  bench.Print(impressao_certificado_sanitario_quennor);
  EXPECT_TRUE(test::HasPlacements(Placements(bench.Form().RDprintPrincipal).at(0),
                                  {{39, 106, "   ", k64}, {41, 49, "SIF - 99901", k64}}));
}

// A plates column missing from the items fails at the first closing block,
// after the first page's items were printed and their lots stamped.
TEST_F(LongTemplate, AMissingColumnStopsThePrintAtTheFirstClosingBlock) {
  // One item more than the 12 this layout holds, so the first closing block comes at the page
  // break, while an item is still waiting.
  const std::int64_t order = bench.AddOrder({.items = 13});
  bench.Fill({order});
  dataset::Query& items = bench.Form().QueryItens;
  std::string statement = items.SQL.Text();
  const std::string plates = "R.PLACA_VEICULO, ";
  // If the statement no longer contains this text, find returns npos and erase throws, so the test
  // cannot go on with an unchanged query.
  statement.erase(statement.find(plates), plates.size());
  items.SQL.SetText(statement);
  // The query is opened again with the shortened statement, so its rows really lack the column
  // when the print reads them.
  items.Open();
  EXPECT_THROW(bench.Print(impressao_certificado_sanitario_quennor_iguatemi), dataset::EDatabaseError);
  const std::vector<PagePlacements> pages = Placements(bench.Form().RDprintPrincipal);
  ASSERT_EQ(pages.size(), 1u);
  // The twelve items of page 1 stand on 17 to 28, and no second page was begun.
  EXPECT_EQ(test::LinesAt(pages[0], 8), Range(17, 28));
  // The twelfth item's lot keeps its stamp: the failure does not take back what was stamped before
  // it.
  EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(order, 12)), (LayoutBench::Stamp{"C", 1}));
}

}  // namespace
}  // namespace duvka::layouts
