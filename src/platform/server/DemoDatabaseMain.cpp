// duvka-demo-db DATABASE [SETTINGS]: builds the demo plant's database from
// scratch. The role's credential comes from the settings file (default: the
// installation's), which is created with a fresh credential when missing.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/server/DemoDatabase.h"
#include "platform/settings/Settings.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: duvka-demo-db DATABASE [SETTINGS]\n");
    return 2;
  }
  try {
    const std::filesystem::path settingsFile =
        argc == 3 ? std::filesystem::path(argv[2]) : duvka::settings::Settings::DefaultPath();
    duvka::server::BuildDemoDatabase(argv[1], duvka::server::EnsureDemoSettings(settingsFile));
    std::printf("duvka-demo-db: built %s\n", argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "duvka-demo-db: %s\n", e.what());
    return 1;
  }
}
