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
// and Ex_F_OrdemCompraDireta in any order, LibExit last; after LibExit the host
// may unload the library (dlclose) and load it again; DBSync then starts it
// afresh.
// Every export runs on the host's UI thread and returns nothing.
//
// How an error reaches the host: as a C++ exception thrown out of the export
// call, never as a return value. Every error is a std::exception (its what()
// is the message for the user); the silent abort after a message the library
// has already shown is duvka::dataset::EAbort (platform/dataset/Errors.h), to
// be swallowed without a further message. The library catches nothing on the
// way out, as the host's own code expects. A host written in C++ calls the
// exports inside try/catch. A host in C or another language must not call them
// directly: an exception cannot pass through its frames, and the process ends
// (std::terminate). It calls them through a small C++ function of its own
// that catches std::exception and EAbort and hands back a status and the text.
//
// A load step that fails (a malformed component-suite texts file
// "traducaodevexpress.ini" beside the executable, say) leaves nothing
// allocated, is told on standard error as dlopen returns, and is raised by
// DBSync, which runs the load steps again.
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

// Declares a routine the host calls by name: C linkage, and the only kind of
// name libduvka.so exports (its code is compiled with hidden visibility).
//   DUVKA_EXPORT void LibExit();
#define DUVKA_EXPORT extern "C" __attribute__((visibility("default")))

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
