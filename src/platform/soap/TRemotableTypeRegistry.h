#pragma once
// The remotable type registry: which message class, enumeration or array has
// which XML name in which namespace, and the item element names of array
// members.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/RegistryCall.h"
#include "platform/soap/TypeInfo.h"

namespace duvka::soap {

enum TObjMultiOptions : std::uint8_t { ocDefault };

struct XmlName {
  std::string name;
  std::string ns;
};

class TRemotableTypeRegistry {
 public:
  // A message class under `ns`; its XML name is `externalName` when given,
  // else `internalName`. Registering a class again under the same internal
  // name leaves the first entry in place.
  void RegisterXSClass(const ClassInfo& cls, std::string_view ns, std::string_view internalName,
                       std::string_view externalName = {}, bool isScalar = false,
                       TObjMultiOptions multiRef = ocDefault);
  // An enumeration or an array, with the same naming and duplicate rule.
  void RegisterXSInfo(const TypeInfo& type, std::string_view ns, std::string_view internalName,
                      std::string_view externalName = {});
  // The item element name of array member `member` of `cls`.
  void RegisterExternalPropName(const ClassInfo& cls, std::string_view member, const ExternalAttributes& attributes);

  // The XML name and namespace of a registered type, its first entry's.
  std::optional<XmlName> XmlNameOf(const TypeInfo& type) const;
  // The first type, in registration order, with that XML name in that namespace.
  const TypeInfo* FindType(std::string_view xmlName, std::string_view ns) const;
  const ClassInfo* FindClass(std::string_view xmlName, std::string_view ns) const;
  // The registered item element name of an array member; empty when none.
  std::string ArrayItemName(const ClassInfo& cls, std::string_view member) const;

  std::size_t EntryCount() const { return entries_.size(); }
  const std::vector<RegistryCall>& Calls() const { return calls_; }

 private:
  struct Entry {
    const TypeInfo* type;
    std::string ns;
    std::string internalName;
    std::string externalName;
    bool isScalar;
    const std::string& XmlName() const { return externalName.empty() ? internalName : externalName; }
  };
  struct ItemName {
    const ClassInfo* cls;
    std::string member;
    std::string itemName;
  };

  void Add(const TypeInfo& type, std::string_view ns, std::string_view internalName, std::string_view externalName,
           bool isScalar);

  std::vector<Entry> entries_;
  std::vector<ItemName> itemNames_;
  std::vector<RegistryCall> calls_;
};

// The run time's registry, created on first use and alive until the process ends.
TRemotableTypeRegistry& RemClassRegistry();

}  // namespace duvka::soap
