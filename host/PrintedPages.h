#pragma once
// The reports the demo host begins on its form's devices around a print,
// and what it does with the pages: text on standard output, one PDF file
// per device that printed.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/textdevice/TRDprint.h"

namespace duvka::host {

class PrintedPages {
 public:
  // Widens the device so that every layout's columns fit, reports its
  // errors on standard error and begins a report on it.
  void Begin(std::string name, report::TRDprint& device);
  // Ends the reports begun.
  void End();
  // Each device that printed: its pages as text on standard output, and as
  // PDF in `pdfFile` (the first such device) or in `pdfFile` with the
  // device's name added (the others).
  void Write(const std::filesystem::path& pdfFile) const;

 private:
  std::vector<std::pair<std::string, report::TRDprint*>> devices_;
};

}  // namespace duvka::host
