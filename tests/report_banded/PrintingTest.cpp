/*
 * Prints a 130-row listing through PrintReport and reads the PDF it leaves back with command-line
 * tools. The fixture hooks into PrinterSetup twice: one hook turns the printer into a PDF writer,
 * the other answers for the dialog, counting its calls and replying from the test's own fields.
 * The hooks are not tied to one report, so SetUp keeps the earlier pair and TearDown puts it back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "SampleReports.h"
#include "Tools.h"
#include "platform/report/banded/Printing.h"
#include "platform/report/banded/ReportError.h"
#include "support/TempDir.h"

namespace duvka::report::banded {
namespace {

// A three-page listing whose printer jobs go to a PDF file, with the print
// dialog answered by the test.
class BandedPrinting : public testing::Test {
 protected:
  void SetUp() override {
    test::BuildListing(report, "Impressão", {{"CODIGO", 20}, {"NOME", 60}});
    report.SetPipeline("Rows", &rows);
    previousPrepare = PrinterSetup::SetPrepare([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
    });
    previousDialog = PrinterSetup::SetDialog([this](QPrinter& printer) {
      ++dialogs;
      // At 0 the printer's range is left alone; a positive value is used for both ends, so 2 asks
      // for page 2 by itself.
      if (fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(fromPage, fromPage);
      }
      return confirm;
    });
  }
  void TearDown() override {
    PrinterSetup::SetPrepare(previousPrepare);
    PrinterSetup::SetDialog(previousDialog);
  }
  int PrintedPages() const {
    const QString info = test::RunTool("pdfinfo", {printed});
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    // Without a "Pages:" line the result is -1, which no expected count equals.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
  }

  duvka::test::TempDir dir;
  // Must stay below dir: members are initialised in the order they are declared, and this path is
  // built from dir.
  const QString printed = QString::fromStdString((dir / "impressora.pdf").string());
  RowCursor rows = test::SampleRows(130);
  Report report;
  PrinterSetup::Prepare previousPrepare;
  PrinterSetup::Dialog previousDialog;
  int dialogs = 0;
  int fromPage = 0;
  bool confirm = true;
};

TEST_F(BandedPrinting, ThePrinterDeviceAsksThroughTheDialogUnlessToldNotTo) {
  confirm = false;
  EXPECT_FALSE(PrintReport(report));
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(QFile::exists(printed)) << "a cancelled dialog prints nothing";

  confirm = true;
  fromPage = 2;
  EXPECT_TRUE(PrintReport(report));
  EXPECT_EQ(PrintedPages(), 1) << "only the page chosen in the dialog";
  EXPECT_TRUE(test::PdfPageText(printed, 1).contains("Página: 2 de 3"));

  // fromPage is still 2, but with the dialog off its hook does not run to apply it: all three
  // pages print and the dialog count stays at 2.
  report.showPrintDialog = false;
  EXPECT_TRUE(PrintReport(report));
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(PrintedPages(), 3);
}

TEST_F(BandedPrinting, ThePdfDeviceWritesTheReportsFileAndTheScreenIsNoPrintingDevice) {
  report.deviceType = DeviceType::PdfFile;
  EXPECT_THROW(PrintReport(report), ReportError) << "no file named";
  report.textFileName = QString::fromStdString((dir / "relatorio.pdf").string());
  EXPECT_TRUE(PrintReport(report));
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(test::PdfPageText(report.textFileName, 3).contains("Página: 3 de 3"));

  report.deviceType = DeviceType::Screen;
  EXPECT_THROW(PrintReport(report), ReportError);
}

}  // namespace
}  // namespace duvka::report::banded
