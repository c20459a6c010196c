#pragma once
// The partner services' modules, registered once per test process with the
// standard namespaces and hosts (an installation without settings).
#include "platform/settings/Settings.h"
#include "services/partners/ISDM.h"
#include "services/partners/ISDMCep.h"
#include "services/partners/PamCardOperation.h"
#include "services/partners/U_AverbacaoSeguroATM.h"
#include "services/partners/U_RoterizacaoVisilogWS.h"
#include "services/partners/WSIntegracaoSafeTrace.h"
#include "services/partners/WS_CEP.h"
#include "services/partners/WS_PamCard.h"

namespace duvka::services::partners::test {

inline void RegisterPartners() {
  static const bool registered = [] {
    settings::Settings::UseInstallation("/nonexistent/duvka-partners-tests.conf");
    WS_MDE::Initialize();
    WSIntegracaoSafeTrace::InitializeModule();
    WS_CEP::Initialize();
    WS_PamCard::Initialize();
    U_RoterizacaoVisilogWS::InitializeModule();
    U_AverbacaoSeguroATM::InitializeModule();
    return true;
  }();
  (void)registered;
}

}  // namespace duvka::services::partners::test
