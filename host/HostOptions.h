#pragma once
// The demo host's command line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CertificateForms.h"

namespace duvka::host {

struct HostOptions {
  bool list = false;
  // "orders": the export order list through Ex_F_OrdemVendaExportacao, modal with --modal.
  bool exportOrders = false;
  bool modal = false;
  // "purchases": the direct purchase order list through Ex_F_OrdemCompraDireta.
  bool purchases = false;
  std::string exportName = "ex_impressao_certificado_sanitario_quennor";
  std::vector<std::int64_t> orders{1001, 1002};
  int language = 1;
  PrintChoices choices;
  std::filesystem::path pdfFile = "duvka-print.pdf";
  std::filesystem::path dataFolder;

  // The export takes the loose-certificate form.
  bool LooseForm() const;
};

// Refuses an unknown option, a malformed number, a language other than 1 to 3,
// a document number outside 1 to 2147483647 and an export the library does not
// have. The company is checked against the demo database (DemoSession).
HostOptions ParseOptions(int argc, char** argv);

}  // namespace duvka::host
