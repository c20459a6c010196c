/*
 * Creates the folder at construction or throws; a failed removal is ignored, so the destructor
 * lets no file error out.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace duvka::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "duvka-test-XXXXXX").string();
  // mkdtemp replaces the X's in this buffer with the name it chose.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace duvka::test
