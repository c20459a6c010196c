/*
 * Parses XML text with libxml2 and answers XPath questions about it, so tests can check output
 * without comparing strings. The constructor builds the tree and a context over it; expressions
 * see only prefixes bound beforehand, with xsi bound from the start.
 */
#include "XPathDocument.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace duvka::soap::test {
namespace {

const xmlChar* X(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

}  // namespace

XPathDocument::XPathDocument(const std::string& xml) {
  doc_ = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (doc_) {
    context_ = xmlXPathNewContext(doc_);
    Prefix("xsi", "http://www.w3.org/2001/XMLSchema-instance");
  }
}

XPathDocument::~XPathDocument() {
  // The context refers to the document, so it is freed first.
  xmlXPathFreeContext(context_);
  xmlFreeDoc(doc_);
}

void XPathDocument::Prefix(const std::string& prefix, const std::string& ns) {
  xmlXPathRegisterNs(context_, X(prefix), X(ns));
}

int XPathDocument::Count(const std::string& expression) const {
  xmlXPathObject* result = xmlXPathEvalExpression(X(expression), context_);
  // An invalid expression gives -1, which no node count can equal; a result that is not a node set
  // counts as 0.
  if (!result) return -1;
  const int count = result->nodesetval ? result->nodesetval->nodeNr : 0;
  xmlXPathFreeObject(result);
  return count;
}

std::string XPathDocument::Text(const std::string& expression) const {
  // The string() of a node set is the text of its first node, or empty when nothing matches.
  xmlXPathObject* result = xmlXPathEvalExpression(X("string(" + expression + ")"), context_);
  if (!result) return "<invalid expression>";
  std::string text = result->stringval ? reinterpret_cast<const char*>(result->stringval) : "";
  xmlXPathFreeObject(result);
  return text;
}

}  // namespace duvka::soap::test
