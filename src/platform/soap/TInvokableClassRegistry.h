#pragma once
// The invocation registry: per port interface its namespace, encoding,
// default SOAPAction, invoke options, and the registered information of its
// operations and their parameters.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/RegistryCall.h"

namespace duvka::soap {

struct OperationInfo {
  std::string_view name;
  std::span<const std::string_view> parameters;
};

// The type description of a port interface.
struct InterfaceInfo {
  std::string_view name;
  std::string_view guid;
  std::span<const OperationInfo> operations;
};

enum TInvokeOption : unsigned { ioDocument = 1, ioSOAP12 = 2 };

struct ParamEntry {
  std::string name;
  std::string externalName;
  ExternalAttributes attributes;
  std::uint8_t marks;
};

struct MethodEntry {
  std::string name;
  std::string externalName;
  ExternalAttributes attributes;
  std::uint8_t returnMarks;
  std::vector<ParamEntry> params;
};

struct InterfaceEntry {
  const InterfaceInfo* info;
  std::string ns;
  std::string wsdlEncoding;
  std::string documentation;
  std::string externalName;
  std::string defaultSOAPAction;
  bool hasDefaultSOAPAction = false;
  unsigned invokeOptions = 0;
  std::vector<MethodEntry> methods;

  const MethodEntry* Method(std::string_view name) const;
};

class TInvokableClassRegistry {
 public:
  // Registering an interface, an operation or a parameter again leaves the
  // first registration in place.
  void RegisterInterface(const InterfaceInfo& intf, std::string_view ns, std::string_view wsdlEncoding,
                         std::string_view documentation = {}, std::string_view externalName = {});
  void RegisterDefaultSOAPAction(const InterfaceInfo& intf, std::string_view action);
  void RegisterInvokeOptions(const InterfaceInfo& intf, unsigned options);
  void RegisterMethodInfo(const InterfaceInfo& intf, std::string_view method, std::string_view externalName,
                          const ExternalAttributes& attributes, std::uint8_t returnMarks);
  void RegisterParamInfo(const InterfaceInfo& intf, std::string_view method, std::string_view param,
                         std::string_view externalParamName, const ExternalAttributes& attributes,
                         std::uint8_t marks);

  const InterfaceEntry* Interface(const InterfaceInfo& intf) const;
  const InterfaceEntry* InterfaceByName(std::string_view name) const;
  // The SOAPAction of an operation: the default action with
  // "%operationName%" replaced by the operation's name.
  std::string SOAPAction(const InterfaceInfo& intf, std::string_view method) const;

  const std::vector<RegistryCall>& Calls() const { return calls_; }

 private:
  InterfaceEntry& Require(const InterfaceInfo& intf);

  std::vector<InterfaceEntry> interfaces_;
  std::vector<RegistryCall> calls_;
};

// The run time's registry, created on first use and alive until the process ends.
TInvokableClassRegistry& InvRegistry();

}  // namespace duvka::soap
