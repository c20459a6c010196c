#pragma once
// Namespaces of the services, told by role. Each role is an installation
// setting (section "soap") whose default is the role's standard value.
#include <string>
#include <string_view>

namespace duvka::soap {

// The data-contract namespace base followed by a CLR namespace path
// ("DAZ.WebService"). Setting soap.data_contract_base.
std::string DataContractNamespace(std::string_view path);
// The namespace of the arrays of plain values. Setting soap.serialization_arrays_namespace.
std::string SerializationArraysNamespace();
// The namespace of raw message streams. Setting soap.message_namespace.
std::string MessageNamespace();
// The default namespace of a port. Setting soap.port_namespace.
std::string PortNamespace();

// Expands "{section.key}" and "{section.key|default}" placeholders with the
// installation's settings; a setting that is missing and has no default
// expands to nothing.
std::string ExpandNamespace(std::string_view pattern);

}  // namespace duvka::soap
