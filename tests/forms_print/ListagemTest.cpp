/*
 * Turns a grid over the customers' query into a printed listing and checks it at two levels.
 * CriaRelatorio places captions and fields in the bands, where positions are read directly; the
 * prepared pages are then written to a PDF and read back with external tools, or searched item by
 * item. A test sets the grid's columns first, then calls CriaRelatorio, and prepares pages last.
 * Expected positions are in units of 1/96 inch, while the report's boxes are in millimetres.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Clientes.h"
#include "forms/print/U_Listagem5.h"
#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/TextMetrics.h"
#include "platform/ui/dataaware/DataSource.h"
#include "report_banded/Tools.h"
#include "support/TempDir.h"
#include "ui/Screenshot.h"
#include "ui/UiTest.h"

namespace duvka::forms {
namespace {

using report::banded::Label;
using report::banded::Orientation;
using report::banded::test::PdfPageText;
using report::banded::test::RunTool;

// A list screen's grid over the customers' query, listed to a PDF file.
class ListagemTest : public ui::test::UiTest {
 protected:
  // The rows are inserted while the fixture is built, so another number of customers needs a
  // derived fixture.
  explicit ListagemTest(int customers = 120) : clientes(customers) {
    grid.SetDataSource(&source);
    listing.QRLabel1->caption = "Clientes";
  }
  // Sets no title, so the captions come out as the field names.
  void Columns(std::vector<std::pair<const char*, int>> widths) {
    std::vector<ui::GridColumn> columns;
    for (const auto& [field, width] : widths) {
      ui::GridColumn column;
      column.FieldName = field;
      column.Width = width;
      columns.push_back(column);
    }
    grid.SetColumns(columns);
  }
  QString WritePdf() {
    const QString path = QString::fromStdString((dir / "listagem.pdf").string());
    report::banded::WritePdf(listing.QuickRep.Prepare(), path);
    return path;
  }
  QStringList Captions() const {
    QStringList captions;
    // The cast is unchecked: it relies on the caption band holding nothing but labels.
    for (const auto& printable : listing.ColumnHeaderBand1->Printables())
      captions << static_cast<const Label&>(*printable).caption;
    return captions;
  }
  double Left(int column) const {
    // Millimetres to 1/96 inch: 25.4 mm give 96 units.
    return listing.ColumnHeaderBand1->Printables().at(column)->box.left() * 96 / 25.4;
  }

  // Declared before source, which points at its query, so the query is destroyed after it.
  test::Clientes clientes;
  ui::DataSource source{&clientes.MainTable};
  ui::DBGrid grid{nullptr, "DBGrid1"};
  TF_Listagem5 listing;
  duvka::test::TempDir dir;
};

TEST_F(ListagemTest, PortraitListingOfAQueryPrintsItsColumnsOnEveryPage) {
  Columns({{"CODIGO", 60}, {"NOME", 250}, {"LIMITE", 100}});
  listing.CriaRelatorio(&grid);
  EXPECT_EQ(Captions(), QStringList({"CODIGO", "NOME", "LIMITE"}));
  EXPECT_NEAR(Left(0), 10, 0.01);
  // The first column starts at 10 and is 60 wide; with the gap of 10 the second starts at 80, and
  // the third at 80 + 250 + 10 = 340.
  EXPECT_NEAR(Left(1), 80, 0.01) << "10 units right of the column before";
  EXPECT_NEAR(Left(2), 340, 0.01);
  EXPECT_EQ(listing.QuickRep.page.orientation, Orientation::Portrait);
  // Where the footer label stands in portrait; the landscape test measures its shift from here.
  EXPECT_NEAR(listing.QRLabel5->box.left() * 96 / 25.4, 393, 0.01);

  const QString pdf = WritePdf();
  const QString info = RunTool("pdfinfo", {pdf});
  // A4 upright in points; pdfinfo may print decimals.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts"))) << info.toStdString();
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pages.hasMatch());
  // 120 customers fill 54 + 54 + 12 rows.
  EXPECT_EQ(pages.captured(1).toInt(), 3) << "54 rows of 17 units a page";
  const QString first = PdfPageText(pdf, 1);
  EXPECT_TRUE(first.contains("Clientes"));
  EXPECT_TRUE(first.contains(QRegularExpression("CODIGO\\s+NOME\\s+LIMITE")));
  // The limit of customer 1 is 100.5, printed with a decimal comma. The newline makes it the last
  // thing on its line.
  EXPECT_TRUE(first.contains(QRegularExpression("0001\\s+Cliente 1\\s+100,5\n"))) << first.toStdString();
  EXPECT_TRUE(first.contains("DUVKA - Sistemas Corporativos"));
  EXPECT_TRUE(first.contains(QRegularExpression("Página:\\s+1")));
  const QString last = PdfPageText(pdf, 3);
  EXPECT_TRUE(last.contains(QRegularExpression("CODIGO\\s+NOME\\s+LIMITE"))) << "column captions on every page";
  EXPECT_TRUE(last.contains(QRegularExpression("0120\\s+Cliente 120")));
  EXPECT_TRUE(last.contains(QRegularExpression("Página:\\s+3")));
}

TEST_F(ListagemTest, ColumnsPastThePortraitPageTurnItToLandscapeOnceAndTooWideOnesAreLeftOut) {
  // LIMITE would run from 630 to 830, past an upright A4 of about 794 units, so the page has to
  // turn. CADASTRO would then end at 1240, wider than the turned page of about 1123.
  Columns({{"CODIGO", 300}, {"NOME", 300}, {"LIMITE", 200}, {"CADASTRO", 400}, {"NOME", 150}});
  listing.CriaRelatorio(&grid);
  EXPECT_EQ(listing.QuickRep.page.orientation, Orientation::Landscape);
  EXPECT_EQ(Captions(), QStringList({"CODIGO", "NOME", "LIMITE", "NOME"})) << "CADASTRO is too wide even in landscape";
  // LIMITE ends at 830 and the gap adds 10. The skipped CADASTRO takes no room, so the second
  // NOME, ending at 990, fits.
  EXPECT_NEAR(Left(3), 840, 0.01) << "placed right of the last column placed";
  // The detail band skips the same column as the captions.
  EXPECT_EQ(listing.DetailBand1->Printables().size(), 4u);
  // Several columns lie beyond the portrait width, but the shift of 328 is applied once; twice
  // would give 1049.
  EXPECT_NEAR(listing.QRLabel5->box.left() * 96 / 25.4, 393 + 328, 0.01) << "the footer moved once";
  EXPECT_NEAR(listing.QRSysData2->box.left() * 96 / 25.4, 672 + 328, 0.01);
  EXPECT_NEAR(listing.QRLabel4->box.left(), 0, 0.01);
  EXPECT_NEAR(listing.QRLabel1->box.left() * 96 / 25.4, 561, 0.01) << "the title stays";

  const QString pdf = WritePdf();
  EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Page size:\\s+842(\\.\\d+)? x 595(\\.\\d+)? pts")));
  const QString first = PdfPageText(pdf, 1);
  EXPECT_FALSE(first.contains("CADASTRO"));
  EXPECT_TRUE(first.contains(QRegularExpression("Página:\\s+1")));
}

TEST_F(ListagemTest, TheTitleAndCaptionsWiderThanTheirColumnsPrintWhole) {
  // Built by hand because Columns() sets no titles, and here the title must be wider than its
  // column.
  std::vector<ui::GridColumn> columns(2);
  columns[0].FieldName = "CODIGO";
  columns[0].Title = "Código do cliente";
  columns[0].Width = 40;
  columns[1].FieldName = "NOME";
  columns[1].Title = "Nome";
  columns[1].Width = 250;
  grid.SetColumns(columns);
  listing.QRLabel1->caption = "Listagem Portos de Embarque e Destino";
  listing.CriaRelatorio(&grid);
  const report::banded::Document document = listing.QuickRep.Prepare();
  const report::banded::Page& page = document.pages.at(0);
  // Finds the first item whose text matches exactly, passing over items that are not text. The
  // pointer leads into document, so it holds only while document lives.
  const auto printed = [&](const QString& text) -> const report::banded::TextItem* {
    for (const auto& item : page.items)
      if (const auto* textItem = std::get_if<report::banded::TextItem>(&item); textItem && textItem->text == text)
        return textItem;
    return nullptr;
  };
  for (const QString& text : {listing.QRLabel1->caption, QString("Código do cliente")}) {
    const report::banded::TextItem* item = printed(text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    // The small allowance absorbs rounding in the floating-point widths.
    EXPECT_GE(item->box.width() + 1e-6, report::banded::TextWidthMm(text, item->font)) << text.toStdString();
  }
  // Where the bands start on the page, from the first column's caption.
  const double bandLeft =
      printed("Código do cliente")->box.left() - listing.ColumnHeaderBand1->Printables().at(0)->box.left();
  const report::banded::TextItem* title = printed(listing.QRLabel1->caption);
  // The right edge stays at 561 + 157 = 718 units, so the longer title grows to the left.
  EXPECT_NEAR(title->box.right(), bandLeft + Units(561 + 157), 0.01) << "the title keeps its right edge";
  // Left() answers in 1/96 inch; this turns it back into millimetres to compare with the box.
  EXPECT_GE(Left(1) * 25.4 / 96, listing.ColumnHeaderBand1->Printables().at(0)->box.right())
      << "the next column starts after the widened one";
  EXPECT_FALSE(ui::test::SaveScreenshot(report::banded::PageImage(document, 0), "forms", "F_Listagem5").isEmpty());
}

TEST_F(ListagemTest, AGridWithoutADataSetBuildsNothing) {
  Columns({{"CODIGO", 60}});
  // Detached after the columns are set: the grid still has a column but no data to list.
  grid.SetDataSource(nullptr);
  listing.CriaRelatorio(&grid);
  EXPECT_TRUE(listing.ColumnHeaderBand1->Printables().empty());
  EXPECT_TRUE(listing.DetailBand1->Printables().empty());
  EXPECT_TRUE(listing.QuickRep.pipeline.isEmpty());
}

class EmptyListagemTest : public ListagemTest {
 protected:
  // No customers: the table exists and the query is open, but returns no rows.
  EmptyListagemTest() : ListagemTest(0) {}
};

TEST_F(EmptyListagemTest, AnEmptyQueryStillPrintsAPageWithItsFrame) {
  Columns({{"CODIGO", 60}, {"NOME", 250}});
  listing.CriaRelatorio(&grid);
  const QString pdf = WritePdf();
  // The newline keeps a count such as 10 from matching.
  EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\n")));
  const QString page = PdfPageText(pdf, 1);
  EXPECT_TRUE(page.contains("Clientes"));
  EXPECT_TRUE(page.contains(QRegularExpression("CODIGO\\s+NOME")));
  EXPECT_TRUE(page.contains(QRegularExpression("Página:\\s+1")));
}

// Which columns a view prints and how it aligns them, by the kind of grid.
TEST_F(ListagemTest, AlignmentAndHiddenColumnsFollowTheKindOfGrid) {
  struct Case {
    ListingSource source;
    QStringList printed;
    std::vector<bool> right;  // CODIGO, LIMITE, CADASTRO as printed
  };
  // The last value is false for NOME alone, the column the banded view leaves out. It does not
  // decide alignment in the data grid, where CODIGO and CADASTRO carry true and still print to the
  // left.
  const std::vector<ListingColumn> columns{{"CODIGO", "Código", 60, true},
                                           {"NOME", "Nome", 200, false},
                                           {"LIMITE", "Limite", 90, true},
                                           {"CADASTRO", "Cadastro", 90, true}};
  const Case cases[] = {
      {ListingSource::DataGrid, {"Código", "Nome", "Limite", "Cadastro"}, {false, false, true, false}},
      {ListingSource::TableView, {"Código", "Nome", "Limite", "Cadastro"}, {true, true, true, true}},
      {ListingSource::BandedTableView, {"Código", "Limite", "Cadastro"}, {true, true, true}},
  };
  for (const Case& each : cases) {
    // A new view for each case, so captions from the case before cannot add up.
    TF_Listagem5 view;
    // This overload takes the data set and the columns directly, with no grid in between.
    view.CriaRelatorio(&clientes.MainTable, columns, each.source);
    QStringList printed;
    std::vector<bool> right;
    for (const auto& printable : view.ColumnHeaderBand1->Printables()) {
      const auto& label = static_cast<const Label&>(*printable);
      printed << label.caption;
      right.push_back(label.alignment.testFlag(Qt::AlignRight));
    }
    EXPECT_EQ(printed, each.printed) << static_cast<int>(each.source);
    EXPECT_EQ(right, each.right) << static_cast<int>(each.source);
  }
}

}  // namespace
}  // namespace duvka::forms
