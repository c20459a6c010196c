/*
 * Computes check digits as weighted sums over a digit text. The modulo routines walk from the
 * right with changing weights, while SomaPesosDaEsquerda walks from the left along a given weight
 * text. Both read through ValorDigito, which ends the calculation with an exception at the first
 * non-digit it meets; an empty text sums to 0.
 */
#include "bankslip/DigitosVerificadores.h"

#include "bankslip/Erros.h"
#include "bankslip/Utf8.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/Errors.h"

namespace duvka::bankslip {
namespace {

constexpr std::string_view kPesosFixos = "019731973197319731973";

// The value of the digit at byte `i`; names the whole character it is part of
// when it is not a digit.
int ValorDigito(std::string_view valor, std::size_t i) {
  const char c = valor[i];
  if (c >= '0' && c <= '9') return c - '0';
  while (i > 0 && (static_cast<unsigned char>(valor[i]) & 0xC0) == 0x80) --i;
  // The step back over UTF-8 continuation bytes lets decoding start at the lead byte, so the
  // message shows a whole "é".
  const std::u32string caractere = DecodificarUtf8(valor.substr(i));
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  throw dataset::EConvertError("'" + CodificarUtf8(caractere.substr(0, 1)) + "' is not a valid integer value");
  DUVKA_FALSE_WARNING_END
}

int RestoModulo11(std::string_view valor, int base) {
  int soma = 0;
  int peso = 2;
  for (std::size_t i = valor.size(); i-- > 0;) {
    soma += ValorDigito(valor, i) * peso;
    // With base 9 the ninth digit from the right gets weight 2 again.
    peso = peso < base ? peso + 1 : 2;
  }
  return soma % 11;
}

}  // namespace

std::string DigitoModulo10(std::string_view valor) {
  int soma = 0;
  int peso = 2;
  for (std::size_t i = valor.size(); i-- > 0;) {
    const int produto = ValorDigito(valor, i) * peso;
    // For "25", 5 * 2 = 10 counts 1 + 0 and 2 * 1 counts 2: sum 3, digit 7.
    soma += produto / 10 + produto % 10;
    peso = 3 - peso;
  }
  return std::to_string((10 - soma % 10) % 10);
}

std::string DigitoModulo11(std::string_view valor, int base, bool resto) {
  const int r = RestoModulo11(valor, base);
  if (resto) return std::to_string(r);
  // Remainders 0 and 1 give 11 and 10, both shown as "0"; "123" with base 9 sums to 16, remainder
  // 5, digit 6.
  const int digito = 11 - r;
  return std::to_string(digito > 9 ? 0 : digito);
}

std::string DigitoModulo11Base9(std::string_view valor) { return DigitoModulo11(valor, 9, false); }

std::string DigitoModulo11Variante(std::string_view valor, int base, bool resto) {
  const int r = RestoModulo11(valor, base);
  if (resto) return std::to_string(r);
  if (r == 0) return "1";
  if (r == 1) return "0";
  return std::to_string(11 - r);
}

std::string DigitoModulo10Pesos(std::string_view valor) {
  return std::to_string(SomaPesosDaEsquerda(valor, kPesosFixos) % 10);
}

int SomaPesosDaEsquerda(std::string_view valor, std::string_view pesos) {
  // Keeps pesos[i] below within the weights.
  if (valor.size() > pesos.size()) {
    throw ErroBoleto(Formatar("Os pesos \"%s\" não alcançam todos os dígitos de \"%s\"", {pesos, valor}));
  }
  int soma = 0;
  for (std::size_t i = 0; i < valor.size(); ++i) soma += ValorDigito(valor, i) * (pesos[i] - '0');
  return soma;
}

}  // namespace duvka::bankslip
