#pragma once
// The remittance and return files of bank 104, in the 240- and 400-column
// layouts; the batch's LayoutArquivo chooses the remittance layout, the
// length of the first line the return layout.
#include "bankslip/ClasseBanco.h"

namespace duvka::bankslip {

bool GerarRemessa104(const ClasseBanco& banco, TbsCobranca& cobranca, LinhasTexto& remessa);
bool LerRetorno104(const ClasseBanco& banco, TbsCobranca& cobranca, const LinhasTexto& retorno);

}  // namespace duvka::bankslip
