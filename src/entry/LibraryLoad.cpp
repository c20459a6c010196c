// What runs when the host loads and unloads libduvka.so.
#include "entry/ModuleList.h"

namespace {

__attribute__((constructor)) void OnLibraryLoad() { duvka::entry::InitializeModules(); }

__attribute__((destructor)) void OnLibraryUnload() { duvka::entry::FinalizeModules(); }

}  // namespace
