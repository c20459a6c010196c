#pragma once
// Strings as code points, so SUBSTR, INSTR, LPAD and friends count
// characters as Oracle does, not bytes.
#include <string>

namespace duvka::sql {

std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);
// Upper and lower case of ASCII and Latin-1 letters (ç, ã, é...).
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);

}  // namespace duvka::sql
