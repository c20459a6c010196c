#pragma once
// The postal-code lookup server's port: the provider operations of a remote
// data module and the lookups by postal code and by address. Called in RPC
// style.
#include <cstdint>
#include <string>

#include "platform/soap/TInvokableClassRegistry.h"
#include "services/partners/IAppServer.h"
#include "services/partners/WS_CEP.h"

namespace duvka::services::WS_CEP {

class ISDMCep : public IAppServer {
 public:
  static const soap::InterfaceInfo& StaticInterfaceInfo();
  virtual CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep, const std::string& pInfo) = 0;
  virtual CepStructArray ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                          const std::string& bairro, const std::string& nome_munic,
                                          const std::string& uf, std::int32_t limit, const std::string& pInfo) = 0;
};

// Registers the port, then the records, once; a second call does nothing.
void Initialize();
void Finalize();

}  // namespace duvka::services::WS_CEP
