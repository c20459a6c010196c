#pragma once
// Printing a report on its device. Print jobs start from the system's default
// printer and ask through the print dialog; both can be replaced (tests send
// the pages to a PDF file and answer the dialog themselves).
#include <QPrinter>
#include <functional>

#include "platform/report/banded/PageContent.h"
#include "platform/report/banded/Report.h"

namespace duvka::report::banded {

// Prints `document` on the printer, after the print dialog (with page
// numbers) when `withDialog`; false when the user cancels the dialog.
bool PrintOnPrinter(const Document& document, bool withDialog);

// Lays `report` out and prints it on its device: the PDF device writes
// `textFileName`, the printer device prints as PrintOnPrinter does with the
// report's print dialog setting. False when the print dialog was cancelled.
// A report on the screen device is shown by a preview window, not printed:
// a ReportError.
bool PrintReport(Report& report);

class PrinterSetup {
 public:
  // Sets up the printer of a new print job.
  using Prepare = std::function<void(QPrinter&)>;
  // Asks the user; true to print (the pages chosen stay on the printer).
  using Dialog = std::function<bool(QPrinter&)>;

  // Runs the print dialog (or what replaces it) on `printer`.
  static bool Ask(QPrinter& printer);
  // Each gives back the one it replaces.
  static Prepare SetPrepare(Prepare prepare);
  static Dialog SetDialog(Dialog dialog);
};

}  // namespace duvka::report::banded
