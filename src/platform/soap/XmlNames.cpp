/*
 * Turns type descriptions into the names and the order used in XML. The member walk pairs each
 * member with its declaring class, because the registry is asked for an item name by that class;
 * where it has none, the item's type name is used.
 */
#include "platform/soap/XmlNames.h"

#include "platform/soap/SoapError.h"

namespace duvka::soap {

std::vector<DeclaredMember> MembersOf(const ClassInfo& cls) {
  std::vector<const ClassInfo*> chain;
  // Each parent goes in at the front: for C derived from B derived from A, the chain reads A, B,
  // C.
  for (const ClassInfo* at = &cls; at; at = at->parent) chain.insert(chain.begin(), at);
  std::vector<DeclaredMember> members;
  // The result points into the ClassInfo objects, so it must not outlive them.
  for (const ClassInfo* at : chain)
    for (const MemberInfo& member : at->members) members.push_back({at, &member});
  return members;
}

XmlName RequireXmlName(const TRemotableTypeRegistry& registry, const TypeInfo& type) {
  if (auto name = registry.XmlNameOf(type)) return *name;
  throw SoapError("type " + std::string(type.name) + " is not registered with the remotable type registry");
}

std::string ItemTypeName(const TRemotableTypeRegistry& registry, const ValueType& item) {
  switch (item.kind) {
    case ValueKind::String: return "string";
    case ValueKind::Short: return "short";
    case ValueKind::Int: return "int";
    case ValueKind::Long: return "long";
    case ValueKind::Double: return "double";
    case ValueKind::Boolean: return "boolean";
    case ValueKind::Decimal: return "decimal";
    case ValueKind::DateTime: return "dateTime";
    case ValueKind::AnyType: return "anyType";
    case ValueKind::Byte: return "unsignedByte";
    case ValueKind::Enum: return RequireXmlName(registry, item.enumInfo()).name;
    case ValueKind::Object: return RequireXmlName(registry, item.classInfo()).name;
    case ValueKind::Array: return RequireXmlName(registry, item.arrayInfo()).name;
    case ValueKind::XmlDocument: throw SoapError("an XML document cannot be an array item");
  }
  // Every case above returns or throws, so only a kind outside the enumerators gets here.
  throw SoapError("unknown value kind");
}

std::string ItemElementName(const TRemotableTypeRegistry& registry, const DeclaredMember& member) {
  // An empty name from the registry means that none was registered.
  std::string name = registry.ArrayItemName(*member.declaringClass, member.member->name);
  return name.empty() ? ItemTypeName(registry, member.member->type.arrayInfo().item) : name;
}

}  // namespace duvka::soap
