/*
 * Lays out reports that hold a sub-report inside a band and checks the texts, their order and
 * their positions in millimetres. Two tests share the orders fixture, where a band event refills
 * the instalments for each order; the third builds its own report with one sub-report inside
 * another. Expected positions are written as sums of margin, band heights and rows, so a changed
 * height in a fixture has to be followed through the sums below it.
 */
#include <gtest/gtest.h>

#include "SampleReports.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/SubReport.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::report::banded {
namespace {

using test::PageTexts;
using test::TopOf;

// Orders with their instalments as a sub-report of the order band, which
// reopens the instalments of its order before it prints; under each order a
// footer line.
struct OrdersWithInstalments {
  // The report is given the addresses of the cursors and the band's event captures this, so a
  // fixture must stay where it was built and not be copied or moved.
  OrdersWithInstalments() {
    report.page.margins = {10, 10, 10, 10};
    report.pipeline = "Orders";
    report.SetPipeline("Orders", &orders);
    report.SetPipeline("Instalments", &instalments);
    Band& order = report.AddBand(BandKind::Detail, "Order", 10);
    order.Add<DataText>("Client", "Orders", "CLIENTE").box = QRectF(0, 0, 40, 5);
    sub = &order.Add<SubReport>("Parcelas");
    // The box fixes the left, top and width; with height 0 the space taken comes from the bands
    // that print.
    sub->box = QRectF(60, 4, 80, 0);
    sub->frame = FrameEdges::All();
    sub->pipeline = "Instalments";
    sub->AddBand(BandKind::Title, "Titulo", 5).Add<Label>("lblDias", "Dias").box = QRectF(0, 0, 30, 5);
    sub->AddBand(BandKind::Detail, "Parcela", 5).Add<DataText>("txtDias", "Instalments", "DIAS").box =
        QRectF(0, 0, 30, 5);
    sub->AddBand(BandKind::Summary, "Fim", 4).Add<Label>("lblFim", "fim").box = QRectF(0, 0, 30, 4);
    order.beforePrint = [this](Band&) {
      // Assigns to the same cursor object, so the address registered as "Instalments" stays good.
      // Alfa gets 30, 60 and 90, Beta nothing, Gama a single 0.
      instalments = RowCursor({"DIAS"}, {});
      const QString client = orders.Value("CLIENTE").toString();
      for (const auto& [owner, days] : all)
        if (owner == client) instalments.Append({days});
    };
    report.AddBand(BandKind::SubDetail, "After", 6).Add<Label>("lblAfter", "---").box = QRectF(0, 0, 20, 5);
  }
  Report report;
  RowCursor orders{{"CLIENTE"}, {{"Alfa"}, {"Beta"}, {"Gama"}}};
  RowCursor instalments{{"DIAS"}, {}};
  std::vector<std::pair<QString, int>> all{{"Alfa", 30}, {"Alfa", 60}, {"Alfa", 90}, {"Gama", 0}};
  SubReport* sub = nullptr;
};

TEST(BandedSubReport, PrintsItsRowsInsideTheBandWhichStretchesToHoldThem) {
  OrdersWithInstalments fixture;
  const Document document = fixture.report.Prepare();
  ASSERT_EQ(document.PageCount(), 1);
  const Page& page = document.pages[0];
  // Beta has no instalments: its sub-report prints nothing, not even its title.
  EXPECT_EQ(PageTexts(page), QStringList({"Alfa", "Dias", "30", "60", "90", "fim", "---", "Beta", "---", "Gama", "Dias",
                                          "0", "fim", "---"}));
  // Alfa's band: 4 mm down to the sub-report, title 5, three rows of 5, summary 4 = 28 mm.
  EXPECT_DOUBLE_EQ(TopOf(page, "Dias"), 14);
  // Margin 10, 4 mm down to the sub-report, title 5 and the row "30" of 5 make 24.
  EXPECT_DOUBLE_EQ(TopOf(page, "60"), 24);
  EXPECT_DOUBLE_EQ(TopOf(page, "---"), 10 + 28);
  // TopOf finds the first match, so the "---" above is Alfa's; its line of 6 mm comes between the
  // two orders.
  EXPECT_DOUBLE_EQ(TopOf(page, "Beta"), 10 + 28 + 6);
  // Beta keeps its own height.
  EXPECT_DOUBLE_EQ(TopOf(page, "Gama"), 10 + 28 + 6 + 10 + 6);
  // The frame goes round what printed: Alfa's 28 - 4 mm.
  int frames = 0;
  // Looks for the left edge of Alfa's frame: x is margin 10 + box left 60 = 70, and y is margin 10
  // + 4 = 14. Gama's frame starts at 64 and is not counted.
  for (const PageItem& item : page.items)
    if (const auto* line = std::get_if<LineItem>(&item); line && line->line.x1() == line->line.x2() &&
                                                          line->line.x1() == 70 && line->line.y1() == 14) {
      EXPECT_DOUBLE_EQ(line->line.y2(), 38);
      ++frames;
    }
  EXPECT_EQ(frames, 1);
}

TEST(BandedSubReport, HiddenInTheBandsEventItLeavesTheBandAtItsHeightAndIsFoundByName) {
  OrdersWithInstalments fixture;
  // The search by name from the report goes down into the sub-report and reaches the same object
  // as a search in the sub-report itself.
  ASSERT_EQ(fixture.report.Find<Label>("lblFim"), fixture.sub->FindPrintable("lblFim"));
  ASSERT_NE(fixture.report.Find<DataText>("txtDias"), nullptr);
  // Setting a new handler replaces the old one, so the fixture's is copied first and called from
  // the new one; without it the instalments would not be refilled for each order.
  const auto fill = fixture.report.FindBand("Order")->beforePrint;
  fixture.report.FindBand("Order")->beforePrint = [&](Band& band) {
    fill(band);
    // Set for every order, not just for Alfa: a visible left at false would hide Gama's
    // instalments too.
    fixture.sub->visible = fixture.orders.Value("CLIENTE").toString() != "Alfa";
  };
  const Page page = fixture.report.Prepare().pages[0];
  EXPECT_EQ(PageTexts(page), QStringList({"Alfa", "---", "Beta", "---", "Gama", "Dias", "0", "fim", "---"}));
  EXPECT_DOUBLE_EQ(TopOf(page, "Beta"), 10 + 10 + 6);
}

TEST(BandedSubReport, WithoutAPipelineItPrintsOnceAndMayHoldAnotherSubReport) {
  Report report;
  report.page.margins = {0, 0, 0, 0};
  RowCursor notes({"TEXTO"}, {{"primeira"}, {"segunda"}});
  report.SetPipeline("Notes", &notes);
  Band& footer = report.AddBand(BandKind::Summary, "Rodape", 2);
  auto& signatures = footer.Add<SubReport>("Assinaturas");
  signatures.box = QRectF(0, 0, 100, 0);
  Band& block = signatures.AddBand(BandKind::Detail, "Bloco", 6);
  block.Add<Label>("lblAprovado", "Aprovado por:").box = QRectF(0, 0, 40, 6);
  auto& observation = block.Add<SubReport>("Observacao");
  observation.box = QRectF(0, 6, 100, 0);
  observation.pipeline = "Notes";
  observation.AddBand(BandKind::Detail, "Nota", 5).Add<DataText>("txtNota", "Notes", "TEXTO").box =
      QRectF(0, 0, 60, 5);
  const Page page = report.Prepare().pages[0];
  EXPECT_EQ(PageTexts(page), QStringList({"Aprovado por:", "primeira", "segunda"}));
  // The inner sub-report starts at 6, below the label, and its first note takes 5: 6 + 5 = 11.
  EXPECT_DOUBLE_EQ(TopOf(page, "segunda"), 11);
  // The band asks for 2 mm but holds 6 + 5 + 5 = 16. The height is taken after Prepare has gone
  // through the notes, and both still count.
  EXPECT_DOUBLE_EQ(footer.PrintHeight(PrintContext{report, {}}), 16);
}

}  // namespace
}  // namespace duvka::report::banded
