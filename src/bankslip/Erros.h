#pragma once
// The general error of the bank-slip subsystem, carrying a Portuguese
// message. The check-digit routines raise the platform's conversion error
// (dataset::EConvertError).
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace duvka::bankslip {

class ErroBoleto : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `modelo` with each "%s", from the left, replaced by the next value.
std::string Formatar(std::string_view modelo, std::initializer_list<std::string_view> valores);

}  // namespace duvka::bankslip
