// duvka-test-demo-folder FOLDER: makes the demo folder that tests copy (see
// DemoDatabase.h): the settings a demo host writes, with the tests' fixed
// credentials in place of random ones, and the database built with them.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/server/DemoDatabase.h"
#include "platform/server/ServerInstall.h"
#include "platform/settings/Settings.h"
#include "support/DemoDatabase.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace duvka;
  if (argc != 2) {
    std::fprintf(stderr, "usage: duvka-test-demo-folder FOLDER\n");
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    const fs::path settingsFile = folder / "duvka.conf";
    fs::create_directories(folder);
    fs::remove(settingsFile);
    auto values = server::EnsureDemoSettings(settingsFile).Values();
    values[std::string(server::kRoleCredentialSetting)] = test::kDemoRoleCredential;
    values[std::string(server::kAdminPasswordSetting)] = test::kDemoAdminPassword;
    values[std::string(server::kDemoUsersPasswordSetting)] = test::kDemoUsersPassword;
    settings::Settings::Save(settingsFile, values);
    server::BuildDemoDatabase(folder / "demo.db", settings::Settings(values));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "duvka-test-demo-folder: %s\n", e.what());
    return 1;
  }
}
