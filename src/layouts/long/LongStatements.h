#pragma once
// The two statements of the long template, with the layout's program tag
// where the layout carries it: the edible query (parameter SEQUENCIAL_PEDIDO)
// and the lot-stamping block (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,
// TIPO_DOCUMENTO, NUMERO_DOCUMENTO), which sets the document type and number
// on the entry lots of one order and product whose SIF is that of the
// order's company.
#include "layouts/common/LayoutStatement.h"
#include "layouts/long/LongLayout.h"

namespace duvka::layouts {

StatementLines EdibleQuery(const ProgramTag& tag);
StatementLines LotStampingBlock(const ProgramTag& tag);

}  // namespace duvka::layouts
