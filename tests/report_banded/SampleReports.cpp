/*
 * Builds a plain listing for the tests to print, makes rows to fill it and reads texts back from
 * the laid-out pages. BuildListing binds the bands to "Rows" by name only, so a caller has to
 * register a cursor under that name before printing.
 */
#include "SampleReports.h"

#include "platform/report/banded/TextPrintables.h"

namespace duvka::report::banded::test {

void BuildListing(Report& report, const QString& title, const std::vector<Column>& columns) {
  report.title = title;
  report.pipeline = "Rows";
  Band& header = report.AddBand(BandKind::PageHeader, "PageHeader", 15);
  Label& caption = header.Add<Label>("Title", title);
  caption.box = QRectF(0, 2, 150, 8);
  caption.font.pointSize = 14;
  caption.font.bold = true;
  Band& columnHeader = report.AddBand(BandKind::ColumnHeader, "ColumnHeader", 7);
  Band& detail = report.AddBand(BandKind::Detail, "Detail", 5);
  double left = 0;
  for (const Column& column : columns) {
    Label& label = columnHeader.Add<Label>("Caption" + column.field, column.field);
    label.box = QRectF(left, 1, column.widthMm, 5);
    label.font.bold = true;
    label.alignment = column.alignment | Qt::AlignTop;
    DataText& data = detail.Add<DataText>("Data" + column.field, "Rows", column.field);
    // The captions start 1 mm below the top of their band; the shift takes that off, so data
    // starts at the top of its own.
    data.box = label.box.translated(0, -1);
    data.alignment = label.alignment;
    // A gap of 3 mm parts the columns: widths 20 and 60 start at 0 and 23.
    left += column.widthMm + 3;
  }
  Band& footer = report.AddBand(BandKind::PageFooter, "PageFooter", 8);
  SystemData& page = footer.Add<SystemData>("PageOfPages", SystemVariable::PageOfPages);
  page.caption = "Página: ";
  page.format = "%1 de %2";
  // The box ends at the right edge of the printable width as it is during this call; page changes
  // made afterwards do not move it.
  page.box = QRectF(report.page.PrintableWidth() - 50, 2, 50, 5);
  page.alignment = Qt::AlignRight | Qt::AlignTop;
}

RowCursor SampleRows(int count, int inFirstGroup) {
  std::vector<RowCursor::Row> rows;
  // Row 7 becomes "007", "Nome 7", 10.5. With inFirstGroup at 0 every row is in group "B".
  for (int n = 1; n <= count; ++n)
    rows.push_back({QString("%1").arg(n, 3, 10, QChar('0')), QString("Nome %1").arg(n), n * 1.5,
                    n <= inFirstGroup ? "A" : "B"});
  return RowCursor({"CODIGO", "NOME", "VALOR", "GRUPO"}, std::move(rows));
}

double TopOf(const Page& page, const QString& text) {
  for (const PageItem& item : page.items)
    if (const auto* found = std::get_if<TextItem>(&item); found && found->text == text) return found->box.top();
  return -1;
}

QStringList PageTexts(const Page& page) {
  QStringList texts;
  for (const PageItem& item : page.items)
    if (const auto* text = std::get_if<TextItem>(&item)) texts << text->text;
  return texts;
}

}  // namespace duvka::report::banded::test
