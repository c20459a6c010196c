#pragma once
// The device a report is printed on.
namespace duvka::report::banded {

enum class DeviceType {
  Screen,   // shown in a preview window
  Printer,  // sent to the printer
  PdfFile,  // written to the PDF file the report names
};

}  // namespace duvka::report::banded
