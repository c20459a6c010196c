#pragma once
// The bank code of a slip's issuer account as the slip's own routines use it:
// looked up as the account has it, shown (and written in the bar code) as
// "237" when the account's bank is "229".
#include <string>

#include "bankslip/Texto.h"
#include "bankslip/Titulo.h"

namespace duvka::bankslip {

struct CodigoBancoTitulo {
  explicit CodigoBancoTitulo(const TbsTitulo& titulo)
      : procura(Ajustado(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3)),
        mostrado(titulo.Cedente.ContaBancaria.Banco.Codigo() == "229" ? "237" : procura) {}

  std::string procura;
  std::string mostrado;
};

}  // namespace duvka::bankslip
