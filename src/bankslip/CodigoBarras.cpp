/*
 * Turns the digits of a slip's bar code into its typed line, its pattern of bars and a picture,
 * and works out the due-date factor that goes into the code. The picture is drawn from the
 * pattern, so both share the same check for non-digits. Nothing here verifies the length of the
 * code.
 */
#include "bankslip/CodigoBarras.h"

#include <array>
#include <cmath>

#include "bankslip/DigitosVerificadores.h"

namespace duvka::bankslip {
namespace {

constexpr int kAltura = 50;
// Indexed by digit: five elements each, two of them wide ("1").
constexpr std::array<const char*, 10> kPadroesDigito{"00110", "10001", "01001", "11000", "00101",
                                                     "10100", "01100", "00011", "10010", "01010"};

// Characters `posicao` (1-based) to `posicao + tamanho - 1` of `codigo`, as many
// as it has.
std::string Trecho(const std::string& codigo, std::size_t posicao, std::size_t tamanho) {
  // substr throws when it starts past the end; the test makes a short code give shorter groups
  // instead.
  return posicao - 1 < codigo.size() ? codigo.substr(posicao - 1, tamanho) : std::string();
}

// A group with its check digit, printed with a full stop after the fifth
// character.
std::string Grupo(const std::string& digitos) {
  const std::string grupo = digitos + DigitoModulo10(digitos);
  return Trecho(grupo, 1, 5) + "." + Trecho(grupo, 6, std::string::npos);
}

}  // namespace

// The typed line reorders the code: bank, currency and the first five free-field digits, then the
// other twenty in two tens, then the general check digit (position 5), then factor and value (6 to
// 19).
std::string TbsCobCodBar::LinhaDigitavel() const {
  const std::string& c = Codigo;
  return Grupo(Trecho(c, 1, 4) + Trecho(c, 20, 5)) + " " + Grupo(Trecho(c, 25, 10)) + " " + Grupo(Trecho(c, 35, 10)) +
         " " + Trecho(c, 5, 1) + " " + Trecho(c, 6, 14);
}

std::string TbsCobCodBar::GetPadraoBarras() const {
  // Digits are drawn in pairs, so an odd count gets a leading zero.
  std::string p = Codigo.size() % 2 == 1 ? kPadroesDigito[0] : "";
  for (const char c : Codigo) {
    if (c < '0' || c > '9') return "Erro";
    p += kPadroesDigito[static_cast<std::size_t>(c - '0')];
  }
  std::string intercalado;
  // In each pair the first digit sets the bars and the second the spaces: "12" mixes 10001 and
  // 01001 into 1001000011.
  for (std::size_t q = 0; q + 10 <= p.size(); q += 10) {
    for (std::size_t k = 0; k < 5; ++k) {
      intercalado += p[q + k];
      intercalado += p[q + 5 + k];
    }
  }
  return "0000" + intercalado + "100";
}

ImagemBarras TbsCobCodBar::Imagem() const {
  const std::string padrao = GetPadraoBarras();
  ImagemBarras imagem;
  imagem.Altura = kAltura;
  if (padrao == "Erro") {
    imagem.Texto = padrao;
    return imagem;
  }
  std::vector<std::uint8_t> linha;
  for (std::size_t i = 0; i < padrao.size(); ++i) {
    // Even positions are bars, odd ones spaces. A 44-digit code has 4 + 220 + 3 elements and comes
    // out 405 pixels wide.
    const std::uint8_t cor = i % 2 == 0 ? 0 : 255;
    linha.insert(linha.end(), padrao[i] == '1' ? 3 : 1, cor);
  }
  imagem.Largura = static_cast<int>(linha.size());
  for (int y = 0; y < kAltura; ++y) imagem.Pixels.insert(imagem.Pixels.end(), linha.begin(), linha.end());
  return imagem;
}

std::string FatorVencimento(dataset::TDateTime data) {
  if (data == 0) return "0000";
  const auto dias = static_cast<long long>(std::trunc(data - kDataBaseFator));
  // Day 9999 gives 9999 and day 10000 gives 1000. Smaller counts are not padded, and a date before
  // the base keeps its minus sign.
  return std::to_string(dias < 1000 ? dias : (dias - 1000) % 9000 + 1000);
}

}  // namespace duvka::bankslip
