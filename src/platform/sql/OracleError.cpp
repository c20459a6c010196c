/*
 * Builds errors whose what() is the code padded to five digits and then the message, as code 942
 * gives "ORA-00942: ", while message_ keeps the text without that prefix.
 */
#include "platform/sql/OracleError.h"

#include <cstdio>

namespace duvka::sql {
namespace {

std::string Format(int code, const std::string& message) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  return prefix + message;
}

}  // namespace

OracleError::OracleError(int code, const std::string& message)
    : std::runtime_error(Format(code, message)), code_(code), message_(message) {}

// Only this constructor sets position_; errors built without a position leave it empty.
OracleError::OracleError(int code, const std::string& message, std::size_t position) : OracleError(code, message) {
  position_ = position;
}

OracleError Unsupported(const std::string& construct) {
  return OracleError(3001, "unimplemented feature: " + construct);
}

}  // namespace duvka::sql
