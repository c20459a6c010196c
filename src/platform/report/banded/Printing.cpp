/*
 * Sends a report to the device it names and runs print jobs. A job passes one QPrinter through the
 * prepare hook, then the dialog, then the choice of pages, so each step sees what the earlier ones
 * set. The two hooks are shared by the whole process and stay in force until replaced.
 */
#include "platform/report/banded/Printing.h"

#include <QPrintDialog>
#include <algorithm>

#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/ReportError.h"

namespace duvka::report::banded {
namespace {

bool RunPrintDialog(QPrinter& printer) {
  QPrintDialog dialog(&printer);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  return dialog.exec() == QDialog::Accepted;
}

// Returns a reference so that SetPrepare can swap the stored function; the default leaves the
// printer as it is.
PrinterSetup::Prepare& CurrentPrepare() {
  static PrinterSetup::Prepare prepare = [](QPrinter&) {};
  return prepare;
}

PrinterSetup::Dialog& CurrentDialog() {
  static PrinterSetup::Dialog dialog = RunPrintDialog;
  return dialog;
}

// The pages the printer was asked for (all unless a range was chosen).
Document ChosenPages(const Document& document, const QPrinter& printer) {
  if (printer.printRange() != QPrinter::PageRange) return document;
  Document chosen{document.title, document.setup, {}};
  // The range is cut to the pages there are: 2 to 9 of a five-page document prints 2 to 5, and a
  // start of 0 counts as 1. A range wholly past the end leaves no pages.
  const int last = std::min(printer.toPage(), document.PageCount());
  for (int page = std::max(printer.fromPage(), 1); page <= last; ++page)
    chosen.pages.push_back(document.pages[page - 1]);
  return chosen;
}

}  // namespace

bool PrintOnPrinter(const Document& document, bool withDialog) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(document.title);
  // Set before the hook and the dialog, so that either can narrow it. An empty document gets 0 to
  // 0, as a range from 1 would end before it starts.
  printer.setFromTo(document.PageCount() > 0 ? 1 : 0, document.PageCount());
  CurrentPrepare()(printer);
  if (withDialog && !PrinterSetup::Ask(printer)) return false;
  Print(ChosenPages(document, printer), printer);
  return true;
}

bool PrintReport(Report& report) {
  switch (report.deviceType) {
    case DeviceType::PdfFile:
      // Checked before the layout, so a missing name fails before the report's events run.
      if (report.textFileName.isEmpty()) throw ReportError("the report has no PDF file name");
      WritePdf(report.Prepare(), report.textFileName);
      return true;
    case DeviceType::Printer:
      return PrintOnPrinter(report.Prepare(), report.showPrintDialog);
    case DeviceType::Screen:
      break;
  }
  throw ReportError("a report on the screen is shown by a preview window");
}

bool PrinterSetup::Ask(QPrinter& printer) { return CurrentDialog()(printer); }

PrinterSetup::Prepare PrinterSetup::SetPrepare(Prepare prepare) {
  // Hands back the old function so that a caller can restore it later. An empty function must not
  // be stored, as the next job calls it unchecked and would throw.
  return std::exchange(CurrentPrepare(), std::move(prepare));
}

PrinterSetup::Dialog PrinterSetup::SetDialog(Dialog dialog) { return std::exchange(CurrentDialog(), std::move(dialog)); }

}  // namespace duvka::report::banded
