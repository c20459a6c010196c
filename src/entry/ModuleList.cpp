#include "entry/ModuleList.h"

#include <array>
#include <cstdio>
#include <exception>

#include "bankslip/DeDadosParaJSON.h"
#include "bankslip/banks/Bancos.h"
#include "services/transport/WSCargas.h"

namespace duvka::entry {
namespace {

struct Module {
  const char* name;
  void (*initialize)();
  void (*finalize)();  // null when the module has nothing to release
};

// Module-list order. A module whose initialization registers classes or types
// (service messages, bank classes, mapping lists) has its entry here.
constexpr std::array kModules{
    Module{"WSCargas", &services::WSCargas::InitializeModule, &services::WSCargas::FinalizeModule},
    Module{"Bancos", &bankslip::RegistrarBancos, nullptr},
    Module{"DeDadosParaJSON", &bankslip::CriarMapeamentos, &bankslip::LiberarMapeamentos},
};

}  // namespace

void InitializeModules() {
  // The host's process must survive a module that cannot start (an unreadable
  // settings file, say): the failure is told and the other modules go on.
  for (const Module& module : kModules) {
    try {
      module.initialize();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "duvka: module %s could not initialize: %s\n", module.name, error.what());
    }
  }
}

void FinalizeModules() {
  for (auto it = kModules.rbegin(); it != kModules.rend(); ++it)
    if (it->finalize) it->finalize();
}

}  // namespace duvka::entry
