/*
 * Converts between UTF-8 bytes and code points. The decoder takes the length from the lead byte,
 * gathers the continuation bytes and then checks the value; malformed input becomes U+FFFD instead
 * of an error. PrimeirosCaracteres decodes to count characters and encodes again when it has to
 * cut.
 */
#include "bankslip/Utf8.h"

namespace duvka::bankslip {
namespace {

constexpr char32_t kSubstituto = U'\uFFFD';

// Length of the sequence a lead byte announces and the bits it carries; 0 when
// the byte cannot lead a sequence.
int ComprimentoSequencia(unsigned char b) {
  if (b < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could lead just overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// The smallest code point that needs each length, indexed by that length. A lower value is an
// overlong form: E0 80 AF decodes to 0x2F, below 0x800, and is rejected.
char32_t MinimoPara(int comprimento) {
  constexpr char32_t kMinimos[] = {0, 0, 0x80, 0x800, 0x10000};
  return kMinimos[comprimento];
}

}  // namespace

std::u32string DecodificarUtf8(std::string_view texto) {
  std::u32string resultado;
  resultado.reserve(texto.size());
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto lider = static_cast<unsigned char>(texto[i]);
    const int comprimento = ComprimentoSequencia(lider);
    // The length is checked before the continuation bytes are read, so a sequence cut off at the
    // end of the text does not read past it.
    if (comprimento == 0 || i + comprimento > texto.size()) {
      resultado += kSubstituto;
      ++i;
      continue;
    }
    // The shift leaves the lead byte's payload bits: for length 2 the mask is 0x1F, so C3 A9
    // starts at 3 and ends as 0xE9, "é".
    char32_t c = comprimento == 1 ? lider : lider & (0x7F >> comprimento);
    bool valido = true;
    for (int k = 1; k < comprimento && valido; ++k) {
      const auto b = static_cast<unsigned char>(texto[i + k]);
      valido = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    if (!valido || c < MinimoPara(comprimento) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      resultado += kSubstituto;
      // Steps over one byte, not the announced length, so a good character after a broken lead
      // survives: C3 41 gives U+FFFD and "A".
      ++i;
      continue;
    }
    resultado += c;
    i += comprimento;
  }
  return resultado;
}

std::string CodificarUtf8(std::u32string_view texto) {
  std::string resultado;
  resultado.reserve(texto.size());
  for (char32_t c : texto) {
    if (c < 0x80) {
      resultado += static_cast<char>(c);
    } else if (c < 0x800) {
      resultado += static_cast<char>(0xC0 | (c >> 6));
      resultado += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      resultado += static_cast<char>(0xE0 | (c >> 12));
      resultado += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      resultado += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      resultado += static_cast<char>(0xF0 | (c >> 18));
      resultado += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      resultado += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      resultado += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return resultado;
}

std::string PrimeirosCaracteres(std::string_view texto, std::size_t n) {
  const std::u32string caracteres = DecodificarUtf8(texto);
  // Text that fits comes back byte for byte, malformed bytes included; a cut text has them
  // replaced by U+FFFD.
  if (caracteres.size() <= n) return std::string(texto);
  return CodificarUtf8(std::u32string_view(caracteres).substr(0, n));
}

}  // namespace duvka::bankslip
