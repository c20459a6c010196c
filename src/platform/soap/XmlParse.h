#pragma once
// Parsing of XML text that comes from outside: documents with a document type
// declaration are refused (so no DTD and no external entity is ever loaded)
// and the network is never touched.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace duvka::soap {

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// The parsed document, which has a root element; throws SoapError.
XmlDocPtr ParseXml(std::string_view xml);

// The XML text of one element and its content, without declaration, with the
// namespaces it uses declared on it.
std::string ElementText(const xmlNode* element);

}  // namespace duvka::soap
