#pragma once
// An XML document held by shared reference: every holder of an
// XMLDocumentRef shares the one document, which goes when the last holder
// lets it go.
#include <memory>
#include <string>
#include <string_view>

namespace duvka::soap {

class IXMLDocument {
 public:
  virtual ~IXMLDocument() = default;
  // The document's root element and its content as XML text, without
  // declaration.
  virtual std::string XML() const = 0;
};

using XMLDocumentRef = std::shared_ptr<IXMLDocument>;

// The document of `xml`, read with the run time's safe parsing (no document
// type declaration, no network); throws SoapError when it is not well formed.
XMLDocumentRef LoadXMLData(std::string_view xml);

}  // namespace duvka::soap
