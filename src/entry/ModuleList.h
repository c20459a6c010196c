#pragma once
// The library's modules in the order of the module list. When the host loads
// the library each module's initialization runs in that order; when it unloads
// the library the finalizations run in reverse. Every step is idempotent, so a
// test may run them again. A module that fails to initialize is reported on
// standard error and skipped; the host's process goes on.
namespace duvka::entry {

void InitializeModules();
void FinalizeModules();

}  // namespace duvka::entry
