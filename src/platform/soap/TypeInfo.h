#pragma once
// Descriptions of the types the SOAP run time writes and reads: message
// classes with their members, enumerations and arrays. Each description is one
// static object per type; the registries identify a type by its description's
// address.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace duvka::soap {

class TRemotable;
struct ClassInfo;
struct EnumInfo;
struct ArrayInfo;

// Marks of a member, read as a set of bits.
enum Mark : std::uint8_t {
  kNoMark = 0,
  kOptional = 1,     // written only when specified
  kUnbounded = 2,    // an array written as a run of elements named after the member
  kNillable = 4,     // written as nil when it holds no value
  kUnqualified = 8,  // element name without namespace
  kAttribute = 16,   // written as an attribute of the enclosing element
  kReference = 128,  // refers to a global element of the schema
};

// What one value is: a member's value or an array's item.
enum class ValueKind : std::uint8_t {
  String,
  Short,
  Int,
  Long,
  Double,
  Boolean,
  Decimal,   // owned TXSDecimal*
  DateTime,  // owned TXSDateTime*
  AnyType,   // Variant
  Enum,
  Object,  // owned pointer to a message class
  Array,
  Byte,         // unsignedByte; a byte array is written whole as base64 text
  XmlDocument,  // XMLDocumentRef: a document held by shared reference
};

struct ValueType {
  ValueKind kind;
  const EnumInfo& (*enumInfo)() = nullptr;
  const ClassInfo& (*classInfo)() = nullptr;
  const ArrayInfo& (*arrayInfo)() = nullptr;
};

enum class TypeKind : std::uint8_t { Class, Enum, Array, Scalar };

struct TypeInfo {
  std::string_view name;  // the C++ type name, the registries' internal name
  TypeKind kind;
};

// One member of a message class: its wire name, marks and value type, and the
// class's accessors that reach its storage (typed by the value kind) and its
// specified flag (null for a member without flag) by the member's index.
struct MemberInfo {
  std::string_view name;
  std::uint8_t marks;
  ValueType type;
  int index;
  void* (*field)(TRemotable&, int index);
  bool* (*flag)(TRemotable&, int index);

  bool Has(Mark mark) const { return (marks & mark) != 0; }
  void* Field(TRemotable& object) const { return field(object, index); }
  const void* Field(const TRemotable& object) const { return field(const_cast<TRemotable&>(object), index); }
  bool* Flag(TRemotable& object) const { return flag(object, index); }
  bool Specified(const TRemotable& object) const {
    const bool* specified = flag(const_cast<TRemotable&>(object), index);
    return !specified || *specified;
  }
};

struct ClassInfo : TypeInfo {
  const ClassInfo* parent;  // the type class of an element class
  std::span<const MemberInfo> members;
  TRemotable* (*create)();
  // Reading and storing an object slot (a T* of the class) as the base class.
  TRemotable* (*load)(const void* slot);
  void (*store)(void* slot, TRemotable* object);
};

struct EnumInfo : TypeInfo {
  std::span<const std::string_view> names;  // wire names by ordinal
  int (*load)(const void* slot);
  void (*store)(void* slot, int ordinal);
};

struct ArrayInfo : TypeInfo {
  ValueType item;
  std::size_t (*count)(const void* array);
  const void* (*at)(const void* array, std::size_t index);
  void* (*append)(void* array);  // appends a zero item and answers its slot
};

// A named XML type whose values are those of a built-in scalar (a text type
// of its own name, say).
struct ScalarInfo : TypeInfo {
  ValueType value;
};

// Specialized by each generated enumeration.
template <typename E>
struct EnumTraits;

}  // namespace duvka::soap
