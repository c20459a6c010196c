/*
 * Turns the rows of a cursor into an .xlsx workbook through libxlsxwriter, choosing the cell type
 * from the type each value carries. WriteSpreadsheet opens the workbook, lets a SheetWriter put
 * captions in row 0 and values below, and closes it at the end. The writer collects column widths
 * as it writes and applies them in SetWidths, so that call has to follow the last cell. Failures
 * to open the workbook, add the named sheet or close the file come out as ReportError.
 */
#include "platform/report/banded/Spreadsheet.h"

#include <xlsxwriter.h>

#include <QDateTime>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/report/banded/ReportError.h"
#include "platform/report/banded/ValueText.h"

namespace duvka::report::banded {
namespace {

// Covers the paths that leave by an exception. The error code is dropped here, so the normal path
// closes the workbook itself.
struct WorkbookCloser {
  void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookCloser>;

lxw_datetime ToLxw(const QDateTime& at) {
  const QDate date = at.date();
  const QTime time = at.time();
  // Milliseconds go in as a fraction of the second: 5 s and 250 ms give 5.25.
  return lxw_datetime{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                      time.second() + time.msec() / 1000.0};
}

class SheetWriter {
 public:
  SheetWriter(lxw_workbook* workbook, lxw_worksheet* sheet, ColumnWidths widths) : sheet_(sheet), mode_(widths) {
    dateFormat_ = workbook_add_format(workbook);
    format_set_num_format(dateFormat_, "dd/mm/yyyy");
    dateTimeFormat_ = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat_, "dd/mm/yyyy hh:mm:ss");
    headerFormat_ = workbook_add_format(workbook);
    format_set_bold(headerFormat_);
  }

  void Header(lxw_col_t column, const QString& caption) {
    worksheet_write_string(sheet_, 0, column, caption.toUtf8().constData(), headerFormat_);
    Widen(column, caption.size(), 3);
  }

  // A number, a date or a flag as such; anything else as the text the
  // cursor shows for it.
  void Cell(lxw_row_t row, lxw_col_t column, const Cursor& rows, const QString& field) {
    const QVariant value = rows.Value(field);
    // A null leaves the cell unwritten and the column width untouched.
    if (value.isNull()) return;
    if (IsNumber(value)) {
      worksheet_write_number(sheet_, row, column, value.toDouble(), nullptr);
      Widen(column, ValueText(value).size(), 10);
    } else if (value.typeId() == QMetaType::Bool) {
      worksheet_write_boolean(sheet_, row, column, value.toBool(), nullptr);
    } else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
      const bool dateOnly = value.typeId() == QMetaType::QDate;
      lxw_datetime at = ToLxw(dateOnly ? value.toDate().startOfDay() : value.toDateTime());
      worksheet_write_datetime(sheet_, row, column, &at, dateOnly ? dateFormat_ : dateTimeFormat_);
      // 10 and 19 are the lengths of the two date patterns set in the constructor.
      Widen(column, dateOnly ? 10 : 19, 10);
    } else {
      const QString text = rows.DisplayText(field);
      worksheet_write_string(sheet_, row, column, text.toUtf8().constData(), nullptr);
      Widen(column, text.size(), 10);
    }
  }

  void SetWidths() {
    for (std::size_t column = 0; column < widths_.size(); ++column) {
      // In Fitted mode a longest text of 20 gives a width of 22; from 58 characters on the width
      // stays at 60.
      const double width = mode_ == ColumnWidths::Fitted ? std::min(widths_[column] + 2.0, 60.0) : widths_[column];
      worksheet_set_column(sheet_, column, column, width, nullptr);
    }
  }

 private:
  // Makes room for a text of `characters`; `growth` is what GrowByText adds.
  void Widen(lxw_col_t column, qsizetype characters, int growth) {
    const double length = static_cast<double>(characters);
    // Fitted starts at 8, so with the 2 added in SetWidths no column ends narrower than 10.
    if (widths_.size() <= column) widths_.resize(column + 1, mode_ == ColumnWidths::Fitted ? 8 : LXW_DEF_COL_WIDTH);
    double& width = widths_[column];
    // GrowByText adds its margin only when the text exceeds the present width: a caption of 12
    // makes 15, a value of 15 then changes nothing, and one of 16 makes 26.
    if (mode_ == ColumnWidths::Fitted)
      width = std::max(width, length);
    else if (width < length)
      width = length + growth;
  }

  lxw_worksheet* sheet_;
  ColumnWidths mode_;
  lxw_format* dateFormat_;
  lxw_format* dateTimeFormat_;
  lxw_format* headerFormat_;
  std::vector<double> widths_;
};

}  // namespace

void WriteSpreadsheet(Cursor& rows, const QString& path, const SheetLayout& layout) {
  lxw_workbook* opened = workbook_new(path.toUtf8().constData());
  if (!opened) throw ReportError("cannot create the spreadsheet " + path.toStdString());
  Workbook workbook(opened);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), layout.name.toUtf8().constData());
  if (!sheet) throw ReportError("the sheet name " + layout.name.toStdString() + " is not allowed");
  for (int blank = 0; blank < layout.emptySheetsAfter; ++blank) workbook_add_worksheet(workbook.get(), nullptr);
  SheetWriter writer(workbook.get(), sheet, layout.widths);
  QStringList fields = rows.FieldNames();
  if (layout.columns >= 0) fields = fields.mid(0, layout.columns);
  rows.First();
  if (layout.headerWhenEmpty || !rows.Eof())
    for (qsizetype column = 0; column < fields.size(); ++column)
      writer.Header(static_cast<lxw_col_t>(column), rows.DisplayName(fields[column]));
  lxw_row_t row = 1;
  for (; !rows.Eof(); rows.Next(), ++row)
    for (qsizetype column = 0; column < fields.size(); ++column)
      writer.Cell(row, static_cast<lxw_col_t>(column), rows, fields[column]);
  writer.SetWidths();
  // release() gives up ownership, so the workbook is closed once, here, where the error code can
  // still be reported. Closing is also what writes the file.
  const lxw_error error = workbook_close(workbook.release());
  if (error != LXW_NO_ERROR)
    throw ReportError("cannot write the spreadsheet " + path.toStdString() + ": " + lxw_strerror(error));
}

}  // namespace duvka::report::banded
