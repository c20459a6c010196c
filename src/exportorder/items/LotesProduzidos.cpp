/*
 * Holds one aggregate query whose text ends with a line break inside the WHERE clause, so a caller
 * can append further AND conditions directly.
 */
#include "exportorder/items/LotesProduzidos.h"

namespace duvka::exportorder {

// With no GROUP BY it returns one row even when no lot matches: QUANTIDADE 0 and, through NVL,
// PESO 0.
const char* const kLotesProduzidosDaOrdem =
    "SELECT /*PRG #8214*/ COUNT(L.ID_LOTE_ENTRADA) QUANTIDADE, NVL(SUM(L.PESO), 0) PESO\n"
    "  FROM DUVKA_PCP.LOTE_ENTRADA L, DUVKA_PCP.ITEM_TABELA_PCP I, DUVKA_VEN.PRODUTO P\n"
    " WHERE L.ID_TABELA_PCP = I.ID_TABELA_PCP\n"
    "   AND P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "   AND I.ID_ORDEM_VENDA = :id_ordem_venda\n";

}  // namespace duvka::exportorder
