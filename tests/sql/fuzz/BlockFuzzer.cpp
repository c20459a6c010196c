// Arbitrary text after "BEGIN" / "DECLARE" through the block parser and
// compiler (nothing runs): a compiled block or an OracleError, never a
// crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzServer.h"
#include "platform/sql/OracleError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text = (data[0] & 1 ? "DECLARE " : "BEGIN ") + body;
  try {
    duvka::sql::fuzz::FuzzConnection().Prepare(text);
  } catch (const duvka::sql::OracleError&) {
  }
  return 0;
}
