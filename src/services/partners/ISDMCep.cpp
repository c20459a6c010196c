/*
 * Describes the postal-code port to the SOAP registry. The interface entry lists each operation
 * with its parameter names, and loading binds that entry to its namespace before running the
 * module's own registrations.
 */
#include "services/partners/ISDMCep.h"

#include <string_view>

#include "platform/soap/ModuleRegistration.h"

namespace duvka::services::WS_CEP {
namespace {

const std::string kNamespaces[] = {"urn:U_SDM-ISDMCep"};

constexpr soap::PortRegistration kPorts[] = {
    {&ISDMCep::StaticInterfaceInfo, 0, "utf-8", "#%operationName%", 0, false, {}},
};

}  // namespace

const soap::InterfaceInfo& ISDMCep::StaticInterfaceInfo() {
  using namespace app_server_params;
  static constexpr std::string_view consultaCep[] = {"pHashAut", "cep", "pInfo"};
  static constexpr std::string_view consultaEndereco[] = {"pHashAut", "endereco", "bairro", "nome_munic",
                                                          "uf",       "limit",    "pInfo"};
  // The provider operations reuse the parameter lists of app_server_params, except
  // AS_GetProviderNames, which has none.
  static const soap::OperationInfo operations[] = {
      {"AS_ApplyUpdates", kApplyUpdates}, {"AS_GetRecords", kGetRecords},
      {"AS_DataRequest", kDataRequest},   {"AS_GetProviderNames", {}},
      {"AS_GetParams", kGetParams},       {"AS_RowRequest", kRowRequest},
      {"AS_Execute", kExecute},           {"ConsultaCep", consultaCep},
      {"ConsultaEndereco", consultaEndereco},
  };
  static const soap::InterfaceInfo info{"ISDMCep", "FBC15975-7967-BAC4-3087-4AD43087F34B", operations};
  return info;
}

void Initialize() {
  // The registry itself tells whether the port is present, so a repeated call skips RegisterPorts;
  // InitializeModule sits outside the check and runs on every call.
  if (!soap::InvRegistry().Interface(ISDMCep::StaticInterfaceInfo()))
    soap::RegisterPorts(soap::InvRegistry(), kNamespaces, kPorts);
  InitializeModule();
}

void Finalize() { FinalizeModule(); }

}  // namespace duvka::services::WS_CEP
