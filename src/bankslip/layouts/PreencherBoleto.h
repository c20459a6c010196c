#pragma once
// Writes one slip into a freshly built form, section by section: the texts
// several sections share, the bank's own texts, the instruction lines, the
// typed line and the bar code. Of the slip it changes only what reading its
// bar code changes (ChaveASBACE).
#include "bankslip/Titulo.h"
#include "bankslip/layouts/Boleto.h"

namespace duvka::bankslip {

// An empty, zero or non-numeric nosso número raises ErroBoleto before
// anything is written.
void PreencherBoleto(TbsTitulo& titulo, TBoleto& form);
void PreencherBoleto104(TbsTitulo& titulo, TBoleto104& form);
void PreencherBoleto021(TbsTitulo& titulo, TBoleto021& form);
void PreencherBoletoSemRegistro(TbsTitulo& titulo, TBoletoSemRegistro& form);

}  // namespace duvka::bankslip
