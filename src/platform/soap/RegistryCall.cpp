/*
 * Joins the non-empty attributes with single spaces, giving for example namespace="urn:a"
 * returnName="r", with values copied as they are.
 */
#include "platform/soap/RegistryCall.h"

namespace duvka::soap {

std::string ExternalAttributes::ToText() const {
  std::string text;
  const auto add = [&](std::string_view key, const std::string& value) {
    if (value.empty()) return;
    if (!text.empty()) text += ' ';
    text.append(key).append("=\"").append(value).append("\"");
  };
  add("namespace", ns);
  add("arrayItemName", arrayItemName);
  add("returnName", returnName);
  return text;
}

}  // namespace duvka::soap
