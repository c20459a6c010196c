// Feeds arbitrary bytes to the message reader: it must answer with a message
// or a SoapError, never crash, leak or read past its input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/settings/Settings.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "tests/soap/SoapTest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    duvka::settings::Settings::UseInstallation("/nonexistent/duvka-soap-fuzz.conf");
    duvka::soap::test::InitializeModule();
    return true;
  }();
  (void)registered;
  try {
    const auto message = duvka::soap::ReadMessage(std::string_view(reinterpret_cast<const char*>(data), size));
    if (message) duvka::soap::WriteMessage(*message);
  } catch (const duvka::soap::SoapError&) {
  }
  return 0;
}
