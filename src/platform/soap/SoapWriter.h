#pragma once
// Writes messages as document/literal XML (UTF-8), driven by the remotable
// type registry and the classes' member descriptions: members in declaration
// order, each qualified by its class's namespace unless unqualified; optional
// members only when specified; nil for nillable members without value; arrays
// as a wrapper holding item elements (or, unbounded, as a run of elements);
// enumerations by the names of their values; XML documents as their root
// element.
#include <string>
#include <string_view>

#include "platform/soap/TRemotable.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace duvka::soap {

// A document whose root element is the message, named and qualified as its
// class is registered.
std::string WriteMessage(const TRemotable& message, const TRemotableTypeRegistry& registry = RemClassRegistry());

// A document whose root element `elementName` in `elementNs` holds `message`,
// or is nil when `message` is null.
std::string WriteMessage(const TRemotable* message, std::string_view elementName, std::string_view elementNs,
                         const TRemotableTypeRegistry& registry = RemClassRegistry());

}  // namespace duvka::soap
