// Arbitrary text through the statement translator (prepare only): every
// input ends in a translation or an OracleError, never a crash or a hang.
// Nothing is run, so the schema stays as built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzServer.h"
#include "platform/sql/OracleError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    duvka::sql::fuzz::FuzzConnection().Prepare(text);
  } catch (const duvka::sql::OracleError&) {
  }
  return 0;
}
