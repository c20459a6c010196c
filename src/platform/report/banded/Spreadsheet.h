#pragma once
// Writes the rows of a cursor to a spreadsheet file (.xlsx): a row of field
// captions, then one row per record. Numbers and dates keep their types;
// every other value is written as the text the cursor shows for it, and stays
// a text also when it looks like a number (codes with leading zeros).
#include <QString>

#include "platform/report/banded/Cursor.h"

namespace duvka::report::banded {

enum class ColumnWidths {
  Fitted,      // each column as wide as its longest text, within bounds
  GrowByText,  // from the default width, a caption longer than the column
               // widens it to the caption's length + 3, a value to its length + 10
};

// The sheet the rows go to and what surrounds it in the workbook.
struct SheetLayout {
  QString name;
  int columns = -1;               // the first fields only; every field when negative
  bool headerWhenEmpty = true;    // the captions also when there is no row
  int emptySheetsAfter = 0;       // blank sheets that follow it in the workbook
  ColumnWidths widths = ColumnWidths::Fitted;
};

// Writes every row of `rows` (from the first) to the sheet of a new workbook
// at `path`, replacing the file. A ReportError naming the cause when the file
// cannot be written.
void WriteSpreadsheet(Cursor& rows, const QString& path, const SheetLayout& sheet);
inline void WriteSpreadsheet(Cursor& rows, const QString& path, const QString& sheetName) {
  WriteSpreadsheet(rows, path, SheetLayout{sheetName});
}

}  // namespace duvka::report::banded
