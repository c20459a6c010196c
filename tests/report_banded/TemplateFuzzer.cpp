// Feeds arbitrary text to the template reader: it must load or refuse with a
// ReportError, and whatever it loads must save and lay out without fault.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "platform/report/banded/TemplateFormat.h"
#include "platform/report/banded/TextPrintables.h"

// fontconfig keeps its font cache until the process ends; the application
// object lives as long, so that cache is still held when leaks are counted.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static int argc = 1;
  static char name[] = "template_fuzzer";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication application(argc, argv);
  // Fonts are found once per process (fontconfig keeps what it finds): find
  // them before the first input so that it is not taken for a leak.
  duvka::report::banded::Report warmUp;
  warmUp.AddBand(duvka::report::banded::BandKind::Title, "Title", 10)
      .Add<duvka::report::banded::Label>("Label", "text")
      .stretch = true;
  warmUp.Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace duvka::report::banded;
  try {
    const std::unique_ptr<Report> report =
        LoadTemplate(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    SaveTemplate(*report);
    report->Prepare();
  } catch (const ReportError&) {
  }
  return 0;
}
