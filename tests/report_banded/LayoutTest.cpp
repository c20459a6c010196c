/*
 * Checks what Report::Prepare lays out in a Document: which bands print, in what order, where
 * pages break and what the texts say. The tests build a Report in code, register RowCursor objects
 * by address under a pipeline name, call Prepare and read the pages back through PageTexts or
 * FindText; nothing is drawn. A cursor therefore has to live until Prepare returns. Expected text
 * lists follow the order in which bands print and, within a band, the order of its printables.
 * Several expected positions also depend on the header bands that BuildListing adds.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "SampleReports.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::report::banded {
namespace {

using test::BuildListing;
using test::PageTexts;
using test::SampleRows;

// The headings take positions 1 to 3 of a listing page's texts, right after the title. Adding a
// column here shifts the indexes the tests use, such as value(4) for a group's name.
const std::vector<test::Column> kColumns{{"CODIGO", 20}, {"NOME", 60}, {"VALOR", 30, Qt::AlignRight}};

// Returns the first text item that matches exactly, or nullptr when the page has none. The pointer
// refers into the page, so the Document must outlive it.
const TextItem* FindText(const Page& page, const QString& text) {
  for (const PageItem& item : page.items)
    if (const auto* found = std::get_if<TextItem>(&item); found && found->text == text) return found;
  return nullptr;
}

// The cursor and the report end with this function, so the returned Document has to stand without
// either of them.
Document PrepareListing(const QString& title, int rowCount) {
  RowCursor rows = SampleRows(rowCount);
  Report report;
  BuildListing(report, title, kColumns);
  report.SetPipeline("Rows", &rows);
  return report.Prepare();
}

TEST(BandedLayout, ListingRepeatsHeadersOnEveryPageAndPrintsEachRowOnceInOrder) {
  const Document document = PrepareListing("Clientes", 120);

  // More than two pages means that at least one page has a page both before and after it, so the
  // repeated headers are checked there as well.
  ASSERT_GT(document.PageCount(), 2);
  QStringList names;
  for (int index = 0; index < document.PageCount(); ++index) {
    const QStringList texts = PageTexts(document.pages[index]);
    // value() and mid() give empty results on a page with too few texts, so a broken layout fails
    // the comparison instead of reading out of range.
    EXPECT_EQ(texts.value(0), "Clientes");
    EXPECT_EQ(texts.mid(1, 3), QStringList({"CODIGO", "NOME", "VALOR"}));
    EXPECT_EQ(texts.last(), QString("Página: %1 de %2").arg(index + 1).arg(document.PageCount()));
    // The case-sensitive pattern picks the row names out of the page and leaves the heading NOME
    // behind. Joined page after page, they show a lost, repeated or misplaced row.
    names << texts.filter(QRegularExpression("^Nome \\d+$"));
  }
  // The size has to be asserted first, because the loop below indexes names up to 119.
  ASSERT_EQ(names.size(), 120);
  for (int n = 1; n <= 120; ++n) EXPECT_EQ(names[n - 1], QString("Nome %1").arg(n));
}

// Without rows there is no detail, yet the page is still made and its footer counts it as page 1
// of 1.
TEST(BandedLayout, EmptyPipelinePrintsOnePageWithHeadersAndFooter) {
  const Document document = PrepareListing("Vazio", 0);
  ASSERT_EQ(document.PageCount(), 1);
  EXPECT_EQ(PageTexts(document.pages[0]),
            QStringList({"Vazio", "CODIGO", "NOME", "VALOR", "Página: 1 de 1"}));
}

TEST(BandedLayout, GroupsStartPagesAndRestartPageNumbersAndFootersReadTheGroupsLastRow) {
  RowCursor rows = SampleRows(60, 50);  // group A: 50 rows (two pages), group B: 10 rows
  Report report;
  BuildListing(report, "Grupos", kColumns);
  report.SetPipeline("Rows", &rows);
  Group& group = report.AddGroup("Grupo", "GRUPO", 8, 8);
  // The two settings do separate things: newPage puts group B on a page of its own, and
  // resetPageNumber restarts both the number and the total. Four pages thus read 1 to 3 of 3, then
  // 1 of 1.
  group.newPage = true;
  group.resetPageNumber = true;
  group.header->Add<DataText>("GroupName", "Rows", "GRUPO").box = QRectF(0, 1, 30, 6);
  group.footer->Add<DataText>("LastCode", "Rows", "CODIGO").box = QRectF(0, 1, 30, 6);
  // Rows of 10 mm replace the height set by BuildListing, so that the 50 rows of group A spread
  // over three pages.
  report.FindBand("Detail")->height = 10;
  const Document document = report.Prepare();

  ASSERT_EQ(document.PageCount(), 4);
  const std::vector<QString> footers{"Página: 1 de 3", "Página: 2 de 3", "Página: 3 de 3", "Página: 1 de 1"};
  for (int index = 0; index < 4; ++index)
    EXPECT_EQ(PageTexts(document.pages[index]).last(), footers[index]) << "page " << index + 1;
  EXPECT_TRUE(PageTexts(document.pages[0]).contains("A"));
  // Index 4 is the first text after the title and the three headings, so B's header comes before
  // any row on its page.
  EXPECT_EQ(PageTexts(document.pages[3]).value(4), "B") << "group B starts the last page";
  EXPECT_TRUE(PageTexts(document.pages[2]).contains("050")) << "A's footer shows A's last row";
  EXPECT_TRUE(PageTexts(document.pages[3]).contains("060"));
  // Row 051 is the one that ends group A. Its code would appear here if A's footer read the row
  // that broke the group instead of the last row inside it.
  EXPECT_FALSE(PageTexts(document.pages[2]).contains("051"));
}

TEST(BandedLayout, GroupKeptTogetherMovesWholeToTheNextPageWhenItWouldBeCut) {
  // Group A: 17 rows; group B: 8 rows of 10 mm, which no longer fit under A.
  const auto prepare = [](bool keepTogether) {
    // Each call builds its own cursor and report, so the two runs differ in keepTogether alone.
    RowCursor rows = SampleRows(25, 17);
    Report report;
    BuildListing(report, "Pedidos", kColumns);
    report.SetPipeline("Rows", &rows);
    Group& group = report.AddGroup("Grupo", "GRUPO", 8, 8);
    group.keepTogether = keepTogether;
    group.header->Add<DataText>("GroupName", "Rows", "GRUPO").box = QRectF(0, 1, 30, 6);
    group.footer->Add<Label>("End", "fim").box = QRectF(0, 1, 30, 6);
    report.FindBand("Detail")->height = 10;
    return report.Prepare();
  };
  // Group A takes 8 + 17 * 10 + 8 = 186 mm and B needs 8 + 8 * 10 + 8 = 96 mm. Together that is
  // 282 mm, too much for one page with its headers and footer, so without keepTogether B starts on
  // the first page and is cut.
  const Document cut = prepare(false);
  ASSERT_EQ(cut.PageCount(), 2);
  EXPECT_TRUE(PageTexts(cut.pages[0]).contains("B"));

  const Document kept = prepare(true);
  ASSERT_EQ(kept.PageCount(), 2);
  const QStringList first = PageTexts(kept.pages[0]);
  const QStringList second = PageTexts(kept.pages[1]);
  EXPECT_FALSE(first.contains("B"));
  EXPECT_TRUE(first.contains("Nome 17"));
  // The group does not reset the page number, so the total still covers the whole document.
  EXPECT_EQ(first.last(), "Página: 1 de 2");
  EXPECT_EQ(second.mid(0, 5), QStringList({"Pedidos", "CODIGO", "NOME", "VALOR", "B"}));
  EXPECT_EQ(second.filter(QRegularExpression("^Nome \\d+$")).size(), 8);
  const TextItem* header = FindText(kept.pages[1], "B");
  ASSERT_NE(header, nullptr);
  // The sum is the top margin, 15 mm and 7 mm of page headers, and the 1 mm offset of the text
  // within the group header.
  EXPECT_DOUBLE_EQ(header->box.top(), 10 + 15 + 7 + 1) << "the group moved up under the page's headers";
  const TextItem* lastRow = FindText(kept.pages[1], "Nome 25");
  ASSERT_NE(lastRow, nullptr);
  // Nome 25 is B's eighth row: below the 8 mm group header, seven rows of 10 mm come before it,
  // which gives 110 mm.
  EXPECT_DOUBLE_EQ(lastRow->box.top(), 10 + 15 + 7 + 8 + 7 * 10);
}

// Two bands of 100 mm fill the first page, as a third would need more than the 97 mm that 297 mm
// leave even without margins. The long text then opens page two, and its growth shows in the last
// row, which is pushed to page three instead of sharing page two.
TEST(BandedLayout, StretchingMemoGrowsItsBandAndPushesItToTheNextPage) {
  RowCursor rows({"TEXTO"}, {{"curto"}, {"curto"}, {QString("palavra ").repeated(400)}, {"depois"}});
  Report report;
  report.pipeline = "Rows";
  report.SetPipeline("Rows", &rows);
  Band& detail = report.AddBand(BandKind::Detail, "Detail", 100);
  DataText& memo = detail.Add<DataText>("Memo", "Rows", "TEXTO");
  memo.box = QRectF(0, 0, 60, 5);
  // Wrapping at the 60 mm width turns the 400 words into many lines, and stretch lets the box grow
  // past its 5 mm to hold them.
  memo.wordWrap = true;
  memo.stretch = true;
  const Document document = report.Prepare();

  ASSERT_EQ(document.PageCount(), 3);
  EXPECT_EQ(PageTexts(document.pages[0]), QStringList({"curto", "curto"}));
  const TextItem* grown = std::get_if<TextItem>(&document.pages[1].items.at(0));
  ASSERT_NE(grown, nullptr);
  EXPECT_DOUBLE_EQ(grown->box.top(), report.page.margins.top);
  EXPECT_GT(grown->box.height(), 150);
  const TextItem* after = FindText(document.pages[2], "depois");
  ASSERT_NE(after, nullptr) << "the next row no longer fits under the grown band";
}

// The cursor stands on the row being printed while the band's events run, so a handler can decide
// by the row's values. Changes made to a band stay in force for later rows.
TEST(BandedLayout, EventsRunPerBandAndMayHideBandsAndAddPrintables) {
  RowCursor rows = SampleRows(4);
  Report report;
  report.pipeline = "Rows";
  report.SetPipeline("Rows", &rows);
  int reportEvents = 0;
  report.beforePrint = [&](Report&) { ++reportEvents; };
  report.afterPrint = [&](Report&) { ++reportEvents; };
  Band& detail = report.AddBand(BandKind::Detail, "Detail", 6);
  detail.Add<DataText>("Code", "Rows", "CODIGO").box = QRectF(0, 0, 20, 5);
  int printed = 0;
  detail.beforePrint = [&](Band& band) {
    // Visibility is set on each row, both ways. The event still runs for the hidden band of row
    // 002, which is how row 003 becomes visible again.
    band.visible = rows.Value("CODIGO").toString() != "002";
    // The label stays in the band once added, so it prints on rows 003 and 004. The Find check
    // keeps row 003 from adding it again if the event runs more than once there.
    if (rows.Value("CODIGO").toString() == "003" && !band.Find("Added"))
      band.Add<Label>("Added", "acrescentado").box = QRectF(30, 0, 40, 5);
  };
  detail.afterPrint = [&](Band&) { ++printed; };
  const Document document = report.Prepare();

  EXPECT_EQ(reportEvents, 2);
  // Four rows less the hidden 002: afterPrint does not run for a band that did not print.
  EXPECT_EQ(printed, 3);
  EXPECT_EQ(PageTexts(document.pages[0]), QStringList({"001", "003", "acrescentado", "004", "acrescentado"}));
}

TEST(BandedLayout, SubDetailPrintsTheRowsOfItsMasterRowOnly) {
  RowCursor orders({"ID", "CLIENTE"}, {{1, "Alfa"}, {2, "Beta"}, {3, "Gama"}});
  // The items of one order are deliberately not adjacent, so each master row needs a search
  // through the whole cursor. The 2.0 must match the integer ID 2, so the link compares values and
  // not their types.
  RowCursor items({"ORDEM", "PRODUTO"}, {{1, "carne"}, {2, "sebo"}, {1, "osso"}, {2.0, "couro"}});
  Report report;
  report.pipeline = "Orders";
  report.SetPipeline("Orders", &orders);
  report.SetPipeline("Items", &items);
  report.AddBand(BandKind::Detail, "Order", 6).Add<DataText>("Client", "Orders", "CLIENTE").box =
      QRectF(0, 0, 40, 5);
  Band& itemBand = report.AddBand(BandKind::SubDetail, "Item", 6);
  itemBand.pipeline = "Items";
  // Each pair names the master's field first and the sub-detail's field second. Order 3 has no
  // match and prints its own band alone.
  itemBand.masterLink = {{"ID", "ORDEM"}};
  itemBand.Add<DataText>("Product", "Items", "PRODUTO").box = QRectF(10, 0, 40, 5);
  const Document document = report.Prepare();

  EXPECT_EQ(PageTexts(document.pages[0]), QStringList({"Alfa", "carne", "osso", "Beta", "sebo", "couro", "Gama"}));
}

TEST(BandedLayout, ReportWithoutPipelinePrintsTitleSubDetailsAndSummaryOnceInOrder) {
  Report report;
  report.page.margins = {10, 5, 10, 0};
  const auto add = [&](BandKind kind, const QString& name, double height) {
    report.AddBand(kind, name, height).Add<Label>(name, name).box = QRectF(0, 0, 50, 5);
  };
  add(BandKind::Title, "Entrega", 49.5);
  add(BandKind::SubDetail, "Recibo", 97.1);
  add(BandKind::SubDetail, "Registro", 89.7);
  add(BandKind::Summary, "Compensacao", 100.0);
  // The first three bands take 49.5 + 97.1 + 89.7 = 236.3 mm, and the summary's 100 mm would bring
  // that to 336.3 mm, so it moves to a second page.
  const Document two = report.Prepare();
  ASSERT_EQ(two.PageCount(), 2) << "the four sections need more than the page's 292 mm";
  EXPECT_EQ(PageTexts(two.pages[0]), QStringList({"Entrega", "Recibo", "Registro"}));
  EXPECT_EQ(PageTexts(two.pages[1]), QStringList({"Compensacao"}));

  // Without the title the rest takes 97.1 + 89.7 + 100 = 286.8 mm and fits on one page. The same
  // report is prepared twice, so the first run must leave nothing behind that alters the second.
  report.FindBand("Entrega")->visible = false;
  const Document one = report.Prepare();
  ASSERT_EQ(one.PageCount(), 1);
  EXPECT_EQ(PageTexts(one.pages[0]), QStringList({"Recibo", "Registro", "Compensacao"}));
}

TEST(BandedLayout, DataTextsPrintThroughTheirDisplayFormatAsTheWorkstationWrites) {
  RowCursor rows({"VALOR", "NEGATIVO", "DATA", "HORA", "QTD", "NULO"},
                 {{1234.5, -0.25, QDate(2026, 12, 14), QDateTime(QDate(2026, 12, 14), QTime(19, 45, 3)), 3, {}}});
  // Formats are written with a comma for thousands and a dot for decimals, while the output has
  // them the other way round. The part after the semicolon serves negative values, an empty format
  // falls back to the value's type, and a null prints as empty text whatever the format.
  const std::vector<std::tuple<QString, QString, QString>> cases{
      {"VALOR", "#,0.00;-#,0.00", "1.234,50"}, {"NEGATIVO", "#,0.00;-#,0.00", "-0,25"},
      {"VALOR", "", "1234,5"},                 {"DATA", "", "14/12/2026"},
      {"HORA", "dd/mm/yyyy hh:nn", "14/12/2026 19:45"}, {"QTD", "#,0.000", "3,000"},
      {"NULO", "#,0.00", ""}};
  Report report;
  report.pipeline = "Rows";
  report.SetPipeline("Rows", &rows);
  Band& detail = report.AddBand(BandKind::Detail, "Detail", 60);
  double top = 0;
  for (const auto& [field, format, expected] : cases) {
    DataText& text = detail.Add<DataText>(field, "Rows", field);
    text.displayFormat = format;
    text.box = QRectF(0, top += 6, 50, 5);
  }
  // Added last, so that the first texts keep the same indexes as the cases.
  SystemData& today = detail.Add<SystemData>("Hoje", SystemVariable::Date);
  today.caption = "Emissão: ";
  const QStringList texts = PageTexts(report.Prepare().pages[0]);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(texts[static_cast<qsizetype>(i)], std::get<2>(cases[i])) << std::get<0>(cases[i]).toStdString();
  EXPECT_EQ(texts.last(), "Emissão: " + QDate::currentDate().toString("dd/MM/yyyy"));
}

// A calculation with a resetGroup starts again at each new group, while one with an empty name
// runs over the whole report.
TEST(BandedLayout, RunningValuesCountAndSumPerGroupAndOverTheReport) {
  RowCursor rows = SampleRows(5, 3);  // VALOR 1.5, 3, 4.5 in group A; 6, 7.5 in group B
  Report report;
  report.pipeline = "Rows";
  report.SetPipeline("Rows", &rows);
  Group& group = report.AddGroup("Grupo", "GRUPO", 0, 6);
  Band& detail = report.AddBand(BandKind::Detail, "Detail", 6);
  CalcText& sequence = detail.Add<CalcText>("Seq", CalcFunction::Count);
  sequence.resetGroup = "Grupo";
  sequence.box = QRectF(0, 0, 10, 5);
  const auto addCalc = [](Band& band, const QString& name, CalcFunction function, const QString& reset) {
    CalcText& calc = band.Add<CalcText>(name, function, "VALOR");
    calc.resetGroup = reset;
    calc.displayFormat = "#,0.00";
    // Placing each box 2 mm right of what the band already holds keeps the calculations of one
    // band side by side.
    calc.box = QRectF(band.RightEdge() + 2, 0, 30, 5);
  };
  addCalc(*group.footer, "GroupSum", CalcFunction::Sum, "Grupo");
  addCalc(*group.footer, "GroupMax", CalcFunction::Maximum, "Grupo");
  Band& summary = report.AddBand(BandKind::Summary, "Summary", 6);
  addCalc(summary, "Total", CalcFunction::Sum, "");
  addCalc(summary, "Average", CalcFunction::Average, "");
  addCalc(summary, "Minimum", CalcFunction::Minimum, "");

  // Group A gives 1.5 + 3 + 4.5 = 9 with maximum 4.5, and B gives 6 + 7.5 = 13.5 with maximum 7.5.
  // The summary reads 22.5 in total, 22.5 / 5 = 4.5 on average and 1.5 at least.
  EXPECT_EQ(PageTexts(report.Prepare().pages[0]),
            QStringList({"1", "2", "3", "9,00", "4,50", "1", "2", "13,50", "7,50", "22,50", "4,50", "1,50"}));
}

TEST(BandedLayout, LaterPrintablesDrawOverEarlierOnesAndTheOrderCanChange) {
  Report report;
  Band& band = report.AddBand(BandKind::Title, "Title", 10);
  for (const char* name : {"A", "B", "C"}) band.Add<Label>(name, name).box = QRectF(0, 0, 20, 5);
  // Front means last in drawing order: A, B, C becomes B, C, A.
  band.BringToFront(band.Find("A"));
  EXPECT_EQ(PageTexts(report.Prepare().pages[0]), QStringList({"B", "C", "A"}));
  // C goes first, giving C, B, A, and removing B leaves C, A.
  band.SendToBack(band.Find("C"));
  band.Remove(band.Find("B"));
  EXPECT_EQ(PageTexts(report.Prepare().pages[0]), QStringList({"C", "A"}));
}

// These errors surface in Prepare; setting the names beforehand is accepted.
TEST(BandedLayout, MissingPipelineOrFieldIsAClearError) {
  Report report;
  report.pipeline = "Nada";
  EXPECT_THROW(report.Prepare(), ReportError);
  RowCursor rows = SampleRows(1);
  Report other;
  other.pipeline = "Rows";
  other.SetPipeline("Rows", &rows);
  Band& detail = other.AddBand(BandKind::Detail, "Detail", 5);
  detail.Add<DataText>("X", "Rows", "INEXISTENTE");
  EXPECT_THROW(other.Prepare(), ReportError);
  // Hiding the detail takes its unknown field out of the printing, leaving the sub-detail as the
  // subject of the next check. Its pipeline name differs from the report's in case only.
  detail.visible = false;
  other.AddBand(BandKind::SubDetail, "Again", 5).pipeline = "rows";
  EXPECT_THROW(other.Prepare(), ReportError) << "a sub-detail over the report's own rows would never end";
}

}  // namespace
}  // namespace duvka::report::banded
