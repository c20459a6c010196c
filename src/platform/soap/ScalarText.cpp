/*
 * Converts between typed storage and XML Schema text, choosing the C++ type behind an untyped slot
 * by the value's kind. FormatScalar and ParseScalar are counterparts and must agree on the type of
 * each kind, since a wrong cast would read or overwrite foreign memory. The parsers throw
 * SoapError unless the whole text is a value. IsNilSlot tells callers when a pointer slot has
 * nothing to format.
 */
#include "platform/soap/ScalarText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/soap/TRemotable.h"
#include "platform/soap/TXSDateTime.h"
#include "platform/soap/TXSDecimal.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/Variant.h"
#include "platform/soap/XMLDocument.h"

namespace duvka::soap {
namespace {

// Trims XML white space at both ends and leaves inner white space alone; the result views the
// caller's text.
std::string_view Collapse(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <typename Integer>
Integer ParseInteger(std::string_view text, const char* what) {
  text = Collapse(text);
  // from_chars accepts no leading plus sign, which XML Schema allows, so "+7" is parsed as "7".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Integer value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing characters, as in "12a", and the error code refuses values out
  // of range, such as "40000" for a short or "256" for an unsigned byte.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw SoapError(std::string("not an XML Schema ") + what);
  return value;
}

double ParseDouble(std::string_view text) {
  text = Collapse(text);
  // The special values are matched here, in their exact XML Schema spelling, because the character
  // test below refuses letters other than e and E.
  if (text == "INF" || text == "+INF") return HUGE_VAL;
  if (text == "-INF") return -HUGE_VAL;
  if (text == "NaN") return std::nan("");
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars would also take spellings such as "inf" and "nan", which XML Schema does not have;
  // the character set shuts them out.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
    throw SoapError("not an XML Schema double");
  return value;
}

std::string FormatDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // 0.1 gives "0.1"; that takes at most 24 characters, within the buffer.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

bool ParseBoolean(std::string_view text) {
  text = Collapse(text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw SoapError("not an XML Schema boolean");
}

}  // namespace

std::string FormatScalar(const ValueType& type, const void* slot) {
  switch (type.kind) {
    case ValueKind::String: return *static_cast<const std::string*>(slot);
    case ValueKind::Short: return std::to_string(*static_cast<const std::int16_t*>(slot));
    case ValueKind::Byte: return std::to_string(*static_cast<const std::uint8_t*>(slot));
    case ValueKind::Int: return std::to_string(*static_cast<const std::int32_t*>(slot));
    case ValueKind::Long: return std::to_string(*static_cast<const std::int64_t*>(slot));
    case ValueKind::Double: return FormatDouble(*static_cast<const double*>(slot));
    case ValueKind::Boolean: return *static_cast<const bool*>(slot) ? "true" : "false";
    case ValueKind::Decimal: return (*static_cast<TXSDecimal* const*>(slot))->NativeToXS();
    case ValueKind::DateTime: return (*static_cast<TXSDateTime* const*>(slot))->NativeToXS();
    case ValueKind::Enum: {
      const EnumInfo& info = type.enumInfo();
      const int ordinal = info.load(slot);
      // The ordinal comes from raw storage and may name no value, so it is checked before it
      // indexes the names; the negative test must precede the unsigned cast.
      if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= info.names.size())
        throw SoapError("value out of the range of enumeration " + std::string(info.name));
      return std::string(info.names[ordinal]);
    }
    default: throw SoapError("not a scalar value");
  }
}

void ParseScalar(const ValueType& type, void* slot, std::string_view text) {
  switch (type.kind) {
    // A string keeps its white space, while the other kinds have it trimmed before parsing.
    case ValueKind::String: *static_cast<std::string*>(slot) = std::string(text); return;
    case ValueKind::Short: *static_cast<std::int16_t*>(slot) = ParseInteger<std::int16_t>(text, "short"); return;
    case ValueKind::Byte:
      *static_cast<std::uint8_t*>(slot) = ParseInteger<std::uint8_t>(text, "unsignedByte");
      return;
    case ValueKind::Int: *static_cast<std::int32_t*>(slot) = ParseInteger<std::int32_t>(text, "int"); return;
    case ValueKind::Long: *static_cast<std::int64_t*>(slot) = ParseInteger<std::int64_t>(text, "long"); return;
    case ValueKind::Double: *static_cast<double*>(slot) = ParseDouble(text); return;
    case ValueKind::Boolean: *static_cast<bool*>(slot) = ParseBoolean(text); return;
    case ValueKind::Decimal:
      // The new object is built before ReplaceOwned is entered, so if its constructor throws on
      // bad text the slot still holds the old one.
      ReplaceOwned(*static_cast<TXSDecimal**>(slot), new TXSDecimal(Collapse(text)));
      return;
    case ValueKind::DateTime:
      ReplaceOwned(*static_cast<TXSDateTime**>(slot), new TXSDateTime(Collapse(text)));
      return;
    case ValueKind::Enum: {
      const EnumInfo& info = type.enumInfo();
      // Names are compared exactly, including case, and the position of the first match is the
      // ordinal stored, the inverse of FormatScalar's lookup.
      const std::string_view name = Collapse(text);
      for (std::size_t ordinal = 0; ordinal < info.names.size(); ++ordinal)
        if (info.names[ordinal] == name) return info.store(slot, static_cast<int>(ordinal));
      throw SoapError("not a value of enumeration " + std::string(info.name));
    }
    default: throw SoapError("not a scalar value");
  }
}

// Kinds without an empty state, strings included, report false; an empty string is thus a value
// here, and the writer decides separately whether to write it as nil.
bool IsNilSlot(const ValueType& type, const void* slot) {
  switch (type.kind) {
    case ValueKind::Decimal: return *static_cast<TXSDecimal* const*>(slot) == nullptr;
    case ValueKind::DateTime: return *static_cast<TXSDateTime* const*>(slot) == nullptr;
    case ValueKind::Object: return type.classInfo().load(slot) == nullptr;
    case ValueKind::AnyType: return static_cast<const Variant*>(slot)->index() == 0;
    case ValueKind::XmlDocument: return *static_cast<const XMLDocumentRef*>(slot) == nullptr;
    default: return false;
  }
}

}  // namespace duvka::soap
