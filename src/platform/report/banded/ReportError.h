#pragma once
// The one error type of banded reports: a template that cannot be read, a
// pipeline or printable that is missing, an output file that cannot be written.
#include <stdexcept>

namespace duvka::report::banded {

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace duvka::report::banded
