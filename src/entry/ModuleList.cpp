#include "entry/ModuleList.h"

#include <array>
#include <cstdio>
#include <exception>

#include "bankslip/DeDadosParaJSON.h"
#include "bankslip/banks/Bancos.h"
#include "platform/files/PrivateFolder.h"
#include "services/partners/ISDM.h"
#include "services/partners/ISDMCep.h"
#include "services/partners/InvoiceCareServices1.h"
#include "services/partners/U_AverbacaoSeguroATM.h"
#include "services/partners/U_RoterizacaoVisilogWS.h"
#include "services/partners/WSCTe.h"
#include "services/partners/WSIntegracaoRavex.h"
#include "services/partners/WSIntegracaoSafeTrace.h"
#include "services/partners/WSMDFe.h"
#include "services/partners/WSNFe.h"
#include "services/partners/WS_PamCard.h"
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
    Module{"WSNFe", &services::WSNFe::InitializeModule, &services::WSNFe::FinalizeModule},
    Module{"WSCTe", &services::WSCTe::InitializeModule, &services::WSCTe::FinalizeModule},
    Module{"WSMDFe", &services::WSMDFe::InitializeModule, &services::WSMDFe::FinalizeModule},
    Module{"InvoiceCareServices1", &services::InvoiceCareServices1::InitializeModule,
           &services::InvoiceCareServices1::FinalizeModule},
    Module{"WS_MDE", &services::WS_MDE::Initialize, &services::WS_MDE::Finalize},
    Module{"WSIntegracaoRavex", &services::WSIntegracaoRavex::InitializeModule,
           &services::WSIntegracaoRavex::FinalizeModule},
    Module{"WSIntegracaoSafeTrace", &services::WSIntegracaoSafeTrace::InitializeModule,
           &services::WSIntegracaoSafeTrace::FinalizeModule},
    Module{"WS_CEP", &services::WS_CEP::Initialize, &services::WS_CEP::Finalize},
    Module{"WS_PamCard", &services::WS_PamCard::InitializeModule, &services::WS_PamCard::FinalizeModule},
    Module{"U_RoterizacaoVisilogWS", &services::U_RoterizacaoVisilogWS::InitializeModule,
           &services::U_RoterizacaoVisilogWS::FinalizeModule},
    Module{"U_AverbacaoSeguroATM", &services::U_AverbacaoSeguroATM::InitializeModule,
           &services::U_AverbacaoSeguroATM::FinalizeModule},
    Module{"Bancos", &bankslip::RegistrarBancos, nullptr},
    Module{"DeDadosParaJSON", &bankslip::CriarMapeamentos, &bankslip::LiberarMapeamentos},
};

bool modulesInitialized = false;

// At process exit the statics that the modules' initialization created are
// destroyed before the library's own unload step runs; the guard, made after
// them, is destroyed before them and finalizes the modules while they still
// stand. On a real unload the unload step comes first and the guard finds
// nothing left to do.
struct FinalizeAtExit {
  ~FinalizeAtExit() { FinalizeModules(); }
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
  modulesInitialized = true;
  static FinalizeAtExit finalizeAtExit;
}

void FinalizeModules() {
  if (!modulesInitialized) return;
  modulesInitialized = false;
  for (auto it = kModules.rbegin(); it != kModules.rend(); ++it)
    if (it->finalize) it->finalize();
  // The documents, attachments and sheets written for the user go with the library.
  files::RemoveWrittenFiles();
}

}  // namespace duvka::entry
