// A load step that fails: a malformed component-suite texts file beside the
// host's executable. The load leaves nothing allocated, and DBSync raises the
// error to the host; once the file is mended, DBSync starts the library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../data/InstallationServer.h"
#include "entry/HostExports.h"
#include "platform/ui/application/SuiteTexts.h"
#include "support/LibrarySymbol.h"

namespace duvka::entry {
namespace {

// The file beside the executable, gone when the test ends however it ends.
struct FileBesideExecutable {
  std::filesystem::path path = ui::ExecutableFolder() / ui::kSuiteTextsFile;
  ~FileBesideExecutable() { std::filesystem::remove(path); }
};

TEST(LoadFailure, AMalformedLocalizerFileIsRaisedByDBSyncAndLeavesNothingAllocated) {
  test::InstallationServer server;
  const auto host = server.HostSession(1);
  const FileBesideExecutable file;
  const std::filesystem::path& localizer = file.path;
  std::ofstream(localizer) << "[Portugues\ncxSFilterBoxCaption=Filtro\n";

  void* library = dlopen(DUVKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* global : {"_ZN5duvka5entry16F_PesquisaGlobalE", "_ZN5duvka5entry17F_PesquisaGlobal2E",
                             "_ZN5duvka5forms17F_PesquisaGlobal5E", "_ZN5duvka5forms18F_PesquisaGlobalXEE",
                             "_ZN5duvka5entry6F_ErroE", "_ZN5duvka4data18DataModule_LibraryE"}) {
    void** variable = static_cast<void**>(test::LibrarySymbol(library, global));
    ASSERT_NE(variable, nullptr) << global;
    EXPECT_EQ(*variable, nullptr) << global;
  }
  const auto dbSync = reinterpret_cast<TDBSync>(dlsym(library, "DBSync"));
  try {
    dbSync(host.get());
    ADD_FAILURE() << "DBSync bound a library that could not start";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find(localizer.string()), std::string::npos) << error.what();
  }

  std::filesystem::remove(localizer);
  dbSync(host.get());
  EXPECT_NE(*static_cast<void**>(test::LibrarySymbol(library, "_ZN5duvka4data18DataModule_LibraryE")), nullptr);
  reinterpret_cast<TLibExit>(dlsym(library, "LibExit"))();
  dlclose(library);
}

}  // namespace
}  // namespace duvka::entry
