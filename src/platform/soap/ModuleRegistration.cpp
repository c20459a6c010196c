/*
 * Replays a module's registration tables as calls on the two registries. RegisterPorts registers a
 * port's interface first, then its optional action and invoke options, then its operations with
 * their parameters; RegisterTypes turns one row into one call. Type information comes from
 * functions held in the rows, and namespaces from indexes into the caller's list.
 */
#include "platform/soap/ModuleRegistration.h"

namespace duvka::soap {
namespace {

std::string NamespaceAt(std::span<const std::string> namespaces, int index) {
  return index < 0 ? std::string() : namespaces[index];
}

}  // namespace

void RegisterPorts(TInvokableClassRegistry& registry, std::span<const std::string> namespaces,
                   std::span<const PortRegistration> ports) {
  for (const PortRegistration& port : ports) {
    const InterfaceInfo& info = port.info();
    const std::string& ns = namespaces[port.ns];
    registry.RegisterInterface(info, ns, port.encoding);
    // The first-character test keeps an empty action from becoming the bare namespace; with
    // namespace "urn:a/" and action "Get" the result is "urn:a/Get".
    if (port.action) registry.RegisterDefaultSOAPAction(info, *port.action ? ns + port.action : std::string());
    if (port.invokeOptions) registry.RegisterInvokeOptions(info, port.invokeOptions);
    if (!port.methodInfo) continue;
    for (const OperationRegistration& operation : port.operations) {
      registry.RegisterMethodInfo(info, operation.name, "", {"", "", operation.resultName}, operation.resultMarks);
      for (const ParamRegistration& param : operation.params)
        registry.RegisterParamInfo(info, operation.name, param.name, "",
                                   {NamespaceAt(namespaces, param.ns), param.itemName, ""}, param.marks);
      // The result follows the parameters under its own element name; the cast is needed because ~
      // widens the marks to int.
      if (operation.resultEntry)
        registry.RegisterParamInfo(info, operation.name, operation.resultName, "",
                                   {NamespaceAt(namespaces, operation.resultNs), operation.resultItemName, ""},
                                   static_cast<std::uint8_t>(operation.resultMarks & ~kOptional));
    }
  }
}

void RegisterTypes(TRemotableTypeRegistry& registry, std::span<const std::string> namespaces,
                   std::span<const TypeRegistration> types) {
  for (const TypeRegistration& type : types) {
    // A row needs only the function its kind calls: cls may be null for XSInfo, info for the
    // others.
    switch (type.call) {
      case TypeRegistration::XSClass:
        registry.RegisterXSClass(type.cls(), namespaces[type.ns], type.name, type.externalName);
        break;
      case TypeRegistration::XSInfo:
        registry.RegisterXSInfo(type.info(), namespaces[type.ns], type.name, type.externalName);
        break;
      case TypeRegistration::ExternalPropName:
        registry.RegisterExternalPropName(type.cls(), type.name, {"", type.externalName, ""});
        break;
    }
  }
}

}  // namespace duvka::soap
