#pragma once
// The loads port's module, registered once per test process with the standard
// namespaces (an installation without settings), and the namespaces as the
// service names them.
#include <string>
#include <string_view>

#include "platform/settings/Settings.h"
#include "platform/soap/Namespaces.h"
#include "services/transport/WSCargas.h"

namespace duvka::services::transport::test {

namespace ws = duvka::services::WSCargas;

inline void RegisterCargas() {
  static const bool registered = [] {
    settings::Settings::UseInstallation("/nonexistent/duvka-transport-tests.conf");
    ws::InitializeModule();
    return true;
  }();
  (void)registered;
}

// A CLR namespace of the service as it goes on the wire; "arrays" is the
// namespace of the arrays of plain values.
inline std::string Ns(std::string_view clr) {
  return clr == "arrays" ? soap::SerializationArraysNamespace() : soap::DataContractNamespace(clr);
}

}  // namespace duvka::services::transport::test
