/*
 * Plays a second workstation against one plant database: the constructor opens a database and a
 * connection of its own, which all the saves and deletes then share. Every save and every delete
 * is one transaction, so another connection sees it whole or not at all. The running count of
 * saves picks the next order and numbers its description.
 */
#include "OtherWorkstation.h"

#include <string>

#include "GeneratedPlant.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"

namespace duvka::bench {

// The generated orders another workstation saves in turn.
constexpr int kOrdersSavedInTurn = 500;

OtherWorkstation::OtherWorkstation(const std::filesystem::path& database)
    : database_(std::make_unique<sql::Database>(database)),
      connection_(std::make_unique<sql::Connection>(*database_)) {}

OtherWorkstation::~OtherWorkstation() = default;

void OtherWorkstation::SaveOrders(int saves) {
  // saved_ carries on between calls: after SaveOrders(200) the next call starts at
  // kFirstGeneratedOrder + 200, and save 500 returns to the first order with a new text.
  for (int save = 0; save < saves; ++save, ++saved_)
    SaveOrder(kFirstGeneratedOrder + saved_ % kOrdersSavedInTurn, "PEDIDO SALVO NOUTRO POSTO " + std::to_string(saved_));
}

void OtherWorkstation::SaveOrder(std::int64_t order, const std::string& description) {
  connection_->StartTransaction();
  connection_->Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = :DESCRICAO WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA",
                       {{"DESCRICAO", sql::Value::Text(description)}, {"ID_ORDEM_VENDA", sql::Value::Integer(order)}});
  connection_->Commit();
}

void OtherWorkstation::DeleteOrder(std::int64_t order) {
  const sql::Binds binds{{"ID", sql::Value::Integer(order)}};
  connection_->StartTransaction();
  // Containers are found through their invoices, so they must go before the invoice rows do.
  connection_->Execute("DELETE DUVKA_VEN.CONTAINER WHERE ID_INVOICE IN "
                       "(SELECT ID_INVOICE FROM DUVKA_VEN.INVOICE WHERE ID_ORDEM_VENDA = :ID)",
                       binds);
  // ORDEM_VENDA comes last, once the rows that carry its id are gone.
  for (const char* table : {"INVOICE", "ORDEM_VENDA_ITEM", "ORDEM_VENDA_LINHA_PRODUCAO", "ORDEM_VENDA"})
    connection_->Execute(std::string("DELETE DUVKA_VEN.") + table + " WHERE ID_ORDEM_VENDA = :ID", binds);
  connection_->Commit();
}

void OtherWorkstation::CopyOrder(std::int64_t order, std::int64_t copy) { CopyOrderRow(*connection_, order, copy); }

}  // namespace duvka::bench
