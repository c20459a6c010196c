// duvka-host: the demo host. It loads the plug-in library the way the plant's
// host application does and tells what it did.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string LibraryPath() {
  if (const char* path = std::getenv("DUVKA_LIBRARY"); path && *path) return path;
  return DUVKA_LIBRARY_PATH;
}

}  // namespace

int main() {
  const std::string path = LibraryPath();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "duvka-host: cannot load %s: %s\n", path.c_str(), dlerror());
    return 1;
  }
  std::printf("duvka-host: loaded %s; its modules initialized.\n", path.c_str());
  if (dlclose(library) != 0) {
    std::fprintf(stderr, "duvka-host: cannot unload %s: %s\n", path.c_str(), dlerror());
    return 1;
  }
  std::printf("duvka-host: unloaded the library.\n");
  return 0;
}
