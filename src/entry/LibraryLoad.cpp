// What runs when the host loads and unloads libduvka.so.
#include <cstdio>
#include <exception>

#include "entry/LifeCycle.h"
#include "entry/ModuleList.h"

namespace {

// A failing step of the main block leaves nothing allocated; dlopen cannot
// fail from here, so the failure is told on standard error and raised again
// by DBSync, the host's first call.
__attribute__((constructor)) void OnLibraryLoad() {
  duvka::entry::InitializeModules();
  try {
    duvka::entry::RunMainBlock();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "duvka: the library could not start: %s\n", error.what());
  }
}

__attribute__((destructor)) void OnLibraryUnload() { duvka::entry::FinalizeModules(); }

}  // namespace
