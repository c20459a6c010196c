#pragma once
// The modulo 10 and modulo 11 check digits of bank codes, nosso números, bar
// codes and typed lines. `valor` holds decimal digits only; any other character
// raises dataset::EConvertError.
#include <string>
#include <string_view>

namespace duvka::bankslip {

// Weights 2, 1, 2, 1... from the right, each product counted by its digits;
// 10 - (sum mod 10), "0" for 10.
std::string DigitoModulo10(std::string_view valor);

// Weights 2 to `base` from the right, repeating. With `resto` the remainder
// "0" to "10"; otherwise 11 - remainder, "0" when that exceeds 9.
std::string DigitoModulo11(std::string_view valor, int base, bool resto);

// DigitoModulo11(valor, 9, false).
std::string DigitoModulo11Base9(std::string_view valor);

// As DigitoModulo11, but remainder 0 gives "1" and remainder 1 gives "0".
std::string DigitoModulo11Variante(std::string_view valor, int base, bool resto);

// Digit i from the left times the i-th weight of "019731973197319731973",
// summed, mod 10. At most 21 digits.
std::string DigitoModulo10Pesos(std::string_view valor);

// The sum of digit i from the left times the i-th digit of `pesos`; a `valor`
// longer than its weights raises ErroBoleto.
int SomaPesosDaEsquerda(std::string_view valor, std::string_view pesos);

}  // namespace duvka::bankslip
