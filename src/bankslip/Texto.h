#pragma once
// Text helpers of the slip rules and files. They work on characters (UTF-8
// code points), never on bytes.
#include <string>
#include <string_view>

namespace duvka::bankslip {

// `texto` upper-cased, trimmed and with accents folded, cut or padded to
// exactly `tamanho` characters: with `completarADireita` its first characters
// then the fill; otherwise the fill then its last characters. A fill character
// other than a letter or digit becomes a blank.
std::string AjustarTexto(std::string_view texto, int tamanho, bool completarADireita,
                         char caracterCompletar);

// A number fitted to `tamanho` positions: right-aligned, zero-filled, keeping
// its last characters. The form almost every fixed-width field takes.
inline std::string Ajustado(std::string_view texto, int tamanho) {
  return AjustarTexto(texto, tamanho, false, '0');
}

// `texto` from its first "-" or digit 1 to 9 on; empty when there is none.
std::string RemoverZerosEsquerda(std::string_view texto);

// `texto` without leading and trailing blanks and control characters.
std::string Aparar(std::string_view texto);

// `texto` formatted through the platform's edit mask `mascara`.
std::string AplicarMascara(std::string_view mascara, std::string_view texto);

}  // namespace duvka::bankslip
