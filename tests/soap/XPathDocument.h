#pragma once
// A parsed XML document queried with XPath, for checking what the SOAP writer
// produced without comparing strings.
#include <string>
#include <utility>

struct _xmlDoc;
struct _xmlXPathContext;

namespace duvka::soap::test {

class XPathDocument {
 public:
  explicit XPathDocument(const std::string& xml);
  ~XPathDocument();
  XPathDocument(XPathDocument&& other) noexcept
      : doc_(std::exchange(other.doc_, nullptr)), context_(std::exchange(other.context_, nullptr)) {}
  XPathDocument(const XPathDocument&) = delete;
  XPathDocument& operator=(const XPathDocument&) = delete;

  bool Parsed() const { return doc_ != nullptr; }
  void Prefix(const std::string& prefix, const std::string& ns);
  // The number of nodes `expression` selects.
  int Count(const std::string& expression) const;
  // The string value of `expression`, as XPath's string() gives it.
  std::string Text(const std::string& expression) const;

 private:
  _xmlDoc* doc_ = nullptr;
  _xmlXPathContext* context_ = nullptr;
};

}  // namespace duvka::soap::test
