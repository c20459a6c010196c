// The transit guides that write the host's observation memo or print their
// observation into the item band: the Mirrowan beef guide, the Poskell guide
// and the Vandrel guides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/medium/MediumLayouts.h"
#include "platform/FalseWarnings.h"
#include "support/LayoutBench.h"
#include "support/Placements.h"

namespace duvka::layouts::medium {
namespace {

using test::PagePlacements;
using test::Placements;

// Zero or fewer times gives an empty string.
std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

TEST(MirrowanBeefGuide, RewritesTheMemoAndPrintsFiveSlicesOfItsTenLines) {
  test::LayoutBench bench;
  bench.Fill({1001});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  // Set after Fill, so the routine starts from exactly this text. The outer blanks are expected to
  // be gone afterwards, as the memo must then begin with "CONFERIDO".
  form.MemoObservacao.SetText(" CONFERIDO ");

  bench.Print(impressao_guia_transito_mirrowanbeef, form.RDprintSecundario);

  EXPECT_EQ(form.MemoObservacao.LinesCount(), 10);
  EXPECT_EQ(form.MemoObservacao.Text().substr(0, 15), "CONFERIDO X X X");
  const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
  ASSERT_EQ(pages.size(), 2u);
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  const std::string fill = "X" + Repeat(" X", 62);
  DUVKA_FALSE_WARNING_END
  EXPECT_EQ(test::LinesAt(pages[0], 9), (std::vector<int>{15, 16, 17, 18, 19}));
  // Each slice is 125 characters wide: "CONFERIDO" is 9 plus 58 times 2, and the fill is 1 plus 62
  // times 2. "OBS:" ends in column 8, right before the slice, yet stays a placement of its own
  // because its font set is 64 and not 16.
  EXPECT_TRUE(test::HasPlacements(pages[0], {
      {12, 5, "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE", 64},
      {14, 5, std::string(74, '*'), 16},
      {15, 5, "OBS:", 64},
      {15, 9, "CONFERIDO" + Repeat(" X", 58), 16},
      {16, 9, fill, 16},
      {19, 9, fill, 16},
      {27, 18, "15001", 64},
      {31, 28, "CARIMBO OFICIAL", 64},
      {32, 35, "FRIGORIFICO EXEMPLO - UNIDADE VILA MODELO", 64},
      {35, 84, "LC-000123 / S.I.F 99901", 64},
      {37, 74, "01", 64},
      {39, 128, "2026", 16},
  }));
  // The tenth row meets a full observation area: a new page, "OBS:" again, no slice left.
  EXPECT_TRUE(test::HasPlacements(pages[1], {{12, 5, "OBS:", 64}, {27, 76, "          0,000", 64}}));
  EXPECT_TRUE(test::LinesAt(pages[1], 9).empty());
}

TEST(PoskellGuide, FillsTheBandWithTheObservationAfterTheItemsOfItsOwnStatement) {
  test::LayoutBench bench;
  bench.Fill({1001, 1003});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  form.MemoObservacao.SetText("LACRE 123");

  bench.Print(impressao_guia_transito_poskell, form.RDprintSecundario);

  const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(test::LinesAt(pages[0], 5),
            (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}));
  // Rows of the band are 126 characters wide: "Obs:LACRE 123" has 13 and the X fill adds 113.
  // Label and memo share a font set here and so read as one placement. The date at the foot, 16
  // Dezembro 2026, comes from the bench's fixed clock.
  EXPECT_TRUE(test::HasPlacements(pages[0], {
      {12, 5, "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE", 64},
      {13, 5, "CARNE BOVINA CONGELADA SEM OSSO - PICANHA", 64},
      {14, 5, "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL", 64},
      {15, 5, std::string(126, '*'), 64},
      {16, 5, "Obs:LACRE 123" + std::string(113, 'X'), 64},
      {26, 5, std::string(126, 'X'), 64},
      {27, 18, "15001 a 15003", 64},
      {27, 76, "      4.250,000", 64},
      {31, 84, "DIVERSOS", 64},
      {34, 86, "DIVERSOS", 64},
      {35, 84, "LC-000124 / S.I.F 99901", 64},
      {37, 74, "01", 64},
      {39, 72, "VILA MODELO", 64},
      {39, 98, "16", 16},
      {39, 110, "Dezembro", 16},
      {39, 128, "2026", 16},
  }));
  // This guide pads only what it prints; the memo keeps its text, unlike with the beef guide
  // above.
  EXPECT_EQ(form.MemoObservacao.Text(), "LACRE 123");
}

// Runs both guides through the same steps. They differ in the label's column and font set, in
// where the text starts, and in the memo afterwards: the first gives it back with its outer
// blanks, the second trimmed.
TEST(VandrelGuides, PrintTheJoinedObservationAndGiveTheMemoBack) {
  struct Case {
    const char* name;
    test::LayoutBench::Routine routine;
    test::Placement label;
    int textColumn;
    std::string memoAfter;
  };
  for (const Case& c : {Case{"vandrel", impressao_guia_transito_vandrel, {18, 6, "OBS:", 64}, 12, "  MEMO  "},
                        Case{"vandrel para", impressao_guia_transito_vandrel_para, {18, 4, "OBS:", 16}, 10, "MEMO"}}) {
    SCOPED_TRACE(c.name);
    // A fresh bench per case, so that neither the memo nor the device carries anything over from
    // the previous guide.
    test::LayoutBench bench;
    bench.Fill({bench.AddOrder({.items = 2, .observation = "DO PEDIDO"})});
    hostform::TF_CertificadoInspecao& form = bench.Form();
    form.MemoObservacao.SetText("  MEMO  ");

    bench.Print(c.routine, form.RDprintSecundario);

    EXPECT_EQ(form.MemoObservacao.Text(), c.memoAfter);
    EXPECT_EQ(form.RDprintSecundario.ModoDispositivo, 3);
    const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(test::HasPlacements(pages[0], {c.label}));
    // The memo joined with the order's observation, widened to 72 characters after a blank.
    const PagePlacements line = test::OnLine(pages[0], 18);
    // The label comes first and the text second, as placements are sorted by column.
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[1].column, c.textColumn);
    EXPECT_EQ(line[1].text.size(), 73u);
    EXPECT_EQ(line[1].text.substr(0, 6), " MEMO ");
    // Of the 73 characters, position 0 is the blank, "MEMO" follows at 1 and "PEDIDO" fills 67 to
    // 72. The widening thus lies between the words, not after the last one.
    EXPECT_EQ(line[1].text.substr(67), "PEDIDO");
    EXPECT_EQ(test::OnLine(pages[0], 19), PagePlacements{});
  }
}

}  // namespace
}  // namespace duvka::layouts::medium
