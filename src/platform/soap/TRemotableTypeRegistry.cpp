/*
 * Maps type descriptions to XML names and back. RegisterXSClass and RegisterXSInfo log the call
 * and then share Add, which fills entries_; XmlNameOf goes from a type to its name, FindType and
 * FindClass from a name to a type. Item names of array members live in a separate list, filled by
 * RegisterExternalPropName and read by ArrayItemName. Descriptions are held by address, so they
 * must live as long as the registry.
 */
#include "platform/soap/TRemotableTypeRegistry.h"

#include <algorithm>

namespace duvka::soap {

void TRemotableTypeRegistry::RegisterXSClass(const ClassInfo& cls, std::string_view ns, std::string_view internalName,
                                             std::string_view externalName, bool isScalar,
                                             TObjMultiOptions multiRef) {
  // `multiRef` reaches only this log entry; Add is not given it.
  calls_.push_back({"RegisterXSClass",
                    std::string(cls.name),
                    {std::string(ns), std::string(internalName), std::string(externalName), isScalar ? "true" : "false",
                     multiRef == ocDefault ? "ocDefault" : "?"}});
  Add(cls, ns, internalName, externalName, isScalar);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& type, std::string_view ns, std::string_view internalName,
                                            std::string_view externalName) {
  calls_.push_back(
      {"RegisterXSInfo", std::string(type.name), {std::string(ns), std::string(internalName), std::string(externalName)}});
  Add(type, ns, internalName, externalName, false);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const ClassInfo& cls, std::string_view member,
                                                      const ExternalAttributes& attributes) {
  calls_.push_back({"RegisterExternalPropName", std::string(cls.name), {std::string(member), attributes.ToText()}});
  // The class needs no entry of its own here. Of the attributes only arrayItemName is stored for
  // lookup.
  const bool known = std::any_of(itemNames_.begin(), itemNames_.end(),
                                 [&](const ItemName& item) { return item.cls == &cls && item.member == member; });
  if (!known) itemNames_.push_back({&cls, std::string(member), attributes.arrayItemName});
}

void TRemotableTypeRegistry::Add(const TypeInfo& type, std::string_view ns, std::string_view internalName,
                                 std::string_view externalName, bool isScalar) {
  const bool known = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    // The namespace is not part of the key: the same type and internal name under another
    // namespace changes nothing, while a new internal name adds a second entry.
    return entry.type == &type && entry.internalName == internalName;
  });
  if (!known)
    entries_.push_back({&type, std::string(ns), std::string(internalName), std::string(externalName), isScalar});
}

std::optional<XmlName> TRemotableTypeRegistry::XmlNameOf(const TypeInfo& type) const {
  for (const Entry& entry : entries_)
    if (entry.type == &type) return XmlName{entry.XmlName(), entry.ns};
  return std::nullopt;
}

const TypeInfo* TRemotableTypeRegistry::FindType(std::string_view xmlName, std::string_view ns) const {
  for (const Entry& entry : entries_)
    if (entry.ns == ns && entry.XmlName() == xmlName) return entry.type;
  return nullptr;
}

const ClassInfo* TRemotableTypeRegistry::FindClass(std::string_view xmlName, std::string_view ns) const {
  // The kind test makes the cast valid. It also lets the search pass over an enumeration or array
  // of the same name, which FindType would return if it was registered first.
  for (const Entry& entry : entries_)
    if (entry.type->kind == TypeKind::Class && entry.ns == ns && entry.XmlName() == xmlName)
      return static_cast<const ClassInfo*>(entry.type);
  return nullptr;
}

std::string TRemotableTypeRegistry::ArrayItemName(const ClassInfo& cls, std::string_view member) const {
  // The match is on the exact class; `parent` is not followed, so an inherited member must be
  // asked for under the class it was registered with.
  for (const ItemName& item : itemNames_)
    if (item.cls == &cls && item.member == member) return item.itemName;
  return {};
}

TRemotableTypeRegistry& RemClassRegistry() {
  static TRemotableTypeRegistry registry;
  return registry;
}

}  // namespace duvka::soap
