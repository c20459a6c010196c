#pragma once
// The nosso-número check digit of each bank.
#include <string>
#include <string_view>

namespace duvka::bankslip {

class TbsTitulo;

using RegraDigito = std::string (*)(const TbsTitulo& titulo);

// The rule of bank `codigo`, or null when the bank has none.
RegraDigito RegraDigitoDoBanco(std::string_view codigo);

// Bank 756: the digits of agency, client and number weighed 3, 1, 9, 7...
// from the left; 11 - (sum mod 11), "0" for remainders 0 and 1.
std::string DigitoModulo11Pesos3197(std::string_view agencia, std::string_view cliente, std::string_view numero);

}  // namespace duvka::bankslip
