#pragma once
// Saving a report's pages as a PDF file, the one way of every screen that
// previews or exports reports: a file already there is replaced only when the
// user lets it be, and the outcome is told in the user's language.
#include <QString>

#include "platform/report/banded/PageContent.h"

class QWidget;

namespace duvka::forms {

// True when no file is at `path` or the user lets it be replaced.
bool MayReplace(const QString& path);

// `path` with ".pdf" added unless it already ends so.
QString PdfFileName(const QString& path);

// Writes `pages` to `path` and says so; a file that cannot be written is told.
// True when written.
bool WritePdfAndTell(const report::banded::Document& pages, const QString& path);

// Asks for the file (a PDF named after the report by default), whether it may
// be replaced, then WritePdfAndTell. False when the user cancels or the file
// is not written.
bool SavePdfAs(QWidget* owner, const report::banded::Document& pages);

}  // namespace duvka::forms
