/*
 * Builds message objects from a parsed XML tree by matching elements and attributes against member
 * descriptions. ReadMessage parses the text, settles the class and hands the root to Reader;
 * ReadObject then goes through ReadMember and ReadValue, which comes back to ReadObject for nested
 * messages. Assign wraps each store, marking the member specified and adding its name to errors.
 * Strings are mostly views into the tree, so the parsed document must outlive the reading.
 */
#include "platform/soap/SoapReader.h"

#include <libxml/tree.h>

#include "platform/soap/Base64.h"
#include "platform/soap/ScalarText.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/TXSDateTime.h"
#include "platform/soap/TXSDecimal.h"
#include "platform/soap/Variant.h"
#include "platform/soap/XMLDocument.h"
#include "platform/soap/XmlNames.h"
#include "platform/soap/XmlParse.h"

namespace duvka::soap {
namespace {

// The view points into memory that libxml owns and must not outlive it; null becomes an empty
// view.
std::string_view S(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string_view(); }

std::string_view NamespaceOf(const xmlNode* node) { return node->ns ? S(node->ns->href) : std::string_view(); }

// The attribute is recognized by its namespace, not its prefix, and both XML Schema spellings of
// true count.
bool IsNil(const xmlNode* element) {
  for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
    if (S(attribute->name) != "nil" || !attribute->ns || S(attribute->ns->href) != kXsiNamespace) continue;
    // xmlNodeGetContent returns an allocated copy, so the comparison has to be finished before
    // xmlFree.
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
    const bool nil = S(value) == "true" || S(value) == "1";
    xmlFree(value);
    return nil;
  }
  return false;
}

// The text of a value element; refuses element children.
std::string TextOf(const xmlNode* element) {
  // Text and CDATA pieces are joined and comments skipped, so "12", a comment and "3" read as
  // "123".
  std::string text;
  for (const xmlNode* child = element->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) throw SoapError("elements found where a value was expected");
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) text += S(child->content);
  }
  return text;
}

std::string AttributeText(const xmlNode* element, std::string_view name) {
  xmlChar* value = xmlGetNoNsProp(element, reinterpret_cast<const xmlChar*>(std::string(name).c_str()));
  if (!value) return {};
  std::string text(S(value));
  xmlFree(value);
  return text;
}

// Tells an absent attribute from an empty one; AttributeText returns an empty string for both.
bool HasAttribute(const xmlNode* element, std::string_view name) {
  return xmlHasNsProp(element, reinterpret_cast<const xmlChar*>(std::string(name).c_str()), nullptr) != nullptr;
}

class Reader {
 public:
  explicit Reader(const TRemotableTypeRegistry& registry) : registry_(registry) {}

  std::unique_ptr<TRemotable> ReadRoot(const xmlNode* root, const ClassInfo& type) {
    if (IsNil(root)) return nullptr;
    return ReadObject(root, type, 1);
  }

 private:
  std::unique_ptr<TRemotable> ReadObject(const xmlNode* element, const ClassInfo& cls, int depth) {
    // The root counts as 1 and its member elements as 2, so an object at level 64 is read and one
    // at 65 refused. This bounds the recursion as well as the document.
    if (depth > kMaxReadDepth) throw SoapError("XML document nested too deeply");
    // The pointer owns the object while its members are read, so an error further down frees what
    // was built so far.
    std::unique_ptr<TRemotable> object(cls.create());
    const std::string ns = RequireXmlName(registry_, cls).ns;
    const std::vector<DeclaredMember> members = MembersOf(cls);
    for (const DeclaredMember& declared : members) {
      const MemberInfo& member = *declared.member;
      if (!member.Has(kAttribute) || !HasAttribute(element, member.name)) continue;
      Assign(*object, member, [&](void* slot) { ParseScalar(member.type, slot, AttributeText(element, member.name)); });
    }
    // Children may come in any order, and those matching no member are skipped. A repeated element
    // is read again: a scalar keeps the last value, while an array other than of bytes gains
    // items.
    for (const xmlNode* child = element->children; child; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      for (const DeclaredMember& declared : members) {
        const MemberInfo& member = *declared.member;
        // Attribute members are passed over here, so an element of the same name cannot set one.
        if (member.Has(kAttribute) || S(child->name) != member.name) continue;
        // A reference stands for a global element, which keeps its own namespace.
        if (!member.Has(kReference) &&
            NamespaceOf(child) != (member.Has(kUnqualified) ? std::string_view() : std::string_view(ns)))
          continue;
        ReadMember(*object, declared, child, depth + 1);
        break;
      }
    }
    return object;
  }

  // Runs `store` on the member's storage and marks the member specified.
  template <typename Store>
  void Assign(TRemotable& object, const MemberInfo& member, Store store) {
    // Nested members add their names from the inside out, giving for example "member Order.Line:
    // member Line.Price: not an XML Schema double".
    try {
      store(member.Field(object));
    } catch (const SoapError& error) {
      throw SoapError("member " + std::string(object.GetClassInfo().name) + "." + std::string(member.name) + ": " +
                      error.what());
    }
    // Reached only when the store succeeded; a member without a flag yields null.
    if (bool* flag = member.Flag(object)) *flag = true;
  }

  void ReadMember(TRemotable& object, const DeclaredMember& declared, const xmlNode* element, int depth) {
    const MemberInfo& member = *declared.member;
    if (member.type.kind == ValueKind::XmlDocument)
      return Assign(object, member, [&](void* slot) { ReadDocument(member, slot, element); });
    if (member.type.kind != ValueKind::Array)
      return Assign(object, member, [&](void* slot) { ReadValue(member.type, slot, element, depth); });
    const ArrayInfo& array = member.type.arrayInfo();
    Assign(object, member, [&](void* slot) {
      // Byte arrays are one base64 text rather than a list of items, and each element read
      // replaces the whole array.
      if (array.item.kind == ValueKind::Byte) {
        *static_cast<TByteDynArray*>(slot) = IsNil(element) ? TByteDynArray() : DecodeBase64(TextOf(element));
      } else if (member.Has(kUnbounded)) {
        // An unbounded member has no wrapper: each occurrence of its element is one item, appended
        // on its own visit from ReadObject.
        ReadValue(array.item, array.append(slot), element, depth);
      } else if (!IsNil(element)) {
        // The wrapper takes a level of its own, so for a member of the root it is at 2 and its
        // items at 3. Items are matched by local name alone, and a nil item still gets its place
        // because append runs first.
        if (depth > kMaxReadDepth) throw SoapError("XML document nested too deeply");
        const std::string itemName = ItemElementName(registry_, declared);
        for (const xmlNode* item = element->children; item; item = item->next)
          if (item->type == XML_ELEMENT_NODE && S(item->name) == itemName)
            ReadValue(array.item, array.append(slot), item, depth + 1);
      }
    });
  }

  // A reference member's element is the document's root; any other member's
  // element holds it.
  static void ReadDocument(const MemberInfo& member, void* slot, const xmlNode* element) {
    XMLDocumentRef& document = *static_cast<XMLDocumentRef*>(slot);
    // A reference element is itself the content; otherwise the first element child is taken, and
    // with none, or with nil, the member becomes null.
    const xmlNode* root = member.Has(kReference) ? element : nullptr;
    if (!root && !IsNil(element))
      for (const xmlNode* child = element->children; child && !root; child = child->next)
        if (child->type == XML_ELEMENT_NODE) root = child;
    // The content passes through text, so the member gets a document loaded separately from the
    // tree being read.
    document = root ? LoadXMLData(ElementText(root)) : nullptr;
  }

  void ReadValue(const ValueType& type, void* slot, const xmlNode* element, int depth) {
    const bool nil = IsNil(element);
    switch (type.kind) {
      case ValueKind::Object:
        // release gives up ownership to the slot, but only after the whole nested object was read
        // without error.
        type.classInfo().store(slot, nil ? nullptr : ReadObject(element, type.classInfo(), depth).release());
        return;
      case ValueKind::Decimal:
        if (nil) return ReplaceOwned(*static_cast<TXSDecimal**>(slot), static_cast<TXSDecimal*>(nullptr));
        break;
      case ValueKind::DateTime:
        if (nil) return ReplaceOwned(*static_cast<TXSDateTime**>(slot), static_cast<TXSDateTime*>(nullptr));
        break;
      case ValueKind::AnyType:
        *static_cast<Variant*>(slot) = nil ? Variant() : ReadVariant(element);
        return;
      default:
        // The remaining kinds have no nil state, so the slot keeps what it held; Assign still
        // marks the member specified.
        if (nil) return;
    }
    ParseScalar(type, slot, TextOf(element));
  }

  Variant ReadVariant(const xmlNode* element) {
    const std::string text = TextOf(element);
    std::string_view type;
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next)
      if (S(attribute->name) == "type" && attribute->ns && S(attribute->ns->href) == kXsiNamespace)
        type = S(attribute->children ? attribute->children->content : nullptr);
    // The prefix is resolved in the element's scope, so "q:int" becomes "int" whatever prefix the
    // sender bound to XML Schema. A name without a prefix is used as it stands.
    const auto colon = type.find(':');
    if (colon != std::string_view::npos) {
      const std::string prefix(type.substr(0, colon));
      const xmlNs* ns = xmlSearchNs(element->doc, const_cast<xmlNode*>(element),
                                    reinterpret_cast<const xmlChar*>(prefix.c_str()));
      if (!ns || S(ns->href) != kXsdNamespace) throw SoapError("anyType value of a type outside XML Schema");
      type.remove_prefix(colon + 1);
    }
    Variant value;
    // Without a type attribute the value is kept as a string; in the typed branches emplace
    // creates the alternative that ParseScalar then fills in place.
    if (type.empty() || type == "string") value = text;
    else if (type == "boolean") ParseScalar({ValueKind::Boolean}, &value.emplace<bool>(), text);
    else if (type == "int") ParseScalar({ValueKind::Int}, &value.emplace<std::int32_t>(), text);
    else if (type == "long") ParseScalar({ValueKind::Long}, &value.emplace<std::int64_t>(), text);
    else if (type == "double") ParseScalar({ValueKind::Double}, &value.emplace<double>(), text);
    else throw SoapError("anyType value of an unsupported XML Schema type");
    return value;
  }

  const TRemotableTypeRegistry& registry_;
};

}  // namespace

std::unique_ptr<TRemotable> ReadMessage(std::string_view xml, const TRemotableTypeRegistry& registry) {
  const auto doc = ParseXml(xml);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  // The root's name and namespace choose the class, in contrast to the overload below, which takes
  // the class from its caller and does not compare the root's name with it.
  const ClassInfo* type = registry.FindClass(S(root->name), NamespaceOf(root));
  if (!type) throw SoapError("no message class is registered for the document's root element");
  return Reader(registry).ReadRoot(root, *type);
}

std::unique_ptr<TRemotable> ReadMessage(std::string_view xml, const ClassInfo& type,
                                        const TRemotableTypeRegistry& registry) {
  const auto doc = ParseXml(xml);
  return Reader(registry).ReadRoot(xmlDocGetRootElement(doc.get()), type);
}

}  // namespace duvka::soap
