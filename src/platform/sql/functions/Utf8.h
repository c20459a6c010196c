#pragma once
// Strings as code points, so SUBSTR, INSTR, LPAD and friends count
// characters as Oracle does, not bytes.
#include <string>

namespace duvka::sql {

// A byte that is not part of valid UTF-8 decodes to kRawByte + the byte (a
// code point no valid text has) and encodes back to the same byte, so SUBSTR,
// UPPER and the like never turn it into another character.
inline constexpr char32_t kRawByte = 0xDC00;
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);
// Upper and lower case of ASCII and Latin-1 letters (ç, ã, é...).
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);

}  // namespace duvka::sql
