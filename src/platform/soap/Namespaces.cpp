/*
 * Supplies namespace strings from the installation settings, with a standard value per role. The
 * role functions and ExpandNamespace share the lookup in Setting, which is made anew on each call.
 * ExpandNamespace copies literal text and replaces placeholders from left to right.
 */
#include "platform/soap/Namespaces.h"

#include "platform/settings/Settings.h"
#include "platform/soap/SoapError.h"

namespace duvka::soap {
namespace {

std::string Setting(std::string_view key, std::string_view standard) {
  return settings::Settings::Installation().Value(key, standard);
}

}  // namespace

std::string DataContractNamespace(std::string_view path) {
  // Nothing is put between base and path, so a configured base must end with its own separator.
  return Setting("soap.data_contract_base", "http://schemas.datacontract.org/2004/07/") + std::string(path);
}

std::string SerializationArraysNamespace() {
  return Setting("soap.serialization_arrays_namespace", "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
}

std::string MessageNamespace() { return Setting("soap.message_namespace", "http://schemas.microsoft.com/Message"); }

std::string PortNamespace() { return Setting("soap.port_namespace", "http://tempuri.org/"); }

std::string ExpandNamespace(std::string_view pattern) {
  std::string text;
  std::string_view rest = pattern;
  // With a.b unset, "urn:{a.b|x}/y" appends "urn:" and "x", leaving "/y" for the append after the
  // loop.
  for (auto open = rest.find('{'); open != std::string_view::npos; open = rest.find('{')) {
    const auto close = rest.find('}', open);
    if (close == std::string_view::npos) throw SoapError("unclosed setting placeholder in a namespace pattern");
    text.append(rest.substr(0, open));
    const std::string_view placeholder = rest.substr(open + 1, close - open - 1);
    const auto bar = placeholder.find('|');
    // The first bar splits key from default, so a default may itself contain bars.
    text += Setting(placeholder.substr(0, bar), bar == std::string_view::npos ? "" : placeholder.substr(bar + 1));
    rest.remove_prefix(close + 1);
  }
  text.append(rest);
  return text;
}

}  // namespace duvka::soap
