/*
 * Draws the device's pages on A4 through one grid shared by the whole document. LayOut measures
 * the largest extent over all pages, picks orientation and scale, and gives the cell size in
 * device units. WritePdf then walks the pages and has DrawRun place each run from its line and
 * column. Failures are thrown as exceptions.
 */
#include "platform/report/textdevice/TextPagesPdf.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <stdexcept>

namespace duvka::report {
namespace {

constexpr int kDotsPerInch = 1200;
constexpr double kMarginMillimetres = 10.0;
constexpr double kMonospaceAdvance = 0.6;  // advance of a Liberation Mono glyph, in em
constexpr double kGlyphHeight = 0.85;      // em size as a share of the line height
constexpr double kBaseline = 0.8;          // baseline as a share of the line height

struct Grid {
  double cellWidth = 0;   // device units per column
  double lineHeight = 0;  // device units per line
  double defaultCpi = 0;
};

// The lowest byte is red: 0x000000FF gives pure red.
QColor ColourOf(std::uint32_t cor) {
  return QColor(static_cast<int>(cor & 0xFF), static_cast<int>((cor >> 8) & 0xFF), static_cast<int>((cor >> 16) & 0xFF));
}

int LinesToFit(const TRDprint& device) {
  int lines = device.TamanhoQteLinhas;
  for (const TextPage& page : device.Paginas()) lines = std::max(lines, page.LastLine());
  return std::max(lines, 1);
}

int ColumnsToFit(const TRDprint& device) {
  int columns = device.TamanhoQteColunas;
  // Text may run past the configured width, so the columns really used are counted: a run of 10
  // characters at column 75 reaches column 84.
  for (const TextPage& page : device.Paginas())
    for (const TextRun& run : page.Runs())
      columns = std::max(columns, run.coluna - 1 + static_cast<int>(run.texto.size()));
  return std::max(columns, 1);
}

// Chooses the orientation and the scale that fit the device's page on A4.
Grid LayOut(const TRDprint& device, QPdfWriter& writer) {
  Grid grid;
  grid.defaultCpi = CaracteresPorPolegada(device.FontePadrao);
  // A default without a size bit yields 0, which would divide by zero below.
  if (grid.defaultCpi <= 0) grid.defaultCpi = 10.0;
  const double widthInches = ColumnsToFit(device) / grid.defaultCpi;
  const double heightInches = LinesToFit(device) / static_cast<double>(std::max(device.LinhasPorPolegada, 1));

  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
  const double margins = 2 * kMarginMillimetres / 25.4;
  // The 1.0 means pages are reduced but never enlarged. With 80 columns at 10 per inch and 66
  // lines at 6, the content is 8 by 11 inches: portrait allows about 0.94, landscape about 0.68,
  // so portrait is taken, as it also is on a tie.
  const auto scaleFor = [&](double pageWidth, double pageHeight) {
    return std::min({1.0, (pageWidth - margins) / widthInches, (pageHeight - margins) / heightInches});
  };
  const double portrait = scaleFor(a4.width(), a4.height());
  const double landscape = scaleFor(a4.height(), a4.width());
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                   landscape > portrait ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                             kMarginMillimetres),
                                   QPageLayout::Millimeter));
  const double scale = std::max(portrait, landscape);
  // In that example a column is about 112 units wide and a line about 187 high.
  grid.cellWidth = kDotsPerInch / grid.defaultCpi * scale;
  grid.lineHeight = kDotsPerInch / static_cast<double>(std::max(device.LinhasPorPolegada, 1)) * scale;
  return grid;
}

void DrawRun(QPainter& painter, const Grid& grid, const TextRun& run) {
  const double cpi = CaracteresPorPolegada(run.fonte);
  // A size narrower than the grid's is drawn condensed; a wider one cannot
  // leave its columns, so it is drawn at full width in bold.
  const bool wider = cpi > 0 && cpi < grid.defaultCpi;
  // On a grid of 10 per inch, kComp17 advances 10/17 of a cell, about 0.59. Only the characters
  // within a run close up; the run still starts at its grid column.
  const double advance = grid.cellWidth * (cpi > grid.defaultCpi ? grid.defaultCpi / cpi : 1.0);
  const double emSize = grid.lineHeight * kGlyphHeight;

  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::Monospace);
  // Pixel sizes are whole numbers and must be above zero, hence the truncation and the minimum of
  // 1.
  font.setPixelSize(std::max(1, static_cast<int>(emSize)));
  font.setBold((run.fonte & kNegrito) != 0 || wider);
  font.setItalic((run.fonte & kItalico) != 0);
  font.setUnderline((run.fonte & kSublinhado) != 0);

  // Restored at the end, so that one run's translation and scaling do not add to the next's.
  painter.save();
  painter.setFont(font);
  painter.setPen(ColourOf(run.cor));
  // Comes before the scaling, so the position stays in grid units; y is the baseline, which is
  // where drawText puts the text.
  painter.translate((run.coluna - 1) * grid.cellWidth, (run.linha - 1 + kBaseline) * grid.lineHeight);
  // Stretches only the width, to make glyphs fill `advance`. It divides by the font's actual pixel
  // size, so truncation does not shift the columns: 112 / (0.6 * 159) is about 1.17.
  painter.scale(advance / (kMonospaceAdvance * font.pixelSize()), 1.0);
  painter.drawText(QPointF(0, 0), QString::fromUcs4(run.texto.data(), static_cast<qsizetype>(run.texto.size())));
  painter.restore();
}

}  // namespace

void WritePdf(const TRDprint& device, const std::filesystem::path& file) {
  // Drawing text needs the GUI application; a plain QCoreApplication, or none, is refused before
  // the writer is created.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw std::logic_error("writing a report as PDF needs the application's QGuiApplication");
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setResolution(kDotsPerInch);
  writer.setCreator(QStringLiteral("duvka"));
  // The page layout has to be set before begin starts the first page.
  const Grid grid = LayOut(device, writer);
  QPainter painter;
  if (!painter.begin(&writer)) throw std::runtime_error("cannot write the report to " + file.string());
  bool first = true;
  for (const TextPage& page : device.Paginas()) {
    // begin has already opened the first page, so a call here for it would leave a blank sheet in
    // front.
    if (!first) writer.newPage();
    first = false;
    for (const TextRun& run : page.Runs()) DrawRun(painter, grid, run);
  }
  if (!painter.end()) throw std::runtime_error("cannot write the report to " + file.string());
}

}  // namespace duvka::report
