#pragma once
// The test messages, registered once per test process with the standard
// namespaces (an installation without settings).
#include "platform/settings/Settings.h"
#include "tests/soap/SoapTest.h"

namespace duvka::soap::test {

inline void RegisterTestMessages() {
  static const bool registered = [] {
    settings::Settings::UseInstallation("/nonexistent/duvka-soap-tests.conf");
    InitializeModule();
    return true;
  }();
  (void)registered;
}

}  // namespace duvka::soap::test
