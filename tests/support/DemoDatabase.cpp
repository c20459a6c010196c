/*
 * Copies what the build made once to a path the test names, so that a test changes only its own
 * copy.
 */
#include "support/DemoDatabase.h"

namespace duvka::test {
namespace {

namespace fs = std::filesystem;

// Made by the build: see tests/CMakeLists.txt.
const fs::path kBuiltFolder = DUVKA_TEST_DEMO_FOLDER;

void CopyFile(const fs::path& from, const fs::path& to) {
  if (to.has_parent_path()) fs::create_directories(to.parent_path());
  // Without this option copy_file throws when the target exists, as on a second copy to one path.
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

fs::path CopyDemoDatabase(const fs::path& file) {
  CopyFile(kBuiltFolder / "demo.db", file);
  return file;
}

fs::path CopyDemoFolder(const fs::path& folder) {
  CopyFile(kBuiltFolder / "duvka.conf", folder / "duvka.conf");
  CopyFile(kBuiltFolder / "demo.db", folder / "demo.db");
  return folder;
}

}  // namespace duvka::test
