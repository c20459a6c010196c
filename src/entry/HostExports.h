#pragma once
// How a host calls libduvka.so: the exported names (C linkage) and the
// signature each has, for dlsym.
//
//   auto dbSync = reinterpret_cast<duvka::entry::TDBSync>(dlsym(library, "DBSync"));
//   dbSync(&hostConnection);
//   auto print = reinterpret_cast<duvka::entry::TPrintExport<TF_CertificadoInspecao>>(
//       dlsym(library, "ex_impressao_certificado_sanitario_quennor"));
//   print(&form);   // the host's variable that holds its form
//
// Calling order: DBSync first, then print exports, Ex_F_OrdemVendaExportacao
// and Ex_F_OrdemCompraDireta in any order, LibExit last. Every export runs on
// the host's UI thread, returns nothing, and lets every exception (the silent
// abort included) travel back to the host.
#include <array>
#include <string_view>

#include "entry/PrintExportTable.h"

namespace duvka::sql {
class Connection;
}

namespace duvka::hostform {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
}  // namespace duvka::hostform

namespace duvka::entry {

// Binds the library to the host's open session on the embedded server.
using TDBSync = void (*)(sql::Connection* hostConnection);
// Opens the export sales order list, modal or not.
using TEx_F_OrdemVendaExportacao = void (*)(bool modal);
// Opens the direct purchase order list, not modal, on the second connection
// logged in with the session's server, user, password and company.
using TEx_F_OrdemCompraDireta = void (*)();
// Prints one layout from the host's form, given the host's variable that holds it.
template <typename Form>
using TPrintExport = void (*)(Form** form);
// Releases the library's global objects.
using TLibExit = void (*)();

struct PrintExportName {
  std::string_view name;
  bool looseForm;  // takes TF_CertificadoInspecaoAvulsa
};

#define DUVKA_PRINT_EXPORT_NAME(name, Form, layout) \
  PrintExportName{#name, std::string_view(#Form) == "TF_CertificadoInspecaoAvulsa"},
inline constexpr std::array kPrintExports{DUVKA_PRINT_EXPORTS(DUVKA_PRINT_EXPORT_NAME)};
#undef DUVKA_PRINT_EXPORT_NAME

inline constexpr std::array<std::string_view, 4> kLifeCycleExports{"DBSync", "Ex_F_OrdemVendaExportacao",
                                                                   "Ex_F_OrdemCompraDireta", "LibExit"};

}  // namespace duvka::entry
