/*
 * Normalises address and bank codes as they are stored and derives a bank's digit and name from
 * its code on each call, so neither can go stale.
 */
#include "bankslip/Pessoas.h"

#include "bankslip/DigitosVerificadores.h"
#include "bankslip/RegistroBancos.h"
#include "bankslip/Texto.h"
#include "bankslip/Utf8.h"

namespace duvka::bankslip {

void TbsEndereco::SetEstado(std::string_view estado) { estado_ = PrimeirosCaracteres(estado, 2); }

void TbsEndereco::SetCEP(std::string_view cep) { cep_ = PrimeirosCaracteres(cep, 8); }

void TbsBanco::SetCodigo(std::string_view codigo) {
  const std::string normal = Ajustado(codigo, 3);
  codigo_ = normal == "000" ? std::string() : normal;
}

// For "237" the sum is 31, remainder 9, digit "2".
std::string TbsBanco::Digito() const { return codigo_.empty() ? std::string() : DigitoModulo11(codigo_, 9, false); }

std::string TbsBanco::Nome() const { return NomeDoBanco(codigo_); }

}  // namespace duvka::bankslip
