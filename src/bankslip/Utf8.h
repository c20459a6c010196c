#pragma once
// UTF-8 text as a sequence of characters (code points). A byte that does not
// start a valid sequence decodes as U+FFFD.
#include <string>
#include <string_view>

namespace duvka::bankslip {

std::u32string DecodificarUtf8(std::string_view texto);
std::string CodificarUtf8(std::u32string_view texto);

// The first `n` characters of `texto` (all of them when it has fewer).
std::string PrimeirosCaracteres(std::string_view texto, std::size_t n);

}  // namespace duvka::bankslip
