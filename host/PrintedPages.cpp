/*
 * Keeps the devices in the order they were begun and takes them through Begin, End and Write. It
 * stores plain pointers, so the devices must outlive their use here.
 */
#include "PrintedPages.h"

#include <algorithm>
#include <cstdio>

#include "platform/report/textdevice/TextPagesPdf.h"

namespace duvka::host {
namespace {

// The widest column a layout prints at is 150, on a device it widens to 155.
constexpr int kHostColumns = 160;

bool Printed(const report::TRDprint& device) {
  return std::any_of(device.Paginas().begin(), device.Paginas().end(),
                     [](const report::TextPage& page) { return page.LastLine() > 0; });
}

}  // namespace

void PrintedPages::Begin(std::string name, report::TRDprint& device) {
  // Only ever widens: 80 columns become 160, 200 stay 200.
  device.TamanhoQteColunas = std::max(device.TamanhoQteColunas, kHostColumns);
  // The handler keeps its own copy of the name, since the original is moved into the list below.
  device.OnErrorMessage = [name](report::TRDprint&, const std::string& message) {
    std::fprintf(stderr, "duvka-host: %s: %s\n", name.c_str(), message.c_str());
  };
  device.Abrir();
  devices_.emplace_back(std::move(name), &device);
}

void PrintedPages::End() {
  for (auto& [name, device] : devices_) device->Fechar();
}

void PrintedPages::Write(const std::filesystem::path& pdfFile) const {
  bool first = true;
  for (const auto& [name, device] : devices_) {
    if (!Printed(*device)) continue;
    for (int page = 1; page <= device->PaginaAtual(); ++page)
      std::printf("==== %s, page %d ====\n%s", name.c_str(), page,
                  device->Pagina(page).Text(device->TamanhoQteLinhas).c_str());
    std::filesystem::path file = pdfFile;
    // For out.pdf, a later device named RDprintSecundario writes out-RDprintSecundario.pdf. A
    // device without printed lines is skipped before this, so it does not use up the plain name.
    if (!first) file.replace_filename(pdfFile.stem().string() + "-" + name + pdfFile.extension().string());
    report::WritePdf(*device, file);
    std::fprintf(stderr, "duvka-host: %s: %d page(s) written to %s\n", name.c_str(), device->PaginaAtual(),
                 file.c_str());
    first = false;
  }
}

}  // namespace duvka::host
