#pragma once
// The update statements of a cached-update query that writes one table by
// its key: insert of the key and the columns, update of the columns and
// delete, both by the key's old value.
//
//   MontaAtualizacao(upd_ContraMarca, "DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA", "ID_ORDEM_VENDA_CONTRA_MARCA",
//                    {"ID_ORDEM_VENDA", "CONTRA_MARCA"});
#include <initializer_list>
#include <string>

#include "platform/dataset/UpdateSQL.h"

namespace duvka::exportorder {

void MontaAtualizacao(dataset::UpdateSQL& update, const std::string& tabela, const std::string& chave,
                      std::initializer_list<const char*> colunas);

}  // namespace duvka::exportorder
