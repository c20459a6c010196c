#pragma once
// The partner services' modules, registered once per test process with the
// standard namespaces and hosts (an installation without settings), in
// module-list order. The trip-monitoring module's registrations are kept as
// ranges of the registries' call logs for the checks of their order.
#include <cstddef>

#include "platform/settings/Settings.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "services/partners/ISDM.h"
#include "services/partners/ISDMCep.h"
#include "services/partners/InvoiceCareServices1.h"
#include "services/partners/U_AverbacaoSeguroATM.h"
#include "services/partners/U_RoterizacaoVisilogWS.h"
#include "services/partners/WSIntegracaoRavex.h"
#include "services/partners/WSIntegracaoSafeTrace.h"
#include "services/partners/WS_CEP.h"
#include "services/partners/WS_PamCard.h"

namespace duvka::services::partners::test {

// Where one module's calls begin and end in the registries' call logs.
struct CallRanges {
  std::size_t firstInvocation, endInvocation;
  std::size_t firstType, endType;
};

inline const CallRanges& RegisterPartners() {
  static const CallRanges ravex = [] {
    settings::Settings::UseInstallation("/nonexistent/duvka-partners-tests.conf");
    InvoiceCareServices1::InitializeModule();
    WS_MDE::Initialize();
    CallRanges range{soap::InvRegistry().Calls().size(), 0, soap::RemClassRegistry().Calls().size(), 0};
    WSIntegracaoRavex::InitializeModule();
    range.endInvocation = soap::InvRegistry().Calls().size();
    range.endType = soap::RemClassRegistry().Calls().size();
    WSIntegracaoSafeTrace::InitializeModule();
    WS_CEP::Initialize();
    WS_PamCard::InitializeModule();
    U_RoterizacaoVisilogWS::InitializeModule();
    U_AverbacaoSeguroATM::InitializeModule();
    return range;
  }();
  return ravex;
}

}  // namespace duvka::services::partners::test
