#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "entry/HostExports.h"

namespace {

TEST(LibraryLoad, TheHostCanLoadAndUnloadThePlugIn) {
  void* library = dlopen(DUVKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_EQ(dlclose(library), 0) << dlerror();
}

// The names the library's dynamic symbol table defines, as nm tells them.
std::set<std::string> ExportedNames(const std::string& library) {
  std::set<std::string> names;
  FILE* pipe = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
  if (!pipe) return names;
  std::string text;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), n);
  pclose(pipe);
  std::istringstream lines(text);
  for (std::string address, type, name; lines >> address >> type >> name;) names.insert(name);
  return names;
}

// The plug-in exports the host's 42 routines and nothing else (besides the
// linker's own markers), so none of its names interposes on another's.
TEST(LibraryLoad, ThePlugInExportsItsRoutinesAndNothingElse) {
  std::set<std::string> expected{"__bss_start", "_edata", "_end"};
  for (const std::string_view name : duvka::entry::kLifeCycleExports) expected.emplace(name);
  for (const duvka::entry::PrintExportName& print : duvka::entry::kPrintExports) expected.emplace(print.name);
  ASSERT_EQ(expected.size(), 42u + 3u);
  EXPECT_EQ(ExportedNames(DUVKA_LIBRARY_PATH), expected);
}

}  // namespace
