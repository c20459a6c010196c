/*
 * Runs the same tests on both preview windows, each showing a listing of three pages. Steps queued
 * through WhenShown press keys and buttons while Execute keeps the window open, and the last step
 * closes it. The tests read the page number and the scroll bars from the viewer inside the window,
 * and a counter on the report tells how often it was generated. The print test also swaps the
 * global printer setup for a PDF file and puts it back.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScrollBar>

#include "forms/print/U_Preview.h"
#include "forms/print/U_PreviewXE.h"
#include "platform/report/banded/Printing.h"
#include "platform/ui/application/Application.h"
#include "report_banded/SampleReports.h"
#include "report_banded/Tools.h"
#include "support/TempDir.h"
#include "ui/Modal.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::forms {
namespace {

using report::banded::PrinterSetup;
using ui::test::Focused;
using ui::test::PressKey;
using ui::test::WhenShown;

// A three-page listing previewed in the window of either generation.
template <class Window>
class PreviewTest : public ui::test::UiTest {
 protected:
  PreviewTest() {
    report::banded::test::BuildListing(report, "Prévia", {{"CODIGO", 20}, {"NOME", 60}});
    report.SetPipeline("Rows", &rows);
    // Called as the report is generated, so the counter shows whether the window generates it
    // again.
    report.beforePrint = [this](report::banded::Report&) { ++generated; };
  }

  int Page() const { return window.ppViewer1->CurrentPage(); }
  QScrollBar* Vertical() const { return window.ppViewer1->ScrollArea()->verticalScrollBar(); }
  QScrollBar* Horizontal() const { return window.ppViewer1->ScrollArea()->horizontalScrollBar(); }
  void ChooseZoom(const QString& zoom) {
    const int index = window.ComboBox1->findText(zoom);
    window.ComboBox1->setCurrentIndex(index);
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so it is sent
    // by hand.
    emit window.ComboBox1->activated(index);
  }

  report::banded::RowCursor rows = report::banded::test::SampleRows(130);
  report::banded::Report report;
  int generated = 0;
  // Declared last, so it is destroyed before the report it has shown.
  Window window{nullptr};
};

using Windows = ::testing::Types<TF_Preview, TCF_PreviewXE>;
// Instantiates each test once per window class. The base class then depends on the template
// parameter, which is why the tests reach its members through this->.
TYPED_TEST_SUITE(PreviewTest, Windows);

TYPED_TEST(PreviewTest, GeneratesAsItOpensAndPagesByButtonsBoxAndKeys) {
  auto& w = this->window;
  WhenShown(&w, [&] {
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(Focused(), w.NumEdit1);
    EXPECT_TRUE(w.Executed);
    EXPECT_EQ(w.L_Status->text(), "Página 1 de 3");
    EXPECT_EQ(w.ComboBox1->currentText(), "Largura da Página");

    // The four buttons lead from page 1 to 2 and 3, then back to 2 and 1.
    w.SpeedButton5->Click();
    EXPECT_EQ(w.NumEdit1->text(), "2");
    w.SpeedButton6->Click();
    EXPECT_EQ(w.L_Status->text(), "Página 3 de 3");
    w.SpeedButton4->Click();
    w.SpeedButton3->Click();
    EXPECT_EQ(this->Page(), 1);

    w.NumEdit1->setText("2");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(this->Page(), 2);
    w.NumEdit1->setText("99");
    PressKey(Qt::Key_Return);
    // 99 is cut to the last page, 3.
    EXPECT_EQ(this->Page(), 3) << "the viewer keeps a page beyond the last within the report";
    PressKey(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(this->Page(), 1);
    PressKey(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(this->Page(), 3);
    // The number box follows the viewer also when the page changes by key.
    EXPECT_EQ(w.NumEdit1->text(), "3");
    PressKey(Qt::Key_Escape);
  });
  w.Execute(this->report);
  EXPECT_FALSE(w.isVisible());
  // Paging back and forth reuses the pages generated on opening.
  EXPECT_EQ(this->generated, 1);
}

TYPED_TEST(PreviewTest, ZoomsAndScrollsThePageByKeys) {
  auto& w = this->window;
  WhenShown(&w, [&] {
    // Ctrl+Z moves the focus to the zoom list.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Focused(), w.ComboBox1);
    this->ChooseZoom("150%");
    EXPECT_DOUBLE_EQ(w.ppViewer1->ZoomPercent(), 150);
    EXPECT_EQ(Focused(), w.NumEdit1) << "the focus goes back to the page number";
    QScrollBar* vertical = this->Vertical();
    // The page must be taller than ten scroll steps, or the bar would stop at its end and the
    // exact values below would not hold.
    ASSERT_GT(vertical->maximum(), 10 * vertical->singleStep());

    PressKey(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(this->Page(), 1) << "with Shift it is End: the bottom of the page";
    EXPECT_EQ(vertical->value(), vertical->maximum());
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(this->Page(), 2);
    // From the bottom of a page Page Down opens the next one at its top.
    EXPECT_EQ(vertical->value(), 0);
    PressKey(Qt::Key_PageDown);
    // With room left on the page it scrolls by ten steps instead.
    EXPECT_EQ(vertical->value(), 10 * vertical->singleStep());
    PressKey(Qt::Key_Up);
    EXPECT_EQ(vertical->value(), 9 * vertical->singleStep());
    PressKey(Qt::Key_PageUp);
    // Only nine steps were left above, so it stops at the top and does not yet change the page.
    EXPECT_EQ(vertical->value(), 0);
    PressKey(Qt::Key_PageUp);
    EXPECT_EQ(this->Page(), 1) << "at the top Page Up goes to the page before, at its bottom";
    EXPECT_EQ(vertical->value(), vertical->maximum());
    PressKey(Qt::Key_Home);
    EXPECT_EQ(vertical->value(), 0);

    // Goes to the last page and then to its bottom, where Page Down has no page to move to.
    PressKey(Qt::Key_End, Qt::ControlModifier);
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(this->Page(), 3) << "past the last page the viewer stays";
    // The page number stays at 3, but the view still returns to the top.
    EXPECT_EQ(vertical->value(), 0);

    QScrollBar* horizontal = this->Horizontal();
    PressKey(Qt::Key_Right);
    EXPECT_EQ(horizontal->value(), horizontal->singleStep());
    PressKey(Qt::Key_Left);
    EXPECT_EQ(horizontal->value(), 0);

    this->ChooseZoom("Página Inteira");
    EXPECT_EQ(w.ppViewer1->Zoom(), report::banded::ZoomMode::WholePage);
    this->ChooseZoom("Tamanho Normal");
    EXPECT_DOUBLE_EQ(w.ppViewer1->ZoomPercent(), 100);
    // Closes the window through its exit action, where the other tests use Escape.
    w.Sair1->trigger();
  });
  w.Execute(this->report);
  EXPECT_FALSE(w.isVisible());
}

TYPED_TEST(PreviewTest, PrintsThroughTheViewerAndGeneratesAgainWhenShownAgain) {
  duvka::test::TempDir dir;
  const QString printed = QString::fromStdString((dir / "impressa.pdf").string());
  // The old setup is kept because the hook is global and this one refers to local variables; it is
  // restored before they end.
  const PrinterSetup::Prepare previous = PrinterSetup::SetPrepare([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
  });
  this->report.showPrintDialog = false;
  auto& w = this->window;
  // The same window and report are used twice, to show that nothing is carried over from the first
  // showing.
  for (int showing = 1; showing <= 2; ++showing) {
    WhenShown(&w, [&] {
      // The offscreen platform keeps a hidden window active, so the desktop's
      // activation of the window shown again is done here.
      if (!Focused()) QApplication::setActiveWindow(&w);
      // One generation per showing: 1 the first time, 2 the second.
      EXPECT_EQ(this->generated, showing);
      PressKey(Qt::Key_End, Qt::ControlModifier);
      // Printed only in the second showing, so the file comes from the report generated again.
      if (showing == 2) PressKey(Qt::Key_P, Qt::ControlModifier);
      PressKey(Qt::Key_Escape);
    });
    w.Execute(this->report);
  }
  PrinterSetup::SetPrepare(previous);
  // The viewer stood on page 3 when printing began, yet all three pages are in the file.
  EXPECT_TRUE(report::banded::test::RunTool("pdfinfo", {printed}).contains(QRegularExpression("Pages:\\s+3\n")));
}

}  // namespace
}  // namespace duvka::forms
