#pragma once
// Builds the static descriptions of generated message classes, enumerations
// and arrays from the C++ types of their fields.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/soap/Base64.h"
#include "platform/soap/TRemotable.h"
#include "platform/soap/TXSDateTime.h"
#include "platform/soap/TXSDecimal.h"
#include "platform/soap/TypeInfo.h"
#include "platform/soap/Variant.h"

namespace duvka::soap {

// The value type of an array item or a named scalar of C++ type T.
template <typename T>
constexpr ValueType ValueTypeOf() {
  if constexpr (std::is_same_v<T, std::string>) return {ValueKind::String};
  else if constexpr (std::is_same_v<T, std::int16_t>) return {ValueKind::Short};
  else if constexpr (std::is_same_v<T, std::int32_t>) return {ValueKind::Int};
  else if constexpr (std::is_same_v<T, std::int64_t>) return {ValueKind::Long};
  else if constexpr (std::is_same_v<T, double>) return {ValueKind::Double};
  else if constexpr (std::is_same_v<T, bool>) return {ValueKind::Boolean};
  else if constexpr (std::is_same_v<T, std::uint8_t>) return {ValueKind::Byte};
  else if constexpr (std::is_same_v<T, TXSDecimal*>) return {ValueKind::Decimal};
  else if constexpr (std::is_same_v<T, TXSDateTime*>) return {ValueKind::DateTime};
  else if constexpr (std::is_same_v<T, Variant>) return {ValueKind::AnyType};
  else if constexpr (std::is_enum_v<T>) return {ValueKind::Enum, &EnumTraits<T>::Info};
  else {
    static_assert(std::is_pointer_v<T> && std::is_base_of_v<TRemotable, std::remove_pointer_t<T>>,
                  "a member is a scalar, an enumeration, an array or a message class pointer");
    return {ValueKind::Object, nullptr, &std::remove_pointer_t<T>::StaticClassInfo};
  }
}

// The description of message class C, whose members are `members` and whose
// parent class description is `parent` (the type class of an element class).
template <typename C>
ClassInfo DescribeClass(std::string_view name, const ClassInfo* parent, std::span<const MemberInfo> members) {
  return ClassInfo{{name, TypeKind::Class},
                   parent,
                   members,
                   []() -> TRemotable* { return new C(); },
                   [](const void* slot) -> TRemotable* { return *static_cast<C* const*>(slot); },
                   [](void* slot, TRemotable* object) {
                     C*& field = *static_cast<C**>(slot);
                     ReplaceOwned(field, static_cast<C*>(object));
                   }};
}

template <typename E>
EnumInfo DescribeEnum(std::string_view name, std::span<const std::string_view> names) {
  return EnumInfo{{name, TypeKind::Enum},
                  names,
                  [](const void* slot) { return static_cast<int>(*static_cast<const E*>(slot)); },
                  [](void* slot, int ordinal) { *static_cast<E*>(slot) = static_cast<E>(ordinal); }};
}

// The description of array type A (a std::vector of its items).
template <typename A>
ArrayInfo DescribeArray(std::string_view name) {
  using Item = typename A::value_type;
  static_assert(!std::is_same_v<Item, bool>, "arrays of truth values are held as bytes of 0 and 1");
  return ArrayInfo{{name, TypeKind::Array},
                   ValueTypeOf<Item>(),
                   [](const void* array) { return static_cast<const A*>(array)->size(); },
                   [](const void* array, std::size_t index) -> const void* {
                     return &(*static_cast<const A*>(array))[index];
                   },
                   [](void* array) -> void* { return &static_cast<A*>(array)->emplace_back(); }};
}

// The description of a named scalar type whose values are of C++ type T.
template <typename T>
ScalarInfo DescribeScalar(std::string_view name) {
  return ScalarInfo{{name, TypeKind::Scalar}, ValueTypeOf<T>()};
}

// The description of an XML Schema base64Binary member.
inline const ArrayInfo& ByteArrayInfo() {
  static const ArrayInfo info = DescribeArray<TByteDynArray>("TByteDynArray");
  return info;
}

}  // namespace duvka::soap
