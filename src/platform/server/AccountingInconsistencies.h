#pragma once
// The accounting inconsistencies that a server accounting routine found
// before it raised its "CTB_ONLINE" error. They wait in the session until
// DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA writes them into
// the session's rows of DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO.
//
//   QueueAccountingInconsistency(conn.GetSession(), {.empresa = 1, .chave = "NF 123/1", .especie = "NF",
//                                                    .documento = "Nota 123", .erro = "Conta contábil não informada"});
//   throw sql::OracleError(20100, "CTB_ONLINE: contabilização com inconsistências");
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sql/Session.h"

namespace duvka::server {

struct AccountingInconsistency {
  std::int64_t empresa = 0;  // the document's company
  std::string chave;         // the accounting key of the document
  std::string especie;       // kind of document
  std::string documento;     // the document
  std::string erro;          // what is wrong with it
};

void QueueAccountingInconsistency(sql::Session& session, const AccountingInconsistency& inconsistency);
// The waiting inconsistencies, removed from the session.
std::vector<AccountingInconsistency> TakeAccountingInconsistencies(sql::Session& session);

}  // namespace duvka::server
