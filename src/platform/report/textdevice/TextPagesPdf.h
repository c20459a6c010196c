#pragma once
// Writes the pages of a text-mode report as a PDF a person can read: each
// text at its line and column in a monospaced face, bold, italic, underlined
// and condensed as its font set says, on A4 pages (landscape when the lines
// are too wide for portrait), reduced to fit. Needs a QGuiApplication.
#include <filesystem>

#include "platform/report/textdevice/TRDprint.h"

namespace duvka::report {

void WritePdf(const TRDprint& device, const std::filesystem::path& file);

}  // namespace duvka::report
