/*
 * Small helpers that read and fit slip fields, shared so that the free field and the check digit
 * use the same values.
 */
#include "bankslip/banks/CamposTitulo.h"

#include "bankslip/DigitosVerificadores.h"
#include "bankslip/NossoNumero.h"
#include "bankslip/Utf8.h"
#include "platform/dataset/Clock.h"

namespace duvka::bankslip {

// Counts characters, not bytes: "ç" is one.
std::size_t Caracteres(std::string_view texto) { return DecodificarUtf8(texto).size(); }

std::string InicioAjustado(std::string_view texto, std::size_t n) {
  return Ajustado(PrimeirosCaracteres(texto, n), static_cast<int>(n));
}

std::string AnoEstacao() {
  return Ajustado(std::to_string(dataset::DecodeDateTime(dataset::Now()).Year % 100), 2);
}

std::string CedenteOuConta5(const TbsTitulo& t) {
  const std::string cedente = Ajustado(t.Cedente.CodigoCedente, 5);
  // An issuer code that fits to all zeros counts as missing.
  return cedente == "00000" ? Ajustado(Conta(t).NumeroConta, 5) : cedente;
}

std::string NossoNumero237Correspondente422(const TbsTitulo& t) {
  const std::string numero = NossoNumeroNoCampo(t, 8);
  // 2 + 8 + 1 = 11 positions; the digit leaves out the year.
  return AnoEstacao() + numero + DigitoModulo11Variante(numero, 9, false);
}

}  // namespace duvka::bankslip
