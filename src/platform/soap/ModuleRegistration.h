#pragma once
// The registrations of a message module as tables, run in table order by one
// routine: what a generated module's initialization hands to the registries.
#include <cstdint>
#include <span>
#include <string>

#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "platform/soap/TypeInfo.h"

namespace duvka::soap {

// One call on the remotable type registry. `ns` indexes the module's
// namespaces.
struct TypeRegistration {
  enum Call : std::uint8_t { XSClass, XSInfo, ExternalPropName } call;
  const ClassInfo& (*cls)();       // XSClass, ExternalPropName
  const TypeInfo& (*info)();       // XSInfo
  int ns;                          // XSClass, XSInfo
  const char* name;                // internal name, or the member name of ExternalPropName
  const char* externalName;        // external name ("" for none), or the array item name
};

// One operation of a port: its method information (return name
// "<operation>Result", return marks 5), then its parameters.
struct ParamRegistration {
  const char* name;
  int ns;                // -1: no namespace of its own
  const char* itemName;  // "" unless an array
  std::uint8_t marks;
};
struct OperationRegistration {
  const char* name;
  std::span<const ParamRegistration> params;
  int resultNs;  // -1: no result element registered
};

struct PortRegistration {
  const InterfaceInfo& (*info)();
  int ns;
  const char* encoding;
  const char* action;  // null: none registered; "": an empty one; else appended to the port namespace
  unsigned invokeOptions;
  bool methodInfo;
  std::span<const OperationRegistration> operations;
};

void RegisterPorts(TInvokableClassRegistry& registry, std::span<const std::string> namespaces,
                   std::span<const PortRegistration> ports);
void RegisterTypes(TRemotableTypeRegistry& registry, std::span<const std::string> namespaces,
                   std::span<const TypeRegistration> types);

}  // namespace duvka::soap
