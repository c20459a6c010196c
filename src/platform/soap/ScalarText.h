#pragma once
// The XML text of scalar values: strings, numbers, truth values, decimals,
// dates and times, and enumerations by the names of their values.
#include <string>
#include <string_view>

#include "platform/soap/TypeInfo.h"

namespace duvka::soap {

// The text of the value in `slot`, whose C++ type follows `type.kind`
// (a decimal or date-time slot must hold an object).
std::string FormatScalar(const ValueType& type, const void* slot);
// Stores the value of `text` in `slot`; throws SoapError when the text is not
// a value of the type. A decimal or date-time slot receives a new object,
// freeing the one it held.
void ParseScalar(const ValueType& type, void* slot, std::string_view text);
// Whether an object slot (message, decimal, date-time, XML document) holds
// no object.
bool IsNilSlot(const ValueType& type, const void* slot);

}  // namespace duvka::soap
