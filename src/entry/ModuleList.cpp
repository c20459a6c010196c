#include "entry/ModuleList.h"

#include <array>

namespace duvka::entry {
namespace {

struct Module {
  const char* name;
  void (*initialize)();
  void (*finalize)();
};

// Module-list order. A module whose initialization registers classes or types
// (service messages, bank classes, mapping lists) has its entry here.
constexpr std::array<Module, 0> kModules{};

}  // namespace

void InitializeModules() {
  for (const Module& module : kModules) module.initialize();
}

void FinalizeModules() {
  for (auto it = kModules.rbegin(); it != kModules.rend(); ++it) it->finalize();
}

}  // namespace duvka::entry
