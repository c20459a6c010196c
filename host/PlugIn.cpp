/*
 * Holds one dlopen handle for its lifetime; pointers obtained from Export must not be used after
 * it is destroyed.
 */
#include "PlugIn.h"

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

namespace duvka::host {

PlugIn::PlugIn(const std::filesystem::path& library) : handle_(dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  // Throwing here skips the destructor, so dlclose never gets a null handle.
  if (!handle_) throw std::runtime_error("cannot load " + library.string() + ": " + dlerror());
}

PlugIn::~PlugIn() {
  if (dlclose(handle_) != 0) std::fprintf(stderr, "duvka-host: cannot unload the library: %s\n", dlerror());
}

bool PlugIn::Has(const std::string& name) const { return dlsym(handle_, name.c_str()) != nullptr; }

void* PlugIn::Symbol(const std::string& name) const {
  void* symbol = dlsym(handle_, name.c_str());
  if (!symbol) throw std::runtime_error("the library exports no " + name);
  return symbol;
}

}  // namespace duvka::host
