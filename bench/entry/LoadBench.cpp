// A host's start around the library as one whole process (dynamic loading,
// the load steps, DBSync, LibExit, unloading), and the library's start alone
// as that process times it. The demo folder is made before the timing starts.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

// Runs duvka-load-and-bind on `folder`; the microseconds of the library's
// start it reports, or -1 when it failed.
long long RunLoadAndBind(const std::string& folder) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(DUVKA_LOAD_AND_BIND), const_cast<char*>(folder.c_str()), nullptr};
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, DUVKA_LOAD_AND_BIND, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string written;
  char buffer[64];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  if (!spawned) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::atoll(written.c_str());
}

void BM_LoadAndBind(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "duvka-load-bench-XXXXXX").string();
  if (!mkdtemp(folder.data()) || RunLoadAndBind(folder) < 0) {
    state.SkipWithError("the demo folder could not be made");
    return;
  }
  for (auto _ : state)
    if (RunLoadAndBind(folder) < 0) state.SkipWithError("duvka-load-and-bind failed");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAndBind)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library's start alone (dlopen with the load steps, and DBSync), as the
// host process times it: target under 40 ms.
void BM_LoadAndDBSync(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "duvka-load-bench-XXXXXX").string();
  if (!mkdtemp(folder.data()) || RunLoadAndBind(folder) < 0) {
    state.SkipWithError("the demo folder could not be made");
    return;
  }
  for (auto _ : state) {
    const long long microseconds = RunLoadAndBind(folder);
    if (microseconds < 0) state.SkipWithError("duvka-load-and-bind failed");
    state.SetIterationTime(static_cast<double>(microseconds) / 1e6);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAndDBSync)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
