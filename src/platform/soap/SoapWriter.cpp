/*
 * Builds an XML tree from a message's member descriptions and dumps it as UTF-8 text. WriteMessage
 * settles the root's name and runs a Writer, whose Write creates the root and lets WriteContent
 * add members, going through WriteValue back to WriteContent for nested messages. Namespaces are
 * declared on the root and shared by the elements below, so the root must exist before anything
 * asks for one.
 */
#include "platform/soap/SoapWriter.h"

#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <memory>

#include "platform/soap/Base64.h"
#include "platform/soap/ScalarText.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/Variant.h"
#include "platform/soap/XMLDocument.h"
#include "platform/soap/XmlNames.h"
#include "platform/soap/XmlParse.h"

namespace duvka::soap {
namespace {

// The pointer is valid as long as the string; a temporary passed here lasts until the end of the
// full call expression.
const xmlChar* X(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }
const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Refuses text that XML 1.0 cannot carry: invalid UTF-8 and control characters.
void CheckText(const std::string& text) {
  if (!xmlCheckUTF8(X(text))) throw SoapError("text that is not valid UTF-8 cannot be written to XML");
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
      throw SoapError("text with a control character cannot be written to XML");
}

class Writer {
 public:
  // A Writer serves one message, as the document, its root and the prefix counter belong to that
  // message.
  explicit Writer(const TRemotableTypeRegistry& registry) : registry_(registry), doc_(xmlNewDoc(X("1.0"))) {}

  std::string Write(const TRemotable* message, const std::string& name, const std::string& ns) {
    // root_ is set before the first call of Namespace, which searches and declares namespaces on
    // it.
    root_ = xmlNewDocNode(doc_.get(), nullptr, X(name), nullptr);
    xmlDocSetRootElement(doc_.get(), root_);
    xmlSetNs(root_, Namespace(ns));
    if (message)
      WriteContent(root_, *message);
    else
      SetNil(root_);
    xmlChar* buffer = nullptr;
    int size = 0;
    // The dump allocates the buffer, which is copied into the result and then released with
    // xmlFree.
    xmlDocDumpMemoryEnc(doc_.get(), &buffer, &size, "UTF-8");
    std::string text(reinterpret_cast<const char*>(buffer), size);
    xmlFree(buffer);
    return text;
  }

 private:
  xmlNs* Namespace(const std::string& href) {
    if (href.empty()) return nullptr;
    // A namespace already declared is reused. The first new one gets the prefix ns1 and the next
    // ns2, apart from the two XML Schema namespaces with fixed prefixes.
    if (xmlNs* known = xmlSearchNsByHref(doc_.get(), root_, X(href))) return known;
    CheckText(href);
    std::string prefix = href == kXsiNamespace ? "xsi" : href == kXsdNamespace ? "xsd" : "ns" + std::to_string(++prefixes_);
    return xmlNewNs(root_, X(href), X(prefix));
  }

  xmlNode* Element(xmlNode* parent, const std::string& name, const std::string& ns) {
    xmlNode* element = xmlNewChild(parent, nullptr, X(name), nullptr);
    // xmlNewChild lets a child without a namespace inherit its parent's, so it is set explicitly;
    // a null one clears it, as unqualified members need.
    xmlSetNs(element, Namespace(ns));
    return element;
  }

  void SetText(xmlNode* element, const std::string& text) {
    CheckText(text);
    // The content is added as raw text, and characters such as & and < are escaped when the
    // document is dumped.
    xmlNodeAddContentLen(element, X(text), static_cast<int>(text.size()));
  }

  void SetNil(xmlNode* element) { xmlSetNsProp(element, Namespace(kXsiNamespace), X("nil"), X("true")); }

  // The members of `object` as children (or attributes) of `element`.
  void WriteContent(xmlNode* element, const TRemotable& object) {
    const ClassInfo& cls = object.GetClassInfo();
    const std::string ns = RequireXmlName(registry_, cls).ns;
    for (const DeclaredMember& declared : MembersOf(cls)) {
      const MemberInfo& member = *declared.member;
      // Only optional members can be left out as unspecified; the others go on to the rules for
      // nil and empty values.
      if (member.Has(kOptional) && !member.Specified(object)) continue;
      const void* slot = member.Field(object);
      const std::string memberNs = member.Has(kUnqualified) ? std::string() : ns;
      if (member.Has(kAttribute)) {
        // An attribute cannot be marked nil, so one without an object is left out.
        if (!IsNilSlot(member.type, slot))
          xmlSetProp(element, X(std::string(member.name)), X(CheckedScalar(member.type, slot)));
        continue;
      }
      if (member.type.kind == ValueKind::XmlDocument)
        WriteDocument(element, member, slot, memberNs);
      else if (member.type.kind == ValueKind::Array)
        WriteArray(element, declared, slot, memberNs);
      else
        WriteValue(element, std::string(member.name), memberNs, member.type, slot, member.marks);
    }
  }

  // Attribute values do not pass through SetText, so their text is checked here.
  std::string CheckedScalar(const ValueType& type, const void* slot) {
    std::string text = FormatScalar(type, slot);
    CheckText(text);
    return text;
  }

  void WriteValue(xmlNode* parent, const std::string& name, const std::string& ns, const ValueType& type,
                  const void* slot, std::uint8_t marks) {
    const bool nillable = (marks & kNillable) != 0;
    // An empty string is written as nil only when the member is nillable and not optional. With
    // both marks, a specified "" gives an empty element, since absence already has its own form.
    const bool empty = IsNilSlot(type, slot) ||
                       (type.kind == ValueKind::String && static_cast<const std::string*>(slot)->empty() &&
                        nillable && (marks & kOptional) == 0);
    if (empty) {
      // Without the nillable mark an empty slot writes nothing at all, which also keeps null
      // pointers from the formatting below.
      if (nillable) SetNil(Element(parent, name, ns));
      return;
    }
    xmlNode* element = Element(parent, name, ns);
    switch (type.kind) {
      case ValueKind::Object: WriteContent(element, *type.classInfo().load(slot)); return;
      case ValueKind::AnyType: WriteVariant(element, *static_cast<const Variant*>(slot)); return;
      default: SetText(element, FormatScalar(type, slot));
    }
  }

  // A reference member is written as the document's root element itself (the
  // global element it stands for); any other member as an element holding it.
  void WriteDocument(xmlNode* parent, const MemberInfo& member, const void* slot, const std::string& ns) {
    const XMLDocumentRef& document = *static_cast<const XMLDocumentRef*>(slot);
    const std::string name(member.name);
    if (!document) {
      if (member.Has(kNillable)) SetNil(Element(parent, name, ns));
      return;
    }
    const XmlDocPtr source = ParseXml(document->XML());
    // The root is copied deeply into this document because its source is freed when the function
    // returns; once added, the copy belongs to the tree.
    xmlNode* copy = xmlDocCopyNode(xmlDocGetRootElement(source.get()), doc_.get(), 1);
    if (!copy) throw SoapError("out of memory writing XML");
    xmlAddChild(member.Has(kReference) ? parent : Element(parent, name, ns), copy);
  }

  void WriteVariant(xmlNode* element, const Variant& value) {
    // The names follow the order of the variant's alternatives. Index 0 is the empty value, which
    // WriteValue has already handled.
    static constexpr const char* kTypes[] = {"", "boolean", "int", "long", "double", "string"};
    const std::string type =
        reinterpret_cast<const char*>(Namespace(kXsdNamespace)->prefix) + std::string(":") + kTypes[value.index()];
    xmlSetNsProp(element, Namespace(kXsiNamespace), X("type"), X(type));
    std::string text;
    switch (value.index()) {
      case 1: text = std::get<bool>(value) ? "true" : "false"; break;
      case 2: text = FormatScalar({ValueKind::Int}, &std::get<std::int32_t>(value)); break;
      case 3: text = FormatScalar({ValueKind::Long}, &std::get<std::int64_t>(value)); break;
      case 4: text = FormatScalar({ValueKind::Double}, &std::get<double>(value)); break;
      default: text = std::get<std::string>(value);
    }
    SetText(element, text);
  }

  void WriteArray(xmlNode* parent, const DeclaredMember& declared, const void* slot, const std::string& ns) {
    const MemberInfo& member = *declared.member;
    const ArrayInfo& array = member.type.arrayInfo();
    const std::size_t count = array.count(slot);
    const std::string name(member.name);
    if (array.item.kind == ValueKind::Byte) {
      // An empty nillable byte array becomes nil; one without the mark still gets its element,
      // with the base64 text of no bytes.
      if (count == 0 && member.Has(kNillable)) return SetNil(Element(parent, name, ns));
      const auto* bytes = static_cast<const TByteDynArray*>(slot);
      return SetText(Element(parent, name, ns), EncodeBase64(*bytes));
    }
    const std::string itemNs = RequireXmlName(registry_, array).ns;
    if (member.Has(kUnbounded)) {
      // Items repeat the member's own element directly under the parent, and an empty array writes
      // nothing. The nillable mark gives a null item a nil element, so the items after it keep
      // their positions.
      for (std::size_t i = 0; i < count; ++i) WriteValue(parent, name, ns, array.item, array.at(slot, i), kNillable);
      return;
    }
    // A wrapped array that is empty becomes nil if the member allows it, otherwise an empty
    // wrapper.
    if (count == 0 && member.Has(kNillable)) return SetNil(Element(parent, name, ns));
    xmlNode* wrapper = Element(parent, name, ns);
    const std::string itemName = ItemElementName(registry_, declared);
    for (std::size_t i = 0; i < count; ++i) WriteValue(wrapper, itemName, itemNs, array.item, array.at(slot, i), kNillable);
  }

  const TRemotableTypeRegistry& registry_;
  XmlDocPtr doc_;
  // Points into the tree that doc_ owns and is not freed separately.
  xmlNode* root_ = nullptr;
  int prefixes_ = 0;
};

}  // namespace

std::string WriteMessage(const TRemotable& message, const TRemotableTypeRegistry& registry) {
  const XmlName name = RequireXmlName(registry, message.GetClassInfo());
  return Writer(registry).Write(&message, name.name, name.ns);
}

std::string WriteMessage(const TRemotable* message, std::string_view elementName, std::string_view elementNs,
                         const TRemotableTypeRegistry& registry) {
  // A null message gives a root element marked nil, which the reader returns as null.
  return Writer(registry).Write(message, std::string(elementName), std::string(elementNs));
}

}  // namespace duvka::soap
