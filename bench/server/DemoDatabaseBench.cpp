// Building the demo database from scratch (schema, role, data): target under 2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/server/DemoDatabase.h"
#include "platform/server/ServerInstall.h"

namespace {

void BM_BuildDemoDatabase(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "duvka-demo-bench";
  std::filesystem::create_directories(dir);
  const duvka::settings::Settings settings(
      {{std::string(duvka::server::kRoleCredentialSetting), "bench-role-credential"}});
  // Only the build is timed: the directory and settings are made before the loop, and every
  // iteration builds at the same path.
  for (auto _ : state) duvka::server::BuildDemoDatabase(dir / "demo.db", settings);
  // Removes the whole directory, so nothing worth keeping belongs in it.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildDemoDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
