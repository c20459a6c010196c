#pragma once
// The 400-column remittance and return files that banks 341 and 653 share;
// the bank's code and name come from its class.
#include "bankslip/ClasseBanco.h"

namespace duvka::bankslip {

bool GerarRemessa341(const ClasseBanco& banco, TbsCobranca& cobranca, LinhasTexto& remessa);
bool LerRetorno341(const ClasseBanco& banco, TbsCobranca& cobranca, const LinhasTexto& retorno);

}  // namespace duvka::bankslip
