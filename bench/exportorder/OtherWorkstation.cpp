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
  for (int save = 0; save < saves; ++save, ++saved_) {
    connection_->StartTransaction();
    connection_->Execute(
        "UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = :DESCRICAO WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA",
        {{"DESCRICAO", sql::Value::Text("PEDIDO SALVO NOUTRO POSTO " + std::to_string(saved_))},
         {"ID_ORDEM_VENDA", sql::Value::Integer(kFirstGeneratedOrder + saved_ % kOrdersSavedInTurn)}});
    connection_->Commit();
  }
}

}  // namespace duvka::bench
