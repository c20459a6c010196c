#pragma once
// What the writer and the reader share: the fixed namespaces, the walk over a
// class's members, and the names the registries give to types and items.
#include <string>
#include <vector>

#include "platform/soap/TRemotableTypeRegistry.h"
#include "platform/soap/TypeInfo.h"

namespace duvka::soap {

inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

// A member together with the class that declares it.
struct DeclaredMember {
  const ClassInfo* declaringClass;
  const MemberInfo* member;
};

// The members of `cls` in wire order: those of its parent classes first.
std::vector<DeclaredMember> MembersOf(const ClassInfo& cls);

// The registered XML name and namespace of a type; throws SoapError when the
// type is not registered.
XmlName RequireXmlName(const TRemotableTypeRegistry& registry, const TypeInfo& type);

// The XML type name of an array item: an XML Schema built-in name or the
// registered name of the item's enumeration or class.
std::string ItemTypeName(const TRemotableTypeRegistry& registry, const ValueType& item);

// The item element name of array member `member` of `owner`: the registered
// one, else the XML name of the item type.
std::string ItemElementName(const TRemotableTypeRegistry& registry, const DeclaredMember& member);

}  // namespace duvka::soap
