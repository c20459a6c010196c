#pragma once
// libduvka.so as the demo host sees it: loaded with dlopen, its exports
// found by name, unloaded when this object goes.
#include <filesystem>
#include <string>

#include "entry/HostExports.h"

namespace duvka::host {

class PlugIn {
 public:
  explicit PlugIn(const std::filesystem::path& library);
  ~PlugIn();
  PlugIn(const PlugIn&) = delete;
  PlugIn& operator=(const PlugIn&) = delete;

  bool Has(const std::string& name) const;
  // The export `name`; an error naming it when the library lacks it.
  template <typename Signature>
  Signature Export(const std::string& name) const {
    return reinterpret_cast<Signature>(Symbol(name));
  }

 private:
  void* Symbol(const std::string& name) const;

  void* handle_ = nullptr;
};

}  // namespace duvka::host
