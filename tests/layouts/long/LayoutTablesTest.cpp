// The ten layouts' own values: page geometry of each loop, where the closing
// block and the date begin, lot stamping per item or once per document, the
// print that finds no products, and the device settings some layouts write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/common/NoProducts.h"
#include "layouts/long/LongLayouts.h"
#include "platform/dataset/Errors.h"
#include "support/LayoutBench.h"
#include "support/Placements.h"

namespace duvka::layouts {
namespace {

using test::LayoutBench;
using test::PagePlacements;
using test::Placements;
using Routine = LayoutBench::Routine;

// The product decides which of a layout's two loops prints the order, and the loops can differ in
// first line, capacity and closing block.
constexpr int kEdibleProduct = 1;
constexpr int kInedibleProduct = 4;
constexpr report::TFonteSet k64 = 64;

// Items, fill lines and observation slices share the lines from baseLine to baseLine + capacity -
// 1; for the edible Quennor certificate that is 16 to 16 + 18 - 1 = 33.
struct Geometry {
  int baseLine, capacity;
  test::Placement notas, year;  // where the closing block and the place and date begin, as printed on page 1
};

struct LayoutCase {
  const char* name;
  Routine routine;
  int descriptionColumn;  // as printed
  Geometry edible, inedible;
  // True for the certificates, which stamp the lots of each item; false for the guides, which
  // stamp those of the first item.
  bool perItemStamping;
};

// The table the tests below walk through. A layout added here is covered by the page break, the
// stamping and the no-products test at once.
const std::vector<LayoutCase>& Layouts() {
  static const std::vector<LayoutCase> layouts = {
      {"quennor", impressao_certificado_sanitario_quennor, 8,
       {16, 18, {35, 30, "9001", k64}, {50, 150, "2026", k64}},
       {19, 14, {34, 30, "9001", k64}, {49, 150, "2026", k64}}, true},
      {"quennor iguatemi", impressao_certificado_sanitario_quennor_iguatemi, 8,
       {17, 12, {29, 30, "9001", k64}, {47, 150, "2026", k64}},
       {17, 12, {29, 30, "9001", k64}, {47, 150, "2026", k64}}, true},
      {"quennor jiparana", impressao_certificado_sanitario_quennor_jiparana, 8,
       {20, 16, {38, 30, "9001", k64}, {53, 150, "26", k64}},
       {20, 16, {38, 30, "9001", k64}, {53, 150, "26", k64}}, true},
      {"quennor sinop", ImpressaoCertificadoSanitarioQuennorSinop, 8,
       {16, 18, {35, 30, "9001", k64}, {50, 150, "2026", k64}},
       {16, 18, {35, 30, "9001", k64}, {50, 150, "2026", k64}}, true},
      {"zelbrun", impressao_certificado_sanitario_zelbrun, 12,
       {18, 16, {35, 34, "9001", k64}, {49, 146, "2026", k64}},
       {18, 14, {34, 34, "9001", k64}, {49, 154, "2026", k64}}, true},
      {"wexhold", impressao_certificado_sanitario_wexhold, 8,
       {20, 16, {37, 30, "9001", k64}, {53, 150, "2026", k64}},
       {24, 11, {36, 30, "9001", k64}, {53, 140, "2026", k64}}, true},
      {"nimrose guide", impressao_guia_transito_nimrose, 1,
       {17, 14, {33, 18, "9001", k64}, {49, 123, "2026", k64}},
       {17, 14, {33, 18, "9001", k64}, {49, 123, "2026", k64}}, false},
      {"quennor guide", impressao_guia_transito_quennor, 8,
       {17, 18, {36, 30, "9001", k64}, {51, 150, "2026", k64}},
       {17, 17, {35, 30, "9001", k64}, {50, 150, "2026", k64}}, false},
      {"quennor iguatemi guide", impressao_guia_transito_quennor_iguatemi, 8,
       {17, 12, {29, 30, "9001", k64}, {47, 150, "2026", k64}},
       {17, 12, {29, 30, "9001", k64}, {47, 150, "2026", k64}}, false},
      {"quennor sinop guide", ImpressaoGuiaTransitoQuennorSinop, 8,
       {16, 18, {35, 30, "9001", k64}, {50, 150, "2026", k64}},
       {16, 18, {35, 30, "9001", k64}, {50, 150, "2026", k64}}, false},
  };
  return layouts;
}

// Both ends are included, and the result is empty when last is less than first.
std::vector<int> Range(int first, int last) {
  std::vector<int> lines;
  for (int line = first; line <= last; ++line) lines.push_back(line);
  return lines;
}

// One item more than a page holds: a full first page closed by its block,
// and the last item alone on page 2 with fill lines below it.
TEST(LongLayouts, ThePageBreaksAtEachLoopsCapacity) {
  for (const LayoutCase& layout : Layouts()) {
    for (const bool edible : {true, false}) {
      const Geometry& g = edible ? layout.edible : layout.inedible;
      SCOPED_TRACE(std::string(layout.name) + (edible ? ", edible" : ", not edible"));
      LayoutBench bench;
      const std::int64_t order =
          bench.AddOrder({.items = g.capacity + 1, .products = {edible ? kEdibleProduct : kInedibleProduct}});
      bench.Fill({order});
      bench.Print(layout.routine);
      const std::vector<PagePlacements> pages = Placements(bench.Form().RDprintPrincipal);
      ASSERT_EQ(pages.size(), 2u);
      const int last = g.baseLine + g.capacity - 1;
      EXPECT_EQ(test::LinesAt(pages[0], layout.descriptionColumn), Range(g.baseLine, last));
      // Page 2 covers the same lines although it has one item, because fill lines start in the
      // description's column too.
      EXPECT_EQ(test::LinesAt(pages[1], layout.descriptionColumn), Range(g.baseLine, last));
      // at(0) throws when nothing was printed on the line, so a missing item fails the test and
      // does not read past the end.
      EXPECT_EQ(test::OnLine(pages[1], g.baseLine).at(0).text,
                edible ? "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE" : "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL");
      // npos means the text has no character other than x, which is what tells a fill line from an
      // item.
      EXPECT_EQ(test::OnLine(pages[1], g.baseLine + 1).at(0).text.find_first_not_of('x'), std::string::npos);
      EXPECT_TRUE(test::HasPlacements(pages[0], {g.notas, g.year}));
      EXPECT_TRUE(bench.DeviceErrors().empty());
    }
  }
}

TEST(LongLayouts, CertificatesStampEveryItemsLotsAndGuidesOnlyTheFirstItems) {
  for (const LayoutCase& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    LayoutBench bench;
    const std::int64_t order = bench.AddOrder({.items = 2, .products = {1, 2}});
    host::PrintChoices choices;
    choices.documentNumber = 77;
    // The document kind has to match the routine: it decides the letter of the stamp, C for a
    // certificate and G for a guide.
    choices.transitGuide = !layout.perItemStamping;
    bench.Fill({order}, choices);
    bench.Print(layout.routine);
    // 77 differs from the number 1 that a print with default choices stamps, so a match shows that
    // the chosen number was used.
    const LayoutBench::Stamp stamped{layout.perItemStamping ? "C" : "G", 77};
    EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(order, 1)), stamped);
    // An empty Stamp stands for a lot the print left alone, which is what a guide does with the
    // second item's lots.
    EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(order, 2)),
              layout.perItemStamping ? stamped : LayoutBench::Stamp{});
    // Neither of these two lots may be touched by the print, so a stamping statement that selects
    // too many rows shows up here.
    EXPECT_EQ(bench.StampOf(LayoutBench::ForeignLotOf(order)), LayoutBench::Stamp{});
    EXPECT_EQ(bench.StampOf(3001), LayoutBench::Stamp{});
  }
}

TEST(LongLayouts, WithoutProductsTheUserIsToldAndNothingIsPrintedOrStamped) {
  for (const LayoutCase& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    LayoutBench bench;
    // Without an invoice the order yields no products, which is the path under test.
    const std::int64_t order = bench.AddOrder({.items = 1, .invoiced = false});
    bench.Fill({order});
    // The routine leaves by EAbort after it has told the user, so a caller has to expect the
    // exception even though the message was already shown.
    EXPECT_THROW(bench.Print(layout.routine), dataset::EAbort);
    EXPECT_EQ(bench.Messages(), QStringList{QString::fromUtf8(kNoProductsMessage)});
    const std::vector<PagePlacements> pages = Placements(bench.Form().RDprintPrincipal);
    // The device already has its first page at that point; the page exists but carries no
    // placements.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].empty());
    EXPECT_EQ(bench.StampOf(LayoutBench::LotOf(order, 1)), LayoutBench::Stamp{});
  }
}

// The order of steps differs between the two. Wexhold writes its geometry after it has found
// products, so an empty print leaves 44 by 160 as it was; Nimrose writes 48 by 136 before, so its
// values remain even when the print is abandoned.
TEST(LongLayouts, WexholdAndNimroseLeaveTheirGeometryOnTheDevice) {
  struct Case {
    Routine routine;
    bool invoiced;
    int lines, columns, opcao, modo;
  };
  // The bench's device starts with the host's 44 lines, widened to 160 columns.
  for (const Case& c : {Case{impressao_certificado_sanitario_wexhold, true, 57, 155, 1, 4},
                        Case{impressao_certificado_sanitario_wexhold, false, 44, 160, 0, 0},
                        Case{impressao_guia_transito_nimrose, true, 48, 136, 1, 3},
                        Case{impressao_guia_transito_nimrose, false, 48, 136, 1, 3}}) {
    LayoutBench bench;
    bench.Fill({bench.AddOrder({.items = 1, .invoiced = c.invoiced})});
    try {
      bench.Print(c.routine);
    } catch (const dataset::EAbort&) {
      // Abandoning the print is accepted for the orders without an invoice, and the device is then
      // checked in the state the print left it in.
      EXPECT_FALSE(c.invoiced);
    }
    const report::TRDprint& device = bench.Form().RDprintPrincipal;
    EXPECT_EQ(device.TamanhoQteLinhas, c.lines);
    EXPECT_EQ(device.TamanhoQteColunas, c.columns);
    EXPECT_EQ(device.OpcaoDispositivo, c.opcao);
    EXPECT_EQ(device.ModoDispositivo, c.modo);
  }
}

}  // namespace
}  // namespace duvka::layouts
