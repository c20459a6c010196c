#pragma once
// The command-line tools that read our outputs back: poppler's pdfinfo,
// pdftotext and pdftoppm, zbarimg, unzip.
#include <QString>
#include <QStringList>

namespace duvka::report::banded::test {

// Runs `program` with `arguments` and gives its standard output; fails the
// test when it does not end with status 0.
QString RunTool(const QString& program, const QStringList& arguments);

// The text of page `page` (from 1) of a PDF file, columns kept in place.
QString PdfPageText(const QString& pdf, int page);

}  // namespace duvka::report::banded::test
