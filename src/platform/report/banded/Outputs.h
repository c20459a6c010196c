#pragma once
// The outputs of a prepared report: a PDF file, a printer, page images.
#include <QImage>
#include <QString>

#include "platform/report/banded/PageContent.h"

class QPrinter;

namespace duvka::report::banded {

// Writes every page to the PDF file `path` (replacing it), without a dialog.
// A ReportError when the file cannot be written.
void WritePdf(const Document& document, const QString& path);

// Prints every page on `printer` as it is set up (no dialog).
void Print(const Document& document, QPrinter& printer);

// Page `index` (from 0) as a white image at `dotsPerInch`.
QImage PageImage(const Document& document, int index, double dotsPerInch = 96);

}  // namespace duvka::report::banded
