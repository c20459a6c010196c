#pragma once
// The native routines of the server packages that the library calls:
// DUVKA.PKG_DUVKA (company and rights), DUVKA.PKG_ERRO, DUVKA.SET_NLS_PARAMETERS,
// DUVKA.PERMISSAO_EMPRESA, DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL,
// DUVKA_FRO.DESCRICAO_EQUIPAMENTO, DUVKA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO,
// DUVKA_VEN.NOTAS_PEDIDO, DUVKA_FIN.VALOR_INDICE, the balance and purchase
// functions the export screens read (DUVKA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO
// among them), the order item and container copies and the container's
// release and its undo (DUVKA_VEN.PKG_ORDEM_VENDA, DUVKA_VEN.PKG_CONTAINER).
//
//   sql::Database db(file);
//   server::RegisterServerRoutines(db);   // before the first statement that calls them
#include "platform/sql/Database.h"

namespace duvka::server {

void RegisterServerRoutines(sql::Database& db);

}  // namespace duvka::server
