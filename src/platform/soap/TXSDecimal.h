#pragma once
// An XML Schema decimal held as its exact digits, never as a binary floating
// point number.
#include <string>
#include <string_view>

namespace duvka::soap {

class TXSDecimal {
 public:
  TXSDecimal() = default;
  // Throws SoapError when `text` is not an XML Schema decimal.
  explicit TXSDecimal(std::string_view text);
  virtual ~TXSDecimal() = default;

  // Takes the value from its XML text; throws SoapError when malformed.
  void XSToNative(std::string_view text);
  // The XML text: optional minus sign, integer digits without leading zeros,
  // and the fraction digits as given.
  const std::string& NativeToXS() const { return text_; }
  const std::string& DecimalString() const { return text_; }

  friend bool operator==(const TXSDecimal& a, const TXSDecimal& b) { return a.text_ == b.text_; }

 private:
  std::string text_ = "0";
};

}  // namespace duvka::soap
