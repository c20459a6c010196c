/*
 * Checks the finished output of a Document: PDF files, page images and printing through QPrinter.
 * The tests prepare a small report, hand the Document to WritePdf, PageImage or Print, and judge
 * the result from outside. PDF files are read back with the command-line tools pdfinfo, pdftoppm
 * and zbarimg, which the machine running these tests must have, while images are judged by single
 * pixels. Output files go into a temporary folder that each test creates for itself.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QRegularExpression>

#include "SampleReports.h"
#include "Tools.h"
#include "platform/report/banded/BarCode.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/TextPrintables.h"
#include "support/TempDir.h"

namespace duvka::report::banded {
namespace {

using test::RunTool;

// Converts through a standard string because the folder is a standard path while the output
// functions and Qt take a QString.
QString PathIn(const duvka::test::TempDir& dir, const char* name) {
  return QString::fromStdString((dir / name).string());
}

TEST(BandedPdf, ListingIsA4WithItsColumnsAndPageNumbers) {
  duvka::test::TempDir dir;
  RowCursor rows = test::SampleRows(90);
  Report report;
  test::BuildListing(report, "Listagem de Clientes", {{"CODIGO", 20}, {"NOME", 60}, {"VALOR", 30, Qt::AlignRight}});
  report.SetPipeline("Rows", &rows);
  const Document document = report.Prepare();
  const QString pdf = PathIn(dir, "listagem.pdf");
  WritePdf(document, pdf);

  const QString info = RunTool("pdfinfo", {pdf});
  // The closing line break in the pattern keeps a count such as 3 from also matching 30.
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+" + QString::number(document.PageCount()) + "\n")))
      << info.toStdString();
  // A4 is 210 x 297 mm, which is 595.28 x 841.89 points at 72 to the inch. The optional decimals
  // accept the size rounded or in full.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Listagem de Clientes"))) << info.toStdString();

  const QString first = test::PdfPageText(pdf, 1);
  EXPECT_TRUE(first.contains(QRegularExpression("CODIGO\\s+NOME\\s+VALOR"))) << first.toStdString();
  // The dot in the pattern matches any one character, so a decimal comma passes too.
  EXPECT_TRUE(first.contains(QRegularExpression("001\\s+Nome 1\\s+1.5\n")));
  EXPECT_TRUE(first.contains(QString("Página: 1 de %1").arg(document.PageCount())));
  const QString last = test::PdfPageText(pdf, document.PageCount());
  // The value of row n is 1.5 * n, so row 90 shows 135.
  EXPECT_TRUE(last.contains(QRegularExpression("090\\s+Nome 90\\s+135\n"))) << last.toStdString();
  // arg() replaces both %1 marks with the same number, as the last page's number equals the total.
  EXPECT_TRUE(last.contains(QString("Página: %1 de %1").arg(document.PageCount())));
}

TEST(BandedPdf, LandscapeListingHasLandscapePagesAndAnExistingFileIsReplaced) {
  duvka::test::TempDir dir;
  RowCursor rows = test::SampleRows(5);
  Report report;
  report.page.orientation = Orientation::Landscape;
  // The columns add up to 260 mm, wider than a 210 mm portrait page but within the 297 mm of a
  // landscape one.
  test::BuildListing(report, "Larga", {{"CODIGO", 20}, {"NOME", 200}, {"VALOR", 40, Qt::AlignRight}});
  report.SetPipeline("Rows", &rows);
  const QString pdf = PathIn(dir, "larga.pdf");
  WritePdf(report.Prepare(), pdf);
  // Writing to the same path again must replace the file: the page count below stays at 1. Row 005
  // is looked for in this second file, so the second Prepare has to read the rows from the start
  // again.
  WritePdf(report.Prepare(), pdf);

  const QString info = RunTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842(\\.\\d+)? x 595(\\.\\d+)? pts")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\n")));
  EXPECT_TRUE(test::PdfPageText(pdf, 1).contains(QRegularExpression("005\\s+Nome 5\\s+7.5")));
}

TEST(BandedPdf, UnwritablePathIsAnError) {
  Report report;
  // One empty band and no pipeline are enough for a Document, so the error expected here comes
  // from the writing.
  report.AddBand(BandKind::Title, "Title", 10);
  EXPECT_THROW(WritePdf(report.Prepare(), "/nonexistent-folder/report.pdf"), ReportError);
}

TEST(BandedPdf, BarCodeDrawnAsBarsDecodesBackToItsDigits) {
  const QString digits = "23791234500000123450001234567890123456789012";
  duvka::test::TempDir dir;
  Report report;
  Band& band = report.AddBand(BandKind::Summary, "Slip", 30);
  BarCode& bars = band.Add<BarCode>("Bars");
  // The box is 405 pixels wide at 96 to the inch and the code has 405 narrow modules, so each
  // module is one such pixel, or 3.125 pixels in the 300 dpi image made below.
  bars.box = QRectF(MillimetresFromPixels96(10), 5, MillimetresFromPixels96(405), MillimetresFromPixels96(49));
  bars.modules = Interleaved2of5(digits);
  const QString pdf = PathIn(dir, "slip.pdf");
  WritePdf(report.Prepare(), pdf);

  // With -singlefile the tool adds just the extension to the given name and no page number, hence
  // slip.png.
  RunTool("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, PathIn(dir, "slip")});
  const QString decoded =
      RunTool("zbarimg", {"--quiet", "--raw", "--set", "*.enable=0", "--set", "i25.enable=1", PathIn(dir, "slip.png")});
  EXPECT_EQ(decoded.trimmed(), digits);
}

TEST(BandedPdf, Interleaved2of5HasTheStandardWidthsAndRefusesBadInput) {
  const std::vector<int> modules = Interleaved2of5(QString(44, '0'));
  int total = 0;
  for (int width : modules) total += width;
  // The start pattern is four narrow elements. A digit has three narrow and two wide elements, 3 +
  // 2 * 3 = 9 modules, and the stop pattern is 3 + 1 + 1 = 5.
  EXPECT_EQ(total, 4 + 44 * 9 + 5) << "a 44-digit code is 405 narrow modules wide";
  // Bars and spaces alternate. After the start 1 1 1 1, the digit 1 (3 1 1 1 3) supplies the bars
  // and the digit 2 (1 3 1 1 3) the spaces between them, followed by the stop 3 1 1.
  EXPECT_EQ(Interleaved2of5("12"), (std::vector<int>{1, 1, 1, 1, 3, 1, 1, 3, 1, 1, 1, 1, 3, 3, 3, 1, 1}));
  // Digits are encoded in pairs, so an odd count cannot be encoded and is refused instead of
  // padded.
  EXPECT_THROW(Interleaved2of5("123"), ReportError);
  EXPECT_THROW(Interleaved2of5("1a"), ReportError);
}

TEST(BandedPdf, PageImageIsTheWholePageAtTheAskedResolution) {
  Report report;
  Band& band = report.AddBand(BandKind::Title, "Title", 20);
  BarCode& block = band.Add<BarCode>("Block");
  block.box = QRectF(0, 0, 20, 10);
  // A single module is one bar across the whole box, which makes a solid black block.
  block.modules = {1};
  const Document document = report.Prepare();
  const QImage image = PageImage(document, 0, 96);
  // 210 mm and 297 mm at 96 dpi are 793.7 and 1122.5 pixels.
  EXPECT_EQ(image.size(), QSize(794, 1123));
  // 20 mm from the page's edge is pixel 75.6, cut to 75. That is halfway across the block and on
  // its last row of pixels, so rounding up would miss it.
  const int inside = static_cast<int>((10 + 10) * 96 / 25.4);
  EXPECT_EQ(image.pixelColor(inside, inside), QColor(Qt::black)) << "the block at the margins' corner";
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
  // Page indexes start at 0, so 1 is already past the end of this one-page document.
  EXPECT_THROW(PageImage(document, 1), ReportError);
}


TEST(BandedPdf, PrinterGetsEveryPageInTheReportsOrientation) {
  duvka::test::TempDir dir;
  RowCursor rows = test::SampleRows(100);
  Report report;
  report.page.orientation = Orientation::Landscape;
  test::BuildListing(report, "Impressa", {{"CODIGO", 20}, {"NOME", 60}});
  report.SetPipeline("Rows", &rows);
  const Document document = report.Prepare();
  QPrinter printer(QPrinter::HighResolution);
  // Printing to a PDF file exercises Print without a real printer. The printer's own orientation
  // is left unset here, so the landscape size found below has to come from the document.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(PathIn(dir, "impressa.pdf"));
  Print(document, printer);

  const QString info = RunTool("pdfinfo", {PathIn(dir, "impressa.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+" + QString::number(document.PageCount()) + "\n")));
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842(\\.\\d+)? x 595(\\.\\d+)? pts")));
  EXPECT_TRUE(test::PdfPageText(PathIn(dir, "impressa.pdf"), 2).contains(
      QString("Página: 2 de %1").arg(document.PageCount())));
}

TEST(BandedPdf, ImagesAreReadByTheirFileTypeAndStretchedToTheirBox) {
  const std::vector<std::pair<QString, QString>> types{
      {"foto.BMP", "BMP"}, {"foto.gif", "GIF"},   {"foto.ico", "ICO"}, {"foto.jpeg", "JPEG"},
      {"foto.JPG", "JPEG"}, {"foto.png", "PNG"}, {"foto.tif", ""},     {"foto", ""}};
  // The extension counts regardless of case, and an unknown or absent one gives an empty type.
  for (const auto& [file, type] : types) EXPECT_EQ(Image::PictureTypeForFile(file), type) << file.toStdString();

  duvka::test::TempDir dir;
  QImage blue(8, 4, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(PathIn(dir, "logo.jpg"), "JPEG"));
  Report report;
  Image& logo = report.AddBand(BandKind::Title, "Title", 30).Add<Image>("Logo");
  logo.box = QRectF(0, 0, 40, 20);
  ASSERT_TRUE(logo.LoadFile(PathIn(dir, "logo.jpg")));
  EXPECT_EQ(logo.pictureType, "JPEG");
  // A missing file is reported by the return value, not by an exception.
  EXPECT_FALSE(Image().LoadFile(PathIn(dir, "missing.png")));

  const QImage page = PageImage(report.Prepare(), 0, 96);
  // The point lies 45 mm across and 25 mm down, near the far corner of a box spanning 10 to 50 mm
  // and 10 to 30 mm. A picture of 8 x 4 pixels drawn at its own size would not reach it.
  const QColor inside = page.pixelColor(static_cast<int>(45 * 96 / 25.4), static_cast<int>(25 * 96 / 25.4));
  // Limits are used instead of an exact blue because JPEG compression alters colours slightly.
  EXPECT_LT(inside.red(), 40);
  EXPECT_GT(inside.blue(), 200) << "the picture fills its 40 x 20 mm box";
}

}  // namespace
}  // namespace duvka::report::banded
