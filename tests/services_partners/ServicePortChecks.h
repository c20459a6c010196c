#pragma once
// Checks shared by the ports of the transport-management service: a
// document/literal port in the port namespace whose every operation returns
// "<operation>Result" in DAZ.WebService, and the entries of its parameters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/soap/Namespaces.h"
#include "platform/soap/TInvokableClassRegistry.h"

namespace duvka::services::partners::test {

struct ParamCase {
  const char* operation;
  const char* param;
  std::string ns;
  const char* item;
  std::uint8_t marks;
};

inline const soap::ParamEntry* ParamOf(const soap::InterfaceInfo& port, const std::string& operation,
                                       const std::string& param) {
  const soap::InterfaceEntry* entry = soap::InvRegistry().Interface(port);
  const soap::MethodEntry* method = entry ? entry->Method(operation) : nullptr;
  if (!method) return nullptr;
  for (const soap::ParamEntry& candidate : method->params)
    if (candidate.name == param) return &candidate;
  return nullptr;
}

// The port's registration, its method information in slot order, and the
// number of parameter registrations (parameters with an entry plus results).
inline void ExpectServicePort(const soap::InterfaceInfo& port, const char* guid, std::size_t paramEntries) {
  EXPECT_EQ(port.guid, guid);
  const soap::InterfaceEntry* entry = soap::InvRegistry().Interface(port);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->ns, soap::PortNamespace());
  EXPECT_EQ(entry->wsdlEncoding, "utf-8");
  EXPECT_EQ(entry->invokeOptions, soap::ioDocument);
  ASSERT_EQ(entry->methods.size(), port.operations.size());
  std::size_t params = 0;
  for (std::size_t slot = 0; slot < entry->methods.size(); ++slot) {
    const soap::MethodEntry& method = entry->methods[slot];
    SCOPED_TRACE(method.name);
    EXPECT_EQ(method.name, port.operations[slot].name);
    EXPECT_EQ(method.attributes.returnName, method.name + "Result");
    EXPECT_EQ(method.returnMarks, soap::kOptional | soap::kNillable);
    ASSERT_FALSE(method.params.empty());
    EXPECT_EQ(method.params.back().name, method.name + "Result");
    EXPECT_EQ(method.params.back().attributes.ns, soap::DataContractNamespace("DAZ.WebService"));
    EXPECT_EQ(method.params.back().marks, soap::kNillable);
    params += method.params.size();
  }
  EXPECT_EQ(params, paramEntries);
}

inline void ExpectParamEntries(const soap::InterfaceInfo& port, const std::vector<ParamCase>& cases) {
  for (const ParamCase& expected : cases) {
    SCOPED_TRACE(std::string(expected.operation) + "." + expected.param);
    const soap::ParamEntry* entry = ParamOf(port, expected.operation, expected.param);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->attributes.ns, expected.ns);
    EXPECT_EQ(entry->attributes.arrayItemName, expected.item);
    EXPECT_EQ(entry->marks, expected.marks);
  }
}

}  // namespace duvka::services::partners::test
