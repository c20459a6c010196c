/*
 * Brings free text into a restricted upper-case character set and fits it to a field width.
 * AjustarTexto decodes the UTF-8 to code points, upper-cases, trims, folds, then cuts or pads, and
 * encodes again at the end, so that one code point fills one position. Aparar uses the same
 * trimming without the rest. RemoverZerosEsquerda can search the bytes directly because the
 * characters it looks for are ASCII.
 */
#include "bankslip/Texto.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bankslip/Utf8.h"
#include "platform/dataset/MaskText.h"

namespace duvka::bankslip {
namespace {

constexpr std::u32string_view kSinaisMantidos = U"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";

// Accented capitals and the letter they fold to.
constexpr std::array<std::pair<std::u32string_view, char32_t>, 6> kDobras{{
    {U"ÀÁÂÃÄ", U'A'},
    {U"Ç", U'C'},
    {U"ÈÉÊË", U'E'},
    {U"ÌÍÎÏ", U'I'},
    {U"Ñ", U'N'},
    {U"ÒÓÔÕÖ", U'O'},
}};
constexpr std::u32string_view kDobraU = U"ÙÚÛÜ";

bool LetraOuDigitoAscii(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

char32_t Maiuscula(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // Latin-1 small letters lie 0x20 above their capitals: é (0xE9) gives É (0xC9). 0xF7 is the
  // division sign, which has no capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  return c;
}

// A no-break space (0xA0) is not trimmed.
bool Aparavel(char32_t c) { return c <= U' '; }

std::u32string_view AparadoDe(std::u32string_view texto) {
  while (!texto.empty() && Aparavel(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && Aparavel(texto.back())) texto.remove_suffix(1);
  return texto;
}

// Expects upper-cased input: the tables hold capitals, so a small "ã" would end as a blank. One
// character gives one character, which keeps the length.
char32_t Dobrado(char32_t c) {
  if (c == U' ' || LetraOuDigitoAscii(c) || kSinaisMantidos.find(c) != std::u32string_view::npos) return c;
  for (const auto& [acentuadas, letra] : kDobras) {
    if (acentuadas.find(c) != std::u32string_view::npos) return letra;
  }
  if (kDobraU.find(c) != std::u32string_view::npos) return U'U';
  return U' ';
}

}  // namespace

std::string AjustarTexto(std::string_view texto, int tamanho, bool completarADireita,
                         char caracterCompletar) {
  const char32_t preenchimento =
      LetraOuDigitoAscii(static_cast<unsigned char>(caracterCompletar)) ? Maiuscula(caracterCompletar) : U' ';
  std::u32string caracteres = DecodificarUtf8(texto);
  std::transform(caracteres.begin(), caracteres.end(), caracteres.begin(), Maiuscula);
  // Trimmed before folding, so a blank that Dobrado puts at an end still takes a position: "ºA"
  // becomes " A".
  std::u32string normal(AparadoDe(caracteres));
  std::transform(normal.begin(), normal.end(), normal.begin(), Dobrado);

  // A zero or negative width gives an empty result.
  const std::size_t largura = tamanho > 0 ? static_cast<std::size_t>(tamanho) : 0;
  const std::size_t falta = largura > normal.size() ? largura - normal.size() : 0;
  std::u32string resultado;
  if (completarADireita) {
    resultado = normal.substr(0, largura) + std::u32string(falta, preenchimento);
  } else {
    // In 3 positions filled with '0', "12345" starts at 2 and gives "345", while "7" lacks 2 and
    // gives "007".
    const std::size_t inicio = normal.size() > largura ? normal.size() - largura : 0;
    resultado = std::u32string(falta, preenchimento) + normal.substr(inicio);
  }
  return CodificarUtf8(resultado);
}

std::string RemoverZerosEsquerda(std::string_view texto) {
  // Zeros after the first match stay, so "00105" gives "105"; "000" gives an empty text, not "0".
  const std::size_t inicio = texto.find_first_of("-123456789");
  return inicio == std::string_view::npos ? std::string() : std::string(texto.substr(inicio));
}

std::string AplicarMascara(std::string_view mascara, std::string_view texto) {
  return dataset::FormatMaskText(mascara, texto);
}

std::string Aparar(std::string_view texto) {
  const std::u32string caracteres = DecodificarUtf8(texto);
  return CodificarUtf8(AparadoDe(caracteres));
}

}  // namespace duvka::bankslip
