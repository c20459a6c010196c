/*
 * Drives the ReportPreview widget without a user: paging, zooming and painting. The fixture shows
 * the widget at a fixed size and gives it a prepared three-page document, after which the tests
 * call its methods and check the page number, the status text, the signals or the pixels. Sizes
 * are read from the widget inside the scroll area, which holds the paper and a border around it. A
 * QApplication has to exist before the fixture is constructed.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>

#include "SampleReports.h"
#include "platform/report/banded/ReportPreview.h"

namespace duvka::report::banded {
namespace {

class BandedPreview : public testing::Test {
 protected:
  void SetUp() override {
    RowCursor rows = test::SampleRows(130);
    Report report;
    test::BuildListing(report, "Prévia", {{"CODIGO", 20}, {"NOME", 60}});
    report.SetPipeline("Rows", &rows);
    // The size is set and the widget shown before the document arrives, since the zoom checks
    // depend on the viewport's real size.
    preview_.resize(900, 700);
    preview_.show();
    // The rows and the report end with SetUp, so the preview works from the prepared document
    // alone.
    preview_.SetDocument(report.Prepare());
  }

  // The paper has a border of 30 pixels on each side, so 60 come off the widget's width.
  int PaperWidth() const { return preview_.ScrollArea()->widget()->width() - 60; }

  ReportPreview preview_;
};

TEST_F(BandedPreview, PagesForwardAndBackWithinTheDocumentAndReportsPageAndStatus) {
  ASSERT_EQ(preview_.PageCount(), 3);
  EXPECT_EQ(preview_.CurrentPage(), 1);
  EXPECT_EQ(preview_.StatusText(), "Página 1 de 3");
  // The spies start after the document is set, so they record just the moves made below.
  QSignalSpy pages(&preview_, &ReportPreview::pageChanged);
  QSignalSpy status(&preview_, &ReportPreview::statusChanged);

  preview_.NextPage();
  EXPECT_EQ(preview_.CurrentPage(), 2);
  preview_.LastPage();
  preview_.NextPage();
  EXPECT_EQ(preview_.CurrentPage(), 3);
  preview_.GoToPage(99);
  EXPECT_EQ(preview_.CurrentPage(), 3) << "a page beyond the last shows the last";
  preview_.PriorPage();
  EXPECT_EQ(preview_.CurrentPage(), 2);
  preview_.FirstPage();
  preview_.PriorPage();
  EXPECT_EQ(preview_.CurrentPage(), 1);

  // Seven calls and the changes 2, 3, 2, 1: the steps past either end and the jump to 99 from the
  // last page leave the page as it is and emit nothing.
  ASSERT_EQ(pages.count(), 4);
  EXPECT_EQ(pages[0][0].toInt(), 2);
  EXPECT_EQ(pages[1][0].toInt(), 3);
  EXPECT_EQ(pages[2][0].toInt(), 2);
  EXPECT_EQ(pages[3][0].toInt(), 1);
  ASSERT_FALSE(status.isEmpty());
  EXPECT_EQ(status.last()[0].toString(), "Página 1 de 3");
}

TEST_F(BandedPreview, ZoomsToPageWidthWholePageAndPercent) {
  // This is the viewport's size without scroll bars, so the expected width does not depend on
  // whether one is showing.
  const int viewportWidth = preview_.ScrollArea()->maximumViewportSize().width();
  preview_.SetZoomMode(ZoomMode::PageWidth);
  EXPECT_NEAR(PaperWidth(), viewportWidth - 60, 2);

  preview_.SetZoomMode(ZoomMode::WholePage);
  const int viewportHeight = preview_.ScrollArea()->maximumViewportSize().height();
  EXPECT_LE(preview_.ScrollArea()->widget()->height(), viewportHeight + 1);
  EXPECT_FALSE(preview_.ScrollArea()->verticalScrollBar()->isVisible());

  preview_.SetZoomPercent(50);
  EXPECT_EQ(preview_.Zoom(), ZoomMode::Percent);
  EXPECT_DOUBLE_EQ(preview_.ZoomPercent(), 50);
  const int atHalf = PaperWidth();
  preview_.SetZoomPercent(150);
  // Rounding at 50 percent can be off by half a pixel, which tripling turns into 1.5, hence the
  // wider tolerance.
  EXPECT_NEAR(PaperWidth(), atHalf * 3, 3);
  // At 96 dpi the 210 mm are 793.7 pixels, so half size is about 397.
  EXPECT_NEAR(atHalf, 210 / 25.4 * preview_.logicalDpiX() / 2, 1);
}

TEST_F(BandedPreview, ShowsThePageItPaints) {
  preview_.SetZoomPercent(100);
  const QImage shot = preview_.ScrollArea()->widget()->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // The point is 20 pixels below the paper's top edge, about 5 mm at 96 dpi, and so in the blank
  // top margin.
  EXPECT_EQ(shot.pixelColor(PaperWidth() / 2 + 30, 50), QColor(Qt::white)) << "the paper";
  bool ink = false;
  for (int y = 30; y < 30 + 100 && !ink; ++y)
    for (int x = 30; x < 30 + PaperWidth() && !ink; ++x) ink = shot.pixelColor(x, y).lightness() < 100;
  EXPECT_TRUE(ink) << "the title is drawn";
}

TEST(BandedPreviewEmpty, AReportWithoutPagesShowsNone) {
  ReportPreview preview;
  preview.SetDocument(Document{});
  // Pages count from 1, so 0 means that there is none, and paging must not move away from it.
  EXPECT_EQ(preview.CurrentPage(), 0);
  preview.NextPage();
  EXPECT_EQ(preview.CurrentPage(), 0);
  EXPECT_EQ(preview.StatusText(), "Nenhuma página");
}

}  // namespace
}  // namespace duvka::report::banded
