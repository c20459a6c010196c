#pragma once
// The one error of the SOAP run time: an unregistered type, a malformed or
// refused document, a value that does not fit its XML Schema type.
#include <stdexcept>

namespace duvka::soap {

class SoapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace duvka::soap
