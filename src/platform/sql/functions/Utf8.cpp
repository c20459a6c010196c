/*
 * Converts between UTF-8 bytes and code points, and maps the case of ASCII and Latin-1 letters. A
 * multi-byte sequence that breaks off is kept as marked raw bytes, which the encoder turns back
 * into the same bytes.
 */
#include "platform/sql/functions/Utf8.h"

namespace duvka::sql {

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // The mask keeps the payload bits of the lead byte. For C3 A9, C3 & 1F = 3, and the next byte
    // makes it 3 * 64 + 0x29 = 0xE9, 'é'.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    std::size_t j = 1;
    for (; j <= static_cast<std::size_t>(extra) && i + j < text.size() && (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80; ++j)
      c = (c << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
    // Resetting j consumes the lead byte alone, so what follows is decoded afresh: C3 before 'A'
    // gives 0xDCC3, then 'A'.
    if (j != static_cast<std::size_t>(extra) + 1) c = kRawByte + b, j = 1;  // not UTF-8: the byte as it is
    out += c;
    i += j;
  }
  return out;
}

std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    // Must precede the three-byte case, whose range includes these marks.
    if (c >= kRawByte + 0x80 && c <= kRawByte + 0xFF) {
      out += static_cast<char>(c - kRawByte);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

char32_t UpperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xF7 is the division sign, not a letter.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

char32_t LowerChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

}  // namespace duvka::sql
