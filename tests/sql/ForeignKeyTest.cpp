// Foreign keys and indexes declared in Oracle's forms: a parent that still
// has children cannot go or change its key (ORA-02292), a row cannot point
// at a parent that is not there (ORA-02291), each error naming the
// constraint as Oracle does; cascades run; a refused statement leaves the
// transaction's earlier work in place; an index is used by the plan.
#include "ServerFixture.h"
#include "platform/sql/QueryPlan.h"

namespace duvka::sql::test {
namespace {

class ForeignKeyTest : public ServerTest {
 protected:
  ForeignKeyTest() {
    conn.ExecuteScript(R"(
      CREATE TABLE DUVKA_VEN.PEDIDO (ANO NUMBER(4) NOT NULL, NUMERO NUMBER(6) NOT NULL, CONSTRAINT PK_PEDIDO PRIMARY KEY (ANO, NUMERO));
      CREATE TABLE DUVKA_VEN.ITEM (
        ID NUMBER(6) CONSTRAINT PK_ITEM PRIMARY KEY,
        ANO NUMBER(4),
        NUMERO NUMBER(6),
        CONSTRAINT FK_ITEM_PEDIDO FOREIGN KEY (ANO, NUMERO) REFERENCES DUVKA_VEN.PEDIDO (ANO, NUMERO)
      );
      CREATE TABLE DUVKA_VEN.LOTE (
        ID NUMBER(6) PRIMARY KEY,
        ID_ITEM NUMBER(6) CONSTRAINT FK_LOTE_ITEM REFERENCES DUVKA_VEN.ITEM (ID) ON DELETE CASCADE,
        ID_ORIGEM NUMBER(6) REFERENCES DUVKA_VEN.ITEM ON DELETE SET NULL
      );
      CREATE TABLE DUVKA_VEN.ETIQUETA (ID NUMBER(6) PRIMARY KEY, ID_LOTE NUMBER(6) REFERENCES DUVKA_VEN.LOTE (ID));
      CREATE UNIQUE INDEX DUVKA_VEN.UK_ETIQUETA ON DUVKA_VEN.ETIQUETA (ID_LOTE) TABLESPACE INDICES;
      CREATE INDEX DUVKA_VEN.IX_ITEM_PEDIDO ON DUVKA_VEN.ITEM (ANO, NUMERO) PCTFREE 10;
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (2026, 1);
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (2026, 2);
      INSERT INTO DUVKA_VEN.ITEM VALUES (10, 2026, 1);
      INSERT INTO DUVKA_VEN.ITEM VALUES (11, 2026, 1);
      INSERT INTO DUVKA_VEN.LOTE VALUES (100, 10, 11);
      INSERT INTO DUVKA_VEN.LOTE VALUES (101, 11, NULL);
      INSERT INTO DUVKA_VEN.ETIQUETA VALUES (1000, 101);
    )");
  }

  std::string Outcome(const std::string& sql) {
    try {
      return "done " + std::to_string(conn.Execute(sql));
    } catch (const OracleError& e) {
      return e.what();
    }
  }
};

TEST_F(ForeignKeyTest, EachStatementKindGetsOraclesErrorNamingTheConstraint) {
  const char* childFound = " violated - child record found";
  const char* parentMissing = " violated - parent key not found";
  struct Case {
    std::string statement, outcome;
  };
  for (const Case& c : std::vector<Case>{
           {"DELETE FROM DUVKA_VEN.PEDIDO WHERE NUMERO = 1", std::string("ORA-02292: integrity constraint (DUVKA_VEN.FK_ITEM_PEDIDO)") + childFound},
           {"UPDATE DUVKA_VEN.PEDIDO SET NUMERO = 3 WHERE NUMERO = 1", std::string("ORA-02292: integrity constraint (DUVKA_VEN.FK_ITEM_PEDIDO)") + childFound},
           {"INSERT INTO DUVKA_VEN.ITEM VALUES (12, 2026, 9)", std::string("ORA-02291: integrity constraint (DUVKA_VEN.FK_ITEM_PEDIDO)") + parentMissing},
           {"UPDATE DUVKA_VEN.ITEM SET NUMERO = 9 WHERE ID = 10", std::string("ORA-02291: integrity constraint (DUVKA_VEN.FK_ITEM_PEDIDO)") + parentMissing},
           {"INSERT INTO DUVKA_VEN.LOTE (ID, ID_ITEM) VALUES (102, 99)", std::string("ORA-02291: integrity constraint (DUVKA_VEN.FK_LOTE_ITEM)") + parentMissing},
           // Keys declared without a name are named by the server, as Oracle does.
           {"INSERT INTO DUVKA_VEN.LOTE (ID, ID_ORIGEM) VALUES (102, 99)", std::string("ORA-02291: integrity constraint (DUVKA_VEN.SYS_C0000001)") + parentMissing},
           {"INSERT INTO DUVKA_VEN.ETIQUETA VALUES (1001, 555)", std::string("ORA-02291: integrity constraint (DUVKA_VEN.SYS_C0000002)") + parentMissing},
           // A cascade that reaches a grandchild with children of its own is refused at the grandchild's key.
           {"DELETE FROM DUVKA_VEN.ITEM WHERE ID = 11", std::string("ORA-02292: integrity constraint (DUVKA_VEN.SYS_C0000002)") + childFound},
           // Rows whose key is null, or whose parent exists, pass.
           {"INSERT INTO DUVKA_VEN.ITEM VALUES (12, NULL, NULL)", "done 1"},
           {"INSERT INTO DUVKA_VEN.ITEM VALUES (13, 2026, 2)", "done 1"},
           {"UPDATE DUVKA_VEN.PEDIDO SET NUMERO = 5 WHERE NUMERO = 2 AND 1 = 0", "done 0"},
       }) {
    EXPECT_EQ(Outcome(c.statement), c.outcome) << c.statement;
  }
}

TEST_F(ForeignKeyTest, CascadesRunAndARefusedStatementKeepsTheTransactionsWork) {
  conn.StartTransaction();
  conn.Execute("INSERT INTO DUVKA_VEN.PEDIDO VALUES (2026, 7)");
  EXPECT_EQ(Outcome("DELETE FROM DUVKA_VEN.PEDIDO"),
            "ORA-02292: integrity constraint (DUVKA_VEN.FK_ITEM_PEDIDO) violated - child record found");
  // Deleting an item takes its lots along (ON DELETE CASCADE) and empties
  // the other lots' reference to it (ON DELETE SET NULL).
  EXPECT_EQ(Outcome("DELETE FROM DUVKA_VEN.ITEM WHERE ID = 10"), "done 1");
  EXPECT_EQ(Rows(conn, "SELECT ID, NVL(TO_CHAR(ID_ITEM), '-'), NVL(TO_CHAR(ID_ORIGEM), '-') FROM DUVKA_VEN.LOTE ORDER BY ID"),
            (std::vector<std::string>{"101|11|-"}));
  // Children first, then the parent: what a screen that deletes in that order does.
  EXPECT_EQ(Outcome("DELETE FROM DUVKA_VEN.ETIQUETA"), "done 1");
  EXPECT_EQ(Outcome("DELETE FROM DUVKA_VEN.ITEM"), "done 1");
  EXPECT_EQ(Outcome("DELETE FROM DUVKA_VEN.PEDIDO WHERE NUMERO = 1"), "done 1");
  conn.Commit();
  EXPECT_EQ(Rows(conn, "SELECT ANO || '/' || NUMERO FROM DUVKA_VEN.PEDIDO ORDER BY NUMERO"),
            (std::vector<std::string>{"2026/2", "2026/7"}));
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_VEN.LOTE"), "0");
}

TEST_F(ForeignKeyTest, NamesAreKeptWithTheTableAndIndexesServeTheJoins) {
  EXPECT_EQ(Outcome("CREATE TABLE DUVKA_VEN.OUTRO (ID NUMBER(6), ANO NUMBER(4), NUMERO NUMBER(6), "
                    "CONSTRAINT FK_ITEM_PEDIDO FOREIGN KEY (ANO, NUMERO) REFERENCES DUVKA_VEN.PEDIDO (ANO, NUMERO))"),
            "ORA-02264: name already used by an existing constraint");
  EXPECT_EQ(Outcome("DROP TABLE DUVKA_VEN.ETIQUETA"), "done 0");
  EXPECT_EQ(Outcome("CREATE TABLE DUVKA_VEN.ETIQUETA (ID NUMBER(6), ID_LOTE NUMBER(6) CONSTRAINT FK_ETIQUETA_LOTE REFERENCES DUVKA_VEN.LOTE)"),
            "done 0");
  EXPECT_EQ(Outcome("INSERT INTO DUVKA_VEN.ETIQUETA VALUES (1, 7)"),
            "ORA-02291: integrity constraint (DUVKA_VEN.FK_ETIQUETA_LOTE) violated - parent key not found");
  EXPECT_EQ(Outcome("INSERT INTO DUVKA_VEN.LOTE (ID) VALUES (101)"), "ORA-00001: unique constraint (DUVKA_VEN.LOTE.ID) violated");

  std::string plan;
  for (const PlanStep& step : QueryPlan(conn, "SELECT P.NUMERO, (SELECT COUNT(*) FROM DUVKA_VEN.ITEM I WHERE I.ANO = P.ANO AND I.NUMERO = P.NUMERO) "
                                              "FROM DUVKA_VEN.PEDIDO P"))
    plan += std::string(2 * step.depth, ' ') + step.detail + "\n";
  EXPECT_NE(plan.find("SEARCH I USING COVERING INDEX DUVKA_VEN.IX_ITEM_PEDIDO (ANO=? AND NUMERO=?)"), std::string::npos) << plan;
  EXPECT_TRUE(ScansPerRow(QueryPlan(conn, "SELECT (SELECT COUNT(*) FROM DUVKA_VEN.ITEM I WHERE I.ANO = P.ANO AND I.NUMERO = P.NUMERO) "
                                          "FROM DUVKA_VEN.PEDIDO P")).empty());
  EXPECT_EQ(ScansPerRow(QueryPlan(conn, "SELECT (SELECT COUNT(*) FROM DUVKA_VEN.LOTE L WHERE L.ID_ORIGEM = P.NUMERO) FROM DUVKA_VEN.PEDIDO P")),
            (std::vector<std::string>{"L"}));
}

}  // namespace
}  // namespace duvka::sql::test
