#pragma once
// Short reads of a slip's fields that the bank rules share.
#include <string>
#include <string_view>

#include "bankslip/Texto.h"
#include "bankslip/Titulo.h"

namespace duvka::bankslip {

inline const TbsContaBancaria& Conta(const TbsTitulo& t) { return t.Cedente.ContaBancaria; }

// The number of characters of `texto`.
std::size_t Caracteres(std::string_view texto);

// The first `n` characters of `texto` fitted to `n` positions.
std::string InicioAjustado(std::string_view texto, std::size_t n);

// The two-digit year of the workstation's current date.
std::string AnoEstacao();

// The issuer code when its 5 positions are not all zero, else the account
// number (bank 748).
std::string CedenteOuConta5(const TbsTitulo& t);

// Bank 237 with correspondent bank "422": the workstation's two-digit year,
// the nosso número in 8 positions (NossoNumeroNoCampo) and their variant
// digit.
std::string NossoNumero237Correspondente422(const TbsTitulo& t);

}  // namespace duvka::bankslip
