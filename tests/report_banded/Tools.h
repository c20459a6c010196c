#pragma once
// The command-line tools that read our outputs back: poppler's pdfinfo,
// pdftotext and pdftoppm, zbarimg, unzip.
#include <QString>
#include <QStringList>
#include <map>

namespace duvka::report::banded::test {

// Runs `program` with `arguments` and gives its standard output; fails the
// test when it does not end with status 0.
QString RunTool(const QString& program, const QStringList& arguments);

// The text of page `page` (from 1) of a PDF file, columns kept in place.
QString PdfPageText(const QString& pdf, int page);

// A cell of a spreadsheet as its sheet's XML holds it.
struct SheetCell {
  QString type;  // the t attribute: "s" shared text, "b" boolean, empty for numbers and dates
  QString value;
};

// The cells of sheet `sheet` (from 1) of an .xlsx file by reference ("A1"),
// shared texts resolved.
std::map<QString, SheetCell> ReadSheetCells(const QString& xlsx, int sheet = 1);
// The names of the workbook's sheets, in order.
QStringList SheetNames(const QString& xlsx);

}  // namespace duvka::report::banded::test
