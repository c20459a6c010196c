#pragma once
// The 25-position free field of the bar code, per bank.
#include <string>
#include <string_view>

namespace duvka::bankslip {

class TbsTitulo;

using RegraCampoLivre = std::string (*)(const TbsTitulo& titulo);

// The rule of bank `codigo`, or null when the bank has none.
RegraCampoLivre RegraCampoLivreDoBanco(std::string_view codigo);

// Bank 021: the two digits that close the key of its 23 first positions.
std::string DigitosChaveAsbace(std::string_view chave);

}  // namespace duvka::bankslip
