// A host's start around the library as one whole process (dynamic loading,
// the load steps, DBSync, LibExit, unloading): target under 40 ms. The demo
// folder is made before the timing starts.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

int RunLoadAndBind(const std::string& folder) {
  char* argv[] = {const_cast<char*>(DUVKA_LOAD_AND_BIND), const_cast<char*>(folder.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, DUVKA_LOAD_AND_BIND, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_LoadAndBind(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "duvka-load-bench-XXXXXX").string();
  if (!mkdtemp(folder.data()) || RunLoadAndBind(folder) != 0) {
    state.SkipWithError("the demo folder could not be made");
    return;
  }
  for (auto _ : state)
    if (RunLoadAndBind(folder) != 0) state.SkipWithError("duvka-load-and-bind failed");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAndBind)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
