#include "entry/ModuleList.h"

#include <array>
#include <cstdio>
#include <exception>
#include <utility>

#include "bankslip/DeDadosParaJSON.h"
#include "bankslip/banks/Bancos.h"
#include "platform/files/PrivateFolder.h"
#include "platform/soap/RegistrationOnFirstUse.h"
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
  // Registers message types: runs when the SOAP registries are first used.
  bool onFirstUse = false;
};

// Module-list order. A module whose initialization registers classes or types
// (service messages, bank classes, mapping lists) has its entry here.
constexpr std::array kModules{
    Module{"WSCargas", &services::WSCargas::InitializeModule, &services::WSCargas::FinalizeModule, true},
    Module{"WSNFe", &services::WSNFe::InitializeModule, &services::WSNFe::FinalizeModule, true},
    Module{"WSCTe", &services::WSCTe::InitializeModule, &services::WSCTe::FinalizeModule, true},
    Module{"WSMDFe", &services::WSMDFe::InitializeModule, &services::WSMDFe::FinalizeModule, true},
    Module{"InvoiceCareServices1", &services::InvoiceCareServices1::InitializeModule,
           &services::InvoiceCareServices1::FinalizeModule, true},
    Module{"WS_MDE", &services::WS_MDE::Initialize, &services::WS_MDE::Finalize, true},
    Module{"WSIntegracaoRavex", &services::WSIntegracaoRavex::InitializeModule,
           &services::WSIntegracaoRavex::FinalizeModule, true},
    Module{"WSIntegracaoSafeTrace", &services::WSIntegracaoSafeTrace::InitializeModule,
           &services::WSIntegracaoSafeTrace::FinalizeModule, true},
    Module{"WS_CEP", &services::WS_CEP::Initialize, &services::WS_CEP::Finalize, true},
    Module{"WS_PamCard", &services::WS_PamCard::InitializeModule, &services::WS_PamCard::FinalizeModule, true},
    Module{"U_RoterizacaoVisilogWS", &services::U_RoterizacaoVisilogWS::InitializeModule,
           &services::U_RoterizacaoVisilogWS::FinalizeModule, true},
    Module{"U_AverbacaoSeguroATM", &services::U_AverbacaoSeguroATM::InitializeModule,
           &services::U_AverbacaoSeguroATM::FinalizeModule, true},
    Module{"Bancos", &bankslip::RegistrarBancos, nullptr},
    Module{"DeDadosParaJSON", &bankslip::CriarMapeamentos, &bankslip::LiberarMapeamentos},
};

bool modulesInitialized = false;
std::array<bool, kModules.size()> initialized{};

// The host's process must survive a module that cannot start (an unreadable
// settings file, say): the failure is told and the other modules go on.
void Initialize(std::size_t index) {
  if (initialized[index]) return;
  initialized[index] = true;
  try {
    kModules[index].initialize();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "duvka: module %s could not initialize: %s\n", kModules[index].name, error.what());
  }
}

// The message modules, in module-list order, at the registries' first use.
void InitializeMessageModules() {
  for (std::size_t index = 0; index < kModules.size(); ++index)
    if (kModules[index].onFirstUse) Initialize(index);
}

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
  for (std::size_t index = 0; index < kModules.size(); ++index)
    if (!kModules[index].onFirstUse) Initialize(index);
  soap::RegisterOnFirstUse(&InitializeMessageModules);
  modulesInitialized = true;
  static FinalizeAtExit finalizeAtExit;
}

void FinalizeModules() {
  if (!modulesInitialized) return;
  modulesInitialized = false;
  soap::RegisterOnFirstUse(nullptr);
  for (std::size_t index = kModules.size(); index-- > 0;)
    if (std::exchange(initialized[index], false) && kModules[index].finalize) kModules[index].finalize();
  // The documents, attachments and sheets written for the user go with the library.
  files::RemoveWrittenFiles();
}

}  // namespace duvka::entry
