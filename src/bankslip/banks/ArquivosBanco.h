#pragma once
// The remittance and return answers shared by the banks without files of
// their own: refusing with an error that names the bank, or answering false.
#include "bankslip/ClasseBanco.h"

namespace duvka::bankslip {

bool RecusarRemessa(const ClasseBanco& banco, TbsCobranca& cobranca, LinhasTexto& remessa);
bool RecusarRetorno(const ClasseBanco& banco, TbsCobranca& cobranca, const LinhasTexto& retorno);
// The refusal of banks 347 and 604, whose message speaks of a remittance.
bool RecusarRetornoComoRemessa(const ClasseBanco& banco, TbsCobranca& cobranca, const LinhasTexto& retorno);
bool SemRemessa(const ClasseBanco& banco, TbsCobranca& cobranca, LinhasTexto& remessa);
bool SemRetorno(const ClasseBanco& banco, TbsCobranca& cobranca, const LinhasTexto& retorno);

}  // namespace duvka::bankslip
