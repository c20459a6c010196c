/*
 * Describes the ISDM port, its operations and their parameter names, and enters it in the
 * invokable registry. The port table holds the address of StaticInterfaceInfo, so the description
 * is built on first use, and Initialize looks the interface up by that same description.
 */
#include "services/partners/ISDM.h"

#include <string_view>

#include "platform/soap/ModuleRegistration.h"

namespace duvka::services::WS_MDE {
namespace {

const std::string kNamespaces[] = {"urn:U_SDM-ISDM"};

constexpr soap::PortRegistration kPorts[] = {
    {&ISDM::StaticInterfaceInfo, 0, "utf-8", "#%operationName%", 0, false, {}},
};

}  // namespace

const soap::InterfaceInfo& ISDM::StaticInterfaceInfo() {
  using namespace app_server_params;
  static constexpr std::string_view xmlArmazenado[] = {"grupo", "chave"};
  static constexpr std::string_view consultaNotas[] = {"grupo", "cnpj", "datainicial", "datafinal", "limit",
                                                       "customwhere"};
  static const soap::OperationInfo operations[] = {
      {"AS_ApplyUpdates", kApplyUpdates}, {"AS_GetRecords", kGetRecords},
      {"AS_DataRequest", kDataRequest},   {"AS_GetProviderNames", {}},
      {"AS_GetParams", kGetParams},       {"AS_RowRequest", kRowRequest},
      {"AS_Execute", kExecute},           {"XmlArmazenado", xmlArmazenado},
      {"ConsultaNotasDestinadas", consultaNotas},
  };
  // Built once; every caller gets the same object, and the static tables above live as long as it
  // may refer to them.
  static const soap::InterfaceInfo info{"ISDM", "6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181", operations};
  return info;
}

void Initialize() {
  // A repeated call registers no second port, but InitializeModule still runs each time.
  if (!soap::InvRegistry().Interface(ISDM::StaticInterfaceInfo()))
    soap::RegisterPorts(soap::InvRegistry(), kNamespaces, kPorts);
  InitializeModule();
}

void Finalize() { FinalizeModule(); }

}  // namespace duvka::services::WS_MDE
