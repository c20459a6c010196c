#pragma once
// The address of any symbol of a library loaded with dlopen, the ones it does
// not export included: libduvka.so exports only the host's routines, and the
// tests that watch its inside find the rest in its ELF symbol table.
#include <string>

namespace duvka::test {

// Null when the library has no such symbol.
void* LibrarySymbol(void* library, const std::string& name);

}  // namespace duvka::test
