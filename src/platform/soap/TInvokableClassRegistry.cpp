/*
 * Collects what is registered about port interfaces and answers lookups from it. An interface is
 * identified by the address of its InterfaceInfo, so RegisterInterface has to come first: the
 * other registering methods fetch the entry through Require, which throws for an unknown one. Each
 * registering method appends its arguments to calls_ before it touches interfaces_, so the log
 * also holds duplicates and calls that went on to throw. Lookups scan in registration order.
 */
#include "platform/soap/TInvokableClassRegistry.h"

#include <algorithm>

#include "platform/soap/SoapError.h"

namespace duvka::soap {

const MethodEntry* InterfaceEntry::Method(std::string_view name) const {
  for (const MethodEntry& method : methods)
    if (method.name == name) return &method;
  return nullptr;
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo& intf, std::string_view ns,
                                                std::string_view wsdlEncoding, std::string_view documentation,
                                                std::string_view externalName) {
  calls_.push_back({"RegisterInterface",
                    std::string(intf.name),
                    {std::string(ns), std::string(wsdlEncoding), std::string(documentation), std::string(externalName)}});
  if (Interface(intf)) return;
  // Growth can move the entries, so a pointer obtained earlier from Interface or InterfaceByName
  // must not be kept across a registration.
  InterfaceEntry& entry = interfaces_.emplace_back();
  // Only the address is stored; the description must outlive the registry.
  entry.info = &intf;
  entry.ns = ns;
  entry.wsdlEncoding = wsdlEncoding;
  entry.documentation = documentation;
  entry.externalName = externalName;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& intf, std::string_view action) {
  calls_.push_back({"RegisterDefaultSOAPAction", std::string(intf.name), {std::string(action)}});
  InterfaceEntry& entry = Require(intf);
  // The flag, not the text, marks the action as set, so even an empty first action blocks a later
  // one.
  if (entry.hasDefaultSOAPAction) return;
  entry.defaultSOAPAction = action;
  entry.hasDefaultSOAPAction = true;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceInfo& intf, unsigned options) {
  calls_.push_back({"RegisterInvokeOptions", std::string(intf.name), {std::to_string(options)}});
  // Options accumulate instead of the first call winning: ioDocument (1) followed by ioSOAP12 (2)
  // leaves 3.
  Require(intf).invokeOptions |= options;
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceInfo& intf, std::string_view method,
                                                 std::string_view externalName, const ExternalAttributes& attributes,
                                                 std::uint8_t returnMarks) {
  calls_.push_back({"RegisterMethodInfo",
                    std::string(intf.name),
                    {std::string(method), std::string(externalName), attributes.ToText(), std::to_string(returnMarks)}});
  InterfaceEntry& entry = Require(intf);
  // An entry created by RegisterParamInfo counts as known too, so a method's own details are
  // stored only when registered before its parameters.
  if (entry.Method(method)) return;
  entry.methods.push_back({std::string(method), std::string(externalName), attributes, returnMarks, {}});
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceInfo& intf, std::string_view method,
                                                std::string_view param, std::string_view externalParamName,
                                                const ExternalAttributes& attributes, std::uint8_t marks) {
  calls_.push_back({"RegisterParamInfo",
                    std::string(intf.name),
                    {std::string(method), std::string(param), std::string(externalParamName), attributes.ToText(),
                     std::to_string(marks)}});
  InterfaceEntry& entry = Require(intf);
  // Method() gives const access only, hence a separate search for an entry that can be changed.
  auto found = std::find_if(entry.methods.begin(), entry.methods.end(),
                            [&](const MethodEntry& known) { return known.name == method; });
  // A parameter may name a method without an entry, which then gets one with an empty external
  // name and no return marks. Taking the iterator from insert keeps `found` valid when the vector
  // grows.
  if (found == entry.methods.end())
    found = entry.methods.insert(entry.methods.end(), MethodEntry{std::string(method), {}, {}, 0, {}});
  const bool known = std::any_of(found->params.begin(), found->params.end(),
                                 [&](const ParamEntry& entry) { return entry.name == param; });
  if (!known) found->params.push_back({std::string(param), std::string(externalParamName), attributes, marks});
}

const InterfaceEntry* TInvokableClassRegistry::Interface(const InterfaceInfo& intf) const {
  for (const InterfaceEntry& entry : interfaces_)
    if (entry.info == &intf) return &entry;
  return nullptr;
}

const InterfaceEntry* TInvokableClassRegistry::InterfaceByName(std::string_view name) const {
  for (const InterfaceEntry& entry : interfaces_)
    if (entry.info->name == name) return &entry;
  return nullptr;
}

std::string TInvokableClassRegistry::SOAPAction(const InterfaceInfo& intf, std::string_view method) const {
  const InterfaceEntry* entry = Interface(intf);
  if (!entry) throw SoapError("interface " + std::string(intf.name) + " is not registered");
  std::string action = entry->defaultSOAPAction;
  static constexpr std::string_view kPlaceholder = "%operationName%";
  // The search resumes behind the inserted name, so a name that itself contains the placeholder
  // cannot loop forever. For "urn:a#%operationName%" and "Ping", the match at 6 gives "urn:a#Ping"
  // and the search goes on from 10.
  for (auto at = action.find(kPlaceholder); at != std::string::npos; at = action.find(kPlaceholder, at + method.size()))
    action.replace(at, kPlaceholder.size(), method);
  return action;
}

InterfaceEntry& TInvokableClassRegistry::Require(const InterfaceInfo& intf) {
  for (InterfaceEntry& entry : interfaces_)
    if (entry.info == &intf) return entry;
  throw SoapError("interface " + std::string(intf.name) + " must be registered before its details");
}

TInvokableClassRegistry& InvRegistry() {
  // Being local to the function, the registry is constructed before its first caller gets it, even
  // during static initialisation of another source file.
  static TInvokableClassRegistry registry;
  return registry;
}

}  // namespace duvka::soap
