// The demo plant's database keeps its orders whole: a parent that still has
// children of their own history is not deleted, nor is its key changed
// (ORA-02292), a row that belongs to its parent goes with it, and no row
// points at a parent that is not there (ORA-02291), each refusal naming the
// constraint as the plant's server does and changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerFixture.h"
#include "platform/sql/OracleError.h"

namespace duvka {
namespace {

// Runs statements against the demo plant's foreign keys and compares what comes back with the
// exact text expected, constraint name included. Outcome turns a success and a refusal alike into
// a string, so both are checked in the same way, and Counts shows whether refused statements added
// or removed rows. The large table of cases makes parents of its own, while the other tests use
// rows of the demo data. The first test commits, to prove that nothing was changed; the others
// roll back, so the rows they touched are there again afterwards.
struct Refusal {
  const char* statement;
  const char* error;
};

std::string Outcome(sql::Connection& conn, const char* statement) {
  try {
    // Gives for example "done 1" when one row was affected. Only an OracleError becomes text;
    // another exception goes on to the test runner and fails the test.
    return "done " + std::to_string(conn.Execute(statement));
  } catch (const sql::OracleError& e) {
    return e.what();
  }
}

// Rows of the tables the refusals touch, to see that nothing changed.
std::string Counts(sql::Connection& conn) {
  // Sees rows that appear or vanish, not changed values; a refused UPDATE is therefore judged by
  // its error text alone.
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
  // New rows take keys from 99001 and 99999 stands for a parent that is not there. In the insert
  // of a criterion the container 720 does exist, so the container's line is the one key that can
  // be refused. Where a parent has several kinds of children the expected name also fixes which
  // constraint is reported: invoice 710 is held by an exchange movement, invoice 3312 by a
  // container.
  const std::vector<Refusal> refusals = {
      // Parents that still have children.
      {"DELETE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700",
       "ORA-02292: integrity constraint (DUVKA_MAT.FK_ORDEM_COMPRA_OV) violated - child record found"},
      {"DELETE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 710",
       "ORA-02292: integrity constraint (DUVKA_FIN.FK_MOV_CONTRATO_CAMBIO_INV) violated - child record found"},
      {"DELETE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 3312",
       "ORA-02292: integrity constraint (DUVKA_VEN.FK_CONTAINER_INVOICE) violated - child record found"},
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
  // All the refusals share one transaction, so each statement also shows that the refusal before
  // it left the transaction usable.
  conn->StartTransaction();
  for (const Refusal& refusal : refusals) EXPECT_EQ(Outcome(*conn, refusal.statement), refusal.error) << refusal.statement;
  // A commit and not a rollback: if a refused statement had changed something after all, the
  // rollback would undo it and the counts would agree regardless.
  conn->Commit();
  EXPECT_EQ(Counts(*conn), before);
}

// Every key that points at an order, an invoice, a container or a purchase
// order, on a parent of its own made for the case: deleting the parent takes
// the rows that belong to it (a container's lines, certificates, marks,
// criteria and referenced notes) and is refused while a row of its own
// history points at it; the same row without its parent is refused.
TEST(ForeignKeys, EachChildGoesWithItsParentOrKeepsItFromBeingDeleted) {
  // Names the row that is deleted in a case; the rows above it are made along with it but stay.
  enum class Parent { Order, Invoice, Container, PurchaseOrder };
  struct Case {
    Parent parent;
    const char* table;
    const char* columns;  // the key that points at the parent first
    // In the order of the columns, so the first value is the parent's key. It has to be one of the
    // keys listed below the struct, because the parent's insert is written with the same number.
    const char* values;
    // Expected in both refusals, the parent's deletion (ORA-02292) and the child without a parent
    // (ORA-02291). For a cascading key only the second one occurs.
    const char* constraint;
    // True when the child is deleted with its parent, false when it keeps the parent from being
    // deleted. In the table it is the container's children that go along.
    bool cascades;
  };
  // Keys of the parents: order 99100, its invoice 99101, the invoice's
  // container 99103; purchase order 2026/99102 (sequence 99102).
  const Case cases[] = {
      {Parent::Order, "DUVKA_VEN.ORDEM_VENDA_ITEM", "ID_ORDEM_VENDA, ID_ORDEM_VENDA_ITEM, SEQUENCIAL_PRODUTO", "99100, 99200, 1",
       "DUVKA_VEN.FK_ORDEM_VENDA_ITEM_OV", false},
      {Parent::Order, "DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO", "ID_ORDEM_VENDA, ID_ITEM_DISTRIBUICAO_PRODUCAO, CODIGO_EMPRESA",
       "99100, 99200, 1", "DUVKA_VEN.FK_ITEM_DISTRIB_PRODUCAO_OV", false},
      {Parent::Order, "DUVKA_VEN.ORDEM_VENDA_PROFORMA", "ID_ORDEM_VENDA, ID_PROFORMA", "99100, 861",
       "DUVKA_VEN.FK_ORDEM_VENDA_PROFORMA_OV", false},
      {Parent::Order, "DUVKA_VEN.PROFORMA", "ID_ORDEM_VENDA, ID_PROFORMA, CODIGO_EMPRESA", "99100, 99200, 1",
       "DUVKA_VEN.FK_PROFORMA_OV", false},
      {Parent::Order, "DUVKA_VEN.REMESSA_ARMAZENAGEM", "ID_ORDEM_VENDA, ID_REMESSA_ARMAZENAGEM", "99100, 99200",
       "DUVKA_VEN.FK_REMESSA_ARMAZENAGEM_OV", false},
      {Parent::Order, "DUVKA_FIN.ORDEM_PAGAMENTO_ITEM", "ID_ORDEM_VENDA, ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO",
       "99100, 99200, 8931", "DUVKA_FIN.FK_ORDEM_PAGTO_ITEM_OV", false},
      {Parent::Order, "DUVKA_FIN.ORDEM_PAGAMENTO_MOVIMENTO", "ID_ORDEM_VENDA, ID_ORDEM_PAGAMENTO_MOVIMENTO, ID_ORDEM_PAGAMENTO",
       "99100, 99200, 8931", "DUVKA_FIN.FK_ORDEM_PAGTO_MOV_OV", false},
      {Parent::Order, "DUVKA_FIN.MOVIMENTO_BANCARIO", "ID_ORDEM_VENDA, SEQUENCIAL_MOVIMENTO_BANCARIO", "99100, 99200",
       "DUVKA_FIN.FK_MOVIMENTO_BANCARIO_OV", false},
      {Parent::Order, "DUVKA_MAT.ORDEM_COMPRA", "ID_ORDEM_VENDA, SEQUENCIAL_ORDEM_COMPRA", "99100, 99200",
       "DUVKA_MAT.FK_ORDEM_COMPRA_OV", false},
      {Parent::Order, "DUVKA_PCP.PALLET", "ID_ORDEM_VENDA, ID_PALLET", "99100, 99200", "DUVKA_PCP.FK_PALLET_OV", false},
      {Parent::Order, "DUVKA_PCP.LOTE_ENTRADA", "ID_ORDEM_VENDA, ID_LOTE_ENTRADA", "99100, 99200",
       "DUVKA_PCP.FK_LOTE_ENTRADA_OV", false},
      {Parent::Order, "DUVKA_PCP.TABELA_PCP", "ID_ORDEM_VENDA, ID_TABELA_PCP", "99100, 99200", "DUVKA_PCP.FK_TABELA_PCP_OV",
       false},
      {Parent::Order, "DUVKA_PCP.ITEM_TABELA_PCP", "ID_ORDEM_VENDA, ID_ITEM_TABELA_PCP", "99100, 99200",
       "DUVKA_PCP.FK_ITEM_TABELA_PCP_OV", false},
      {Parent::Invoice, "DUVKA_FIN.ORDEM_PAGAMENTO_ITEM", "ID_INVOICE, ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO",
       "99101, 99200, 8931", "DUVKA_FIN.FK_ORDEM_PAGTO_ITEM_INV", false},
      {Parent::Invoice, "DUVKA_FIN.ORDEM_PAGAMENTO_MOVIMENTO", "ID_INVOICE, ID_ORDEM_PAGAMENTO_MOVIMENTO, ID_ORDEM_PAGAMENTO",
       "99101, 99200, 8931", "DUVKA_FIN.FK_ORDEM_PAGTO_MOV_INV", false},
      {Parent::Invoice, "DUVKA_FIN.MOVIMENTO_BANCARIO", "ID_INVOICE, SEQUENCIAL_MOVIMENTO_BANCARIO", "99101, 99200",
       "DUVKA_FIN.FK_MOVIMENTO_BANCARIO_INV", false},
      {Parent::Invoice, "DUVKA_MAT.NOTA_SAIDA", "ID_INVOICE, SEQUENCIAL_NOTA_SAIDA", "99101, 99200",
       "DUVKA_MAT.FK_NOTA_SAIDA_INVOICE", false},
      {Parent::Invoice, "DUVKA_MAT.NOTA_ENTRADA_INVOICE", "ID_INVOICE, SEQUENCIAL_NOTA_ENTRADA", "99101, 99200",
       "DUVKA_MAT.FK_NOTA_ENTRADA_INVOICE_INV", false},
      {Parent::Container, "DUVKA_VEN.CONTAINER_PRODUTO", "ID_CONTAINER, ID_CONTAINER_PRODUTO", "99103, 99200",
       "DUVKA_VEN.FK_CONTAINER_PRODUTO_CONTAINER", true},
      {Parent::Container, "DUVKA_VEN.CONTAINER_CERTIFICADO", "ID_CONTAINER, ID_CONTAINER_CERTIFICADO", "99103, 99200",
       "DUVKA_VEN.FK_CONTAINER_CERT_CONTAINER", true},
      {Parent::Container, "DUVKA_VEN.CONTAINER_SHIPING", "ID_CONTAINER, ID_CONTAINER_SHIPING", "99103, 99200",
       "DUVKA_VEN.FK_CONTAINER_SHIPING_CONTAINER", true},
      {Parent::Container, "DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER", "ID_CONTAINER, ID_CRITERIO_EXP_CONTAINER", "99103, 99200",
       "DUVKA_VEN.FK_CRITERIO_EXP_CONT_CONTAINER", true},
      {Parent::Container, "DUVKA_VEN.CONTAINER_EXPORT_INDIRETA", "ID_CONTAINER, ID_CONTAINER_EXPORT_INDIRETA", "99103, 99200",
       "DUVKA_VEN.FK_CONTAINER_EXP_IND_CONTAINER", true},
      {Parent::PurchaseOrder, "DUVKA_GER.HISTORICO_WORKFLOW", "SEQUENCIAL_ORDEM_COMPRA, USUARIO_APROVACAO", "99102, 'DUVKA'",
       "DUVKA_GER.FK_HISTORICO_WORKFLOW_OC", false},
      {Parent::PurchaseOrder, "DUVKA_MAT.NOTA_ENTRADA_OCORRENCIA",
       "NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, ID_NOTA_ENTRADA_OCORRENCIA", "99102, 2026, 99200",
       "DUVKA_MAT.FK_NE_OCORRENCIA_OC", false},
      {Parent::PurchaseOrder, "DUVKA_MAT.SOLICITACAO_COMPRA", "NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, ID_SOLICITACAO_COMPRA",
       "99102, 2026, 99200", "DUVKA_MAT.FK_SOLICITACAO_COMPRA_OC", false},
      {Parent::PurchaseOrder, "DUVKA_MAT.PROCESSO_COMPRA", "NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA", "99102, 2026",
       "DUVKA_MAT.FK_PROCESSO_COMPRA_OC", false},
  };
  struct Parents {
    // Run in this order, which must be from the top down: an invoice needs its order and a
    // container its invoice, or the insert itself would be refused.
    std::vector<const char*> inserts;
    // Deletes only the last of the rows inserted, the one the child points at.
    const char* remove;
  };
  const auto parents = [](Parent parent) {
    const char* order = "INSERT INTO DUVKA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (99100, 1)";
    const char* invoice = "INSERT INTO DUVKA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (99101, 99100)";
    // Each kind of parent adds one row to the chain of the one before: the order alone, order and
    // invoice, then order, invoice and container. A purchase order stands by itself, without a
    // sales order.
    switch (parent) {
      case Parent::Order: return Parents{{order}, "DELETE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 99100"};
      case Parent::Invoice: return Parents{{order, invoice}, "DELETE FROM DUVKA_VEN.INVOICE WHERE ID_INVOICE = 99101"};
      case Parent::Container:
        return Parents{{order, invoice, "INSERT INTO DUVKA_VEN.CONTAINER (ID_CONTAINER, ID_INVOICE) VALUES (99103, 99101)"},
                       "DELETE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 99103"};
      case Parent::PurchaseOrder:
        // The sequence and the number are both 99102, because some children point at the sequence
        // and others at the year and number together.
        return Parents{{"INSERT INTO DUVKA_MAT.ORDEM_COMPRA (SEQUENCIAL_ORDEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) "
                        "VALUES (99102, 2026, 99102)"},
                       "DELETE FROM DUVKA_MAT.ORDEM_COMPRA WHERE SEQUENCIAL_ORDEM_COMPRA = 99102"};
    }
    // Each of the four values returns inside the switch; this line gives the lambda a result on
    // the path that a compiler cannot rule out.
    return Parents{};
  };
  auto conn = test::DemoServer::Instance().Connect();
  for (const Case& c : cases) {
    const std::string child = std::string("INSERT INTO ") + c.table + " (" + c.columns + ") VALUES (" + c.values + ")";
    // Cuts at the first comma. For CONTAINER_PRODUTO the key becomes "ID_CONTAINER" and its value
    // "99103", and the count below asks for ID_CONTAINER = 99103. A case whose columns do not
    // begin with the parent's key would count the wrong rows.
    const std::string key = std::string(c.columns).substr(0, std::string(c.columns).find(','));
    const std::string parentKey = std::string(c.values).substr(0, std::string(c.values).find(','));
    // For a purchase order's number this leaves out the year. That is enough as long as the demo
    // data has no row of its own with 99102, since the check expects exactly one.
    const std::string children = std::string("SELECT COUNT(*) FROM ") + c.table + " WHERE " + key + " = " + parentKey;
    const Parents made = parents(c.parent);
    // Parents, child and deletion live in one transaction that is rolled back, which is why each
    // case can use the same keys again.
    conn->StartTransaction();
    // ASSERT and not EXPECT: without its parent or its child in place, the outcome of the deletion
    // would say nothing about the key.
    for (const char* insert : made.inserts) ASSERT_EQ(Outcome(*conn, insert), "done 1") << insert;
    ASSERT_EQ(Outcome(*conn, child.c_str()), "done 1") << child;
    EXPECT_EQ(Outcome(*conn, made.remove),
              c.cascades ? "done 1" : "ORA-02292: integrity constraint (" + std::string(c.constraint) + ") violated - child record found")
        << c.table;
    // Read inside the same transaction, before the rollback. A refused deletion must leave the
    // child where it was (1), and a cascading one must have taken it (0).
    EXPECT_EQ(conn->QueryValue(children).AsInteger(), c.cascades ? 0 : 1) << c.table;
    // Takes away the parents made for this case, which is what leaves the child without one in the
    // second half.
    conn->Rollback();
    conn->StartTransaction();
    // The very same insert went through above while its parent was there, so the missing parent is
    // the only reason left to refuse it. Its other keys, such as payment order 8931, are satisfied
    // both times.
    EXPECT_EQ(Outcome(*conn, child.c_str()),
              "ORA-02291: integrity constraint (" + std::string(c.constraint) + ") violated - parent key not found")
        << c.table;
    conn->Rollback();
  }
}

// A container deleted with its lines, certificates, marks and criteria: the
// demo plant's container 821 of order 801 has them all.
TEST(ForeignKeys, AContainerGoesWithEverythingThatBelongsToIt) {
  auto conn = test::DemoServer::Instance().Connect();
  // Counts through the same connection, so within the transaction it sees the deletion before
  // anything is committed.
  const auto belonging = [&] {
    std::string counts;
    for (const char* table : {"CONTAINER_PRODUTO", "CONTAINER_CERTIFICADO", "CONTAINER_SHIPING", "CRITERIO_EXPEDICAO_CONTAINER"})
      counts += conn->QueryValue(std::string("SELECT COUNT(*) FROM DUVKA_VEN.") + table + " WHERE ID_CONTAINER = 821").AsText() + " ";
    return counts;
  };
  // The counts come in the order of the tables: two lines, two certificates, two marks and one
  // criterion. They must not be zero beforehand, or the zeros after the deletion would prove
  // nothing.
  ASSERT_EQ(belonging(), "2 2 2 1 ");
  conn->StartTransaction();
  // The number reported is that of the containers alone; the seven rows that go with it are not
  // counted in.
  EXPECT_EQ(Outcome(*conn, "DELETE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 821"), "done 1");
  EXPECT_EQ(belonging(), "0 0 0 0 ");
  conn->Rollback();
  // The rollback has to bring back the rows removed by the cascade too, not just the container
  // that the statement named.
  EXPECT_EQ(belonging(), "2 2 2 1 ");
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
    // Compares just the beginning, because the number of rows differs from statement to statement;
    // a refusal would begin with "ORA-" and is shown in full.
    EXPECT_EQ(outcome.rfind("done ", 0), 0u) << statement << ": " << outcome;
  }
  conn->Rollback();
  // Both costs of item 502 are back, so the deletions were undone with the transaction and the
  // demo data is as the other tests expect it.
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = 502").AsInteger(), 2);
}

}  // namespace
}  // namespace duvka
