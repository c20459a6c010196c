#pragma once
// The texts each bank shows in the agency and issuer-code, nosso-número,
// wallet, species and bank-use boxes of a printed slip.
#include "bankslip/ClasseBanco.h"

namespace duvka::bankslip {

// FormatarBoleto of every bank: formats what the bank's row says and leaves
// the other texts as the caller passed them.
void FormatarBoletoPelaTabela(const ClasseBanco& banco, const TbsTitulo& titulo, TextosBoleto& textos);

}  // namespace duvka::bankslip
