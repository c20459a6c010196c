#pragma once
// One call made on a registry, kept in call order so that what a module
// registered, and in which order, can be read back.
#include <string>
#include <vector>

namespace duvka::soap {

struct RegistryCall {
  std::string operation;  // "RegisterXSClass", "RegisterMethodInfo", ...
  std::string subject;    // the class, type or interface named first
  std::vector<std::string> arguments;
};

// Text attributes that a registration passes along: the namespace of a
// parameter or result, the item element name of an array, the element name of
// a result. Empty fields are not set.
struct ExternalAttributes {
  std::string ns;
  std::string arrayItemName;
  std::string returnName;

  std::string ToText() const;
};

}  // namespace duvka::soap
