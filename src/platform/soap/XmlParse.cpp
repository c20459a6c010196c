/*
 * Reads XML text into a libxml2 tree and writes one element of a tree back as text. Parsing
 * replaces two callbacks of the parser so that a document type declaration stops it, and a mark
 * left in the parser context tells that refusal from ordinary bad XML. Owning pointers free the
 * libxml2 objects on every path, including the throws.
 */
#include "platform/soap/XmlParse.h"

#include <libxml/parser.h>

#include <climits>

#include "platform/soap/SoapError.h"

namespace duvka::soap {
namespace {

struct ContextFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct BufferFree {
  void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// Marks the context in `_private` and stops at the first document type
// declaration.
char refusedMarker;
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  parser->_private = &refusedMarker;
  xmlStopParser(parser);
}

}  // namespace

XmlDocPtr ParseXml(std::string_view xml) {
  // libxml2 takes the length as an int, so a larger size would not survive the cast below.
  if (xml.size() > INT_MAX) throw SoapError("XML document too large");
  std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
  if (!context) throw SoapError("out of memory reading XML");
  context->sax->internalSubset = RefuseDocumentType;
  context->sax->externalSubset = RefuseDocumentType;
  XmlDocPtr doc(xmlCtxtReadMemory(context.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  // Tested before the document itself, so a stopped parse is reported as a refusal whatever state
  // its tree is in.
  if (context->_private == &refusedMarker) throw SoapError("XML documents with a document type declaration are refused");
  if (!doc || !context->wellFormed || !xmlDocGetRootElement(doc.get())) throw SoapError("malformed XML document");
  return doc;
}

std::string ElementText(const xmlNode* element) {
  // A copy in a document of its own declares the namespaces that the element
  // takes from its ancestors.
  XmlDocPtr doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
  xmlNode* copy = doc ? xmlDocCopyNode(const_cast<xmlNode*>(element), doc.get(), 1) : nullptr;
  if (!copy) throw SoapError("out of memory writing XML");
  // From here the copy belongs to doc and is freed with it.
  xmlDocSetRootElement(doc.get(), copy);
  std::unique_ptr<xmlBuffer, BufferFree> buffer(xmlBufferCreate());
  // Level 0 and format 0 add no indentation, so the content's white space stays as it was.
  if (!buffer || xmlNodeDump(buffer.get(), doc.get(), copy, 0, 0) < 0) throw SoapError("out of memory writing XML");
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

}  // namespace duvka::soap
