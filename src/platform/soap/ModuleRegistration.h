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

// One operation of a port: its method information (the result element's
// name and marks), then its parameters, then the result element, whose entry
// carries the result's marks without the optional mark.
struct ParamRegistration {
  const char* name;
  int ns;                // -1: no namespace of its own
  const char* itemName;  // "" unless an array
  std::uint8_t marks;
};
struct OperationRegistration {
  const char* name;
  std::span<const ParamRegistration> params;
  const char* resultName;
  std::uint8_t resultMarks;
  bool resultEntry;  // whether the result element is registered as a parameter
  int resultNs;      // -1: no namespace of its own
  const char* resultItemName;  // "" unless an array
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
