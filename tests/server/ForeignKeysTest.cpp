// The demo plant's database keeps its orders whole: a parent that still has
// children is not deleted, nor is its key changed (ORA-02292), and no row
// points at a parent that is not there (ORA-02291), each refusal naming the
// constraint as the plant's server does and changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerFixture.h"
#include "platform/sql/OracleError.h"

namespace duvka {
namespace {

struct Refusal {
  const char* statement;
  const char* error;
};

std::string Outcome(sql::Connection& conn, const char* statement) {
  try {
    return "done " + std::to_string(conn.Execute(statement));
  } catch (const sql::OracleError& e) {
    return e.what();
  }
}

// Rows of the tables the refusals touch, to see that nothing changed.
std::string Counts(sql::Connection& conn) {
  std::string counts;
  for (const char* table : {"DUVKA_VEN.ORDEM_VENDA", "DUVKA_VEN.ORDEM_VENDA_ITEM", "DUVKA_VEN.INVOICE", "DUVKA_VEN.CONTAINER",
                            "DUVKA_VEN.CONTAINER_PRODUTO", "DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER", "DUVKA_VEN.ORDEM_VENDA_DOCUMENTO",
                            "DUVKA_MAT.ORDEM_COMPRA", "DUVKA_MAT.ITEM_COMPRA", "DUVKA_MAT.PAGAMENTO_ORDEM", "DUVKA_MAT.ITEM_COMPRA_CUSTO"})
    counts += std::string(table) + "=" + conn.QueryValue(std::string("SELECT COUNT(*) FROM ") + table).AsText() + " ";
  return counts;
}

TEST(ForeignKeys, ParentsWithChildrenAndChildrenWithoutParentAreRefused) {
  auto conn = test::DemoServer::Instance().Connect();
  const std::string before = Counts(*conn);
  const std::vector<Refusal> refusals = {
      // Parents that still have children.
      {"DELETE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700",
       "ORA-02292: integrity constraint (DUVKA_VEN.FK_INVOICE_ORDEM_VENDA) violated - child record found"},
      {"DELETE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 710",
       "ORA-02292: integrity constraint (DUVKA_FIN.FK_MOV_CONTRATO_CAMBIO_INV) violated - child record found"},
      {"DELETE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 3312",
       "ORA-02292: integrity constraint (DUVKA_VEN.FK_CONTAINER_INVOICE) violated - child record found"},
      {"DELETE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 720",
       "ORA-02292: integrity constraint (DUVKA_VEN.FK_CONTAINER_PRODUTO_CONTAINER) violated - child record found"},
      {"DELETE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = 8211",
       "ORA-02292: integrity constraint (DUVKA_VEN.FK_CRITERIO_EXP_CONT_PRODUTO) violated - child record found"},
      {"UPDATE DUVKA_VEN.CONTAINER SET ID_CONTAINER = 99720 WHERE ID_CONTAINER = 720",
       "ORA-02292: integrity constraint (DUVKA_VEN.FK_CONTAINER_PRODUTO_CONTAINER) violated - child record found"},
      {"DELETE FROM DUVKA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = 901",
       "ORA-02292: integrity constraint (DUVKA_MAT.FK_ITEM_COMPRA_ORDEM_COMPRA) violated - child record found"},
      {"DELETE FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 502",
       "ORA-02292: integrity constraint (DUVKA_MAT.FK_ITEM_COMPRA_CUSTO_ITEM) violated - child record found"},
      // Children without their parent.
      {"INSERT INTO DUVKA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO) VALUES (99001, 99999, 1)",
       "ORA-02291: integrity constraint (DUVKA_VEN.FK_ORDEM_VENDA_ITEM_OV) violated - parent key not found"},
      {"INSERT INTO DUVKA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (99001, 99999)",
       "ORA-02291: integrity constraint (DUVKA_VEN.FK_INVOICE_ORDEM_VENDA) violated - parent key not found"},
      {"INSERT INTO DUVKA_VEN.CONTAINER (ID_CONTAINER, ID_INVOICE) VALUES (99001, 99999)",
       "ORA-02291: integrity constraint (DUVKA_VEN.FK_CONTAINER_INVOICE) violated - parent key not found"},
      {"UPDATE DUVKA_VEN.CONTAINER SET ID_INVOICE = 99999 WHERE ID_CONTAINER = 720",
       "ORA-02291: integrity constraint (DUVKA_VEN.FK_CONTAINER_INVOICE) violated - parent key not found"},
      {"INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER) VALUES (99001, 99999)",
       "ORA-02291: integrity constraint (DUVKA_VEN.FK_CONTAINER_PRODUTO_CONTAINER) violated - parent key not found"},
      {"INSERT INTO DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER (ID_CRITERIO_EXP_CONTAINER, ID_CONTAINER, ID_CONTAINER_PRODUTO) "
       "VALUES (99001, 720, 99999)",
       "ORA-02291: integrity constraint (DUVKA_VEN.FK_CRITERIO_EXP_CONT_PRODUTO) violated - parent key not found"},
      {"INSERT INTO DUVKA_VEN.ORDEM_VENDA_DOCUMENTO (ID_ORDEM_VENDA_DOCUMENTO, ID_ORDEM_VENDA, ID_MODELO_DOCUMENTO) VALUES (99001, 99999, 1)",
       "ORA-02291: integrity constraint (DUVKA_VEN.FK_ORDEM_VENDA_DOCUMENTO_OV) violated - parent key not found"},
      {"INSERT INTO DUVKA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (99001, 2026, 99999)",
       "ORA-02291: integrity constraint (DUVKA_MAT.FK_ITEM_COMPRA_ORDEM_COMPRA) violated - parent key not found"},
      {"INSERT INTO DUVKA_MAT.PAGAMENTO_ORDEM (ID_PAGAMENTO_ORDEM, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (99001, 2026, 99999)",
       "ORA-02291: integrity constraint (DUVKA_MAT.FK_PAGAMENTO_ORDEM_OC) violated - parent key not found"},
      {"INSERT INTO DUVKA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, VALOR) VALUES (99001, 99999, 1)",
       "ORA-02291: integrity constraint (DUVKA_MAT.FK_ITEM_COMPRA_CUSTO_ITEM) violated - parent key not found"},
  };
  conn->StartTransaction();
  for (const Refusal& refusal : refusals) EXPECT_EQ(Outcome(*conn, refusal.statement), refusal.error) << refusal.statement;
  conn->Commit();
  EXPECT_EQ(Counts(*conn), before);
}

// Children first, then their parent: the order in which the screens delete
// goes through, inside one transaction.
TEST(ForeignKeys, DeletingChildrenFirstLetsTheParentGo) {
  auto conn = test::DemoServer::Instance().Connect();
  conn->StartTransaction();
  for (const char* statement : {
           "DELETE FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER WHERE ID_CONTAINER_PRODUTO = 8211",
           "DELETE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = 8211",
           "DELETE FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = 502",
           "DELETE FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 502",
       }) {
    const std::string outcome = Outcome(*conn, statement);
    EXPECT_EQ(outcome.rfind("done ", 0), 0u) << statement << ": " << outcome;
  }
  conn->Rollback();
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = 502").AsInteger(), 2);
}

}  // namespace
}  // namespace duvka
