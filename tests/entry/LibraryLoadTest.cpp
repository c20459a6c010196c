#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(LibraryLoad, TheHostCanLoadAndUnloadThePlugIn) {
  void* library = dlopen(DUVKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_EQ(dlclose(library), 0) << dlerror();
}

}  // namespace
