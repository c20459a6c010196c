#pragma once
// The received-invoice query server's port: the provider operations of a
// remote data module, the stored XML of an invoice and the invoices addressed
// to a company. Called in RPC style.
#include <cstdint>
#include <string>

#include "platform/soap/TInvokableClassRegistry.h"
#include "services/partners/IAppServer.h"
#include "services/partners/WS_MDE.h"

namespace duvka::services::WS_MDE {

class ISDM : public IAppServer {
 public:
  static const soap::InterfaceInfo& StaticInterfaceInfo();
  virtual std::uint8_t XmlArmazenado(const std::string& grupo, const std::string& chave) = 0;
  virtual NFeStructArray ConsultaNotasDestinadas(const std::string& grupo, const std::string& cnpj,
                                                 const std::string& datainicial, const std::string& datafinal,
                                                 std::int32_t limit, const std::string& customwhere) = 0;
};

// Registers the port, then the records, once; a second call does nothing.
void Initialize();
void Finalize();

}  // namespace duvka::services::WS_MDE
