/*
 * Asks dlsym for the symbol first and, when that finds nothing, searches the full symbol table in
 * the library's file on disk. The table holds addresses relative to where the library was loaded,
 * so the loader's link map supplies both the file's path and the base to add.
 */
#include "support/LibrarySymbol.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace duvka::test {

void* LibrarySymbol(void* library, const std::string& name) {
  if (void* exported = dlsym(library, name.c_str())) return exported;
  link_map* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return nullptr;
  // The file is mapped, not read: only its section table and symbol table are touched.
  const int fd = open(map->l_name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  void* mapped = fstat(fd, &info) == 0 && static_cast<std::size_t>(info.st_size) >= sizeof(Elf64_Ehdr)
                     ? mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                     : MAP_FAILED;
  // The mapping outlives the descriptor, so closing here covers both outcomes.
  close(fd);
  if (mapped == MAP_FAILED) return nullptr;
  const char* image = static_cast<const char*>(mapped);
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image);
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image + header->e_shoff);
  void* found = nullptr;
  for (int i = 0; i < header->e_shnum && !found; ++i) {
    if (sections[i].sh_type != SHT_SYMTAB) continue;
    // A symbol table's sh_link is the index of its string table, into which st_name is an offset.
    const char* names = image + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image + sections[i].sh_offset);
    // Value 0 marks undefined symbols, which are skipped. Base 0x7f0000000000 with value 0x1234
    // gives 0x7f0000001234.
    for (std::size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym) && !found; ++s)
      if (symbols[s].st_value != 0 && std::strcmp(names + symbols[s].st_name, name.c_str()) == 0)
        found = reinterpret_cast<void*>(map->l_addr + symbols[s].st_value);
  }
  munmap(mapped, static_cast<std::size_t>(info.st_size));
  return found;
}

}  // namespace duvka::test
