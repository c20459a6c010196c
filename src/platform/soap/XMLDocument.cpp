/*
 * Parses the text once to refuse what is malformed, then keeps only the root element as text, so
 * comments or processing instructions outside the root are dropped.
 */
#include "platform/soap/XMLDocument.h"

#include "platform/soap/XmlParse.h"

namespace duvka::soap {
namespace {

class TXMLDocument final : public IXMLDocument {
 public:
  explicit TXMLDocument(std::string xml) : xml_(std::move(xml)) {}
  std::string XML() const override { return xml_; }

 private:
  std::string xml_;
};

}  // namespace

XMLDocumentRef LoadXMLData(std::string_view xml) {
  const XmlDocPtr doc = ParseXml(xml);
  return std::make_shared<TXMLDocument>(ElementText(xmlDocGetRootElement(doc.get())));
}

}  // namespace duvka::soap
