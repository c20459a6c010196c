#pragma once
// Reads messages from document/literal XML, driven by the remotable type
// registry and the classes' member descriptions. Members are assigned as a
// setter would: each member present in the XML is marked specified. The
// reader refuses documents with a document type declaration (so no DTD and no
// external entity is ever loaded), never touches the network, and refuses
// documents nested deeper than kMaxReadDepth elements.
#include <memory>
#include <string_view>

#include "platform/soap/TRemotable.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace duvka::soap {

inline constexpr int kMaxReadDepth = 64;

// The message of the root element, of the class registered for the root's XML
// name and namespace; null when the root is nil. Throws SoapError.
std::unique_ptr<TRemotable> ReadMessage(std::string_view xml,
                                        const TRemotableTypeRegistry& registry = RemClassRegistry());

// The root element read as a message of class `type`; null when nil.
std::unique_ptr<TRemotable> ReadMessage(std::string_view xml, const ClassInfo& type,
                                        const TRemotableTypeRegistry& registry = RemClassRegistry());

}  // namespace duvka::soap
