#pragma once
// The value of an anyType member: nothing, or one XML Schema scalar that goes
// on the wire with its xsi:type.
#include <cstdint>
#include <string>
#include <variant>

namespace duvka::soap {

using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string>;

}  // namespace duvka::soap
