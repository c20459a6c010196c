// The framework's own statements, exactly as the database helpers, the
// session hand-over and the search dialogs send them, run on a small schema.
#include "ServerFixture.h"

namespace duvka::sql::test {
namespace {

class HelperStatementsTest : public ServerTest {
 protected:
  HelperStatementsTest() {
    // The temporary tables need ON COMMIT PRESERVE ROWS: the tests fill them and read them in
    // separate statements without starting a transaction, and DELETE ROWS would empty them at a
    // commit.
    conn.ExecuteScript(R"(
      CREATE GLOBAL TEMPORARY TABLE DUVKA.CLAUSULA_IN (CHAVE NUMBER(10), NUMERO NUMBER, CARACTER VARCHAR2(4000), DATA DATE)
        ON COMMIT PRESERVE ROWS;
      CREATE GLOBAL TEMPORARY TABLE DUVKA.DUVKA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER)
        ON COMMIT PRESERVE ROWS;
      CREATE TABLE DUVKA.CONFIG_DUVKA (CALCULO_FATURAMENTO VARCHAR2(20), DIAS NUMBER(5));
      CREATE TABLE DUVKA_VEN.ENTIDADE (ID_ENTIDADE NUMBER(10) PRIMARY KEY, ATIVA NUMBER(1), NOME VARCHAR2(60));
      CREATE SEQUENCE DUVKA.SQ_NOTIFICACAO;
      INSERT INTO DUVKA.CONFIG_DUVKA VALUES ('METODO_C', 3);
      INSERT INTO DUVKA_VEN.ENTIDADE VALUES (5, 1, 'Frigorífico Norte');
      INSERT INTO DUVKA_VEN.ENTIDADE VALUES (6, 0, 'Casa Sul');
    )");
    // Reads the company from the session at call time, so it may be registered before the company
    // is set below.
    db.Routines().Register("DUVKA.PKG_DUVKA.GET_EMPRESA", [](CallContext& ctx, std::span<const Value>) { return ctx.Conn().GetSession().company; });
    // These return null, so the NVL calls in the lookup test have something to replace with 0.
    for (const char* name : {"DUVKA.PKG_DUVKA.GET_NO_INSERT", "DUVKA.PKG_DUVKA.GET_NO_UPDATE", "DUVKA.PKG_DUVKA.GET_NO_DELETE"})
      db.Routines().Register(name, [](CallContext&, std::span<const Value>) { return Value(); });
    conn.GetSession().company = Value::Integer(1);
  }
};

TEST_F(HelperStatementsTest, LookupsSequencesClockCompanyAndUser) {
  // The bind is text while ID_ENTIDADE is a number, so '5' must still find row 5.
  EXPECT_EQ(One(conn, "SELECT NOME FROM duvka_ven.entidade WHERE ID_ENTIDADE = :1\nAND (ATIVA = 1)", {{"1", Value::Text("5")}}),
            "Frigorífico Norte");
  EXPECT_EQ(One(conn, "SELECT DUVKA.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL"), "1");
  EXPECT_EQ(One(conn, "SELECT SYSDATE \"Data\" FROM DUAL"), "2024-05-17 14:30:15");
  EXPECT_EQ(One(conn, "select DUVKA.PKG_DUVKA.Get_Empresa EMPRESA from dual"), "1");
  EXPECT_EQ(One(conn, "SELECT USER FROM DUAL"), "DUVKA");
  // Entity 6 exists with ATIVA 0, so "0" is a stored value and not a sign of a missing row.
  EXPECT_EQ(One(conn, " select ativa    from duvka_ven.entidade   where id_entidade = :id_entidade ", {{"id_entidade", Value::Integer(6)}}),
            "0");
  EXPECT_EQ(One(conn, "SELECT CALCULO_FATURAMENTO FROM DUVKA.CONFIG_DUVKA"), "METODO_C");
  EXPECT_EQ(One(conn, "SELECT NVL(duvka.pkg_duvka.get_NO_INSERT,0) NO_INSERT, NVL(duvka.pkg_duvka.get_NO_UPDATE,0) NO_UPDATE, "
                      "NVL(duvka.pkg_duvka.get_NO_DELETE,0) NO_DELETE from DUAL"),
            "0|0|0");
}

TEST_F(HelperStatementsTest, KeyedInListRowsByType) {
  conn.Execute("INSERT INTO DUVKA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
               {{"CHAVE", Value::Integer(0)}, {"DADOS", Value::Text("42")}});
  // The date arrives as day-first text and must be converted on its way into the DATE column.
  conn.Execute("INSERT INTO DUVKA.CLAUSULA_IN ( CHAVE , DATA )VALUES ( :CHAVE , :DADOS )",
               {{"CHAVE", Value::Integer(0)}, {"DADOS", Value::Text("17/05/2024")}});
  conn.Execute("INSERT INTO DUVKA.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( :CHAVE , :DADOS )",
               {{"CHAVE", Value::Integer(1)}, {"DADOS", Value::Text("abc")}});
  EXPECT_EQ(Rows(conn, "SELECT CHAVE, NUMERO, CARACTER, TO_CHAR(DATA, 'DD/MM/YYYY') FROM DUVKA.CLAUSULA_IN ORDER BY CHAVE, NUMERO"),
            (std::vector<std::string>{"0|42|<null>|<null>", "0|<null>|<null>|17/05/2024", "1|<null>|abc|<null>"}));  // nulls last
  // Key 0 holds NUMERO 42 and a null; no entity has id 42 and a null matches nothing in an IN
  // list, hence 0.
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_VEN.ENTIDADE WHERE ID_ENTIDADE IN (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE=0)"),
            "0");
  // Removes both rows of key 0, leaving the single row of key 1.
  conn.Execute("DELETE DUVKA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::Integer(0)}});
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN"), "1");
}

TEST_F(HelperStatementsTest, SessionHandOverRowsInOrder) {
  conn.Execute("INSERT INTO DUVKA.DUVKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 2)");
  conn.Execute("INSERT INTO DUVKA.DUVKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*DEFAULT COMPANY', '3', 1)");
  conn.Execute("INSERT INTO DUVKA.DUVKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OUTRO', 'x', 0)");
  // '*BDE*' is five characters, so SUBSTR from 6 leaves the bare name. N_VALUE puts DEFAULT
  // COMPANY (1) before LANGUAGE (2), the reverse of the insert order.
  EXPECT_EQ(Rows(conn, "SELECT SUBSTR(NAME, 6) || '=' || C_VALUE FROM DUVKA.DUVKA_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE"),
            (std::vector<std::string>{"DEFAULT COMPANY=3", "LANGUAGE=2"}));
  EXPECT_EQ(conn.Execute("DELETE FROM DUVKA.DUVKA_SESSION WHERE NAME LIKE '*BDE*%'"), 2);
}

TEST_F(HelperStatementsTest, SearchDialogWrappingWithMarkersAndBoundFilter) {
  // Outside the subquery the column is known only by its quoted alias, so the filter and the order
  // must use "Nome" in that exact case.
  const std::string wrapped =
      "SELECT * FROM (\nSELECT ID_ENTIDADE \"Código\", NOME \"Nome\" FROM DUVKA_VEN.ENTIDADE\n) \n/* Clausula WHERE */\n"
      "WHERE UPPER(\"Nome\") LIKE UPPER(:VALOR)\n/* Clausula ORDER BY */\nORDER BY \"Nome\"";
  // The columns are read with no value bound to :VALOR.
  Statement st = conn.Prepare(wrapped);
  EXPECT_EQ(st.Columns()[0].name, "Código");
  EXPECT_EQ(Rows(conn, wrapped, {{"VALOR", Value::Text("%frigo%")}}), std::vector<std::string>{"5|Frigorífico Norte"});
}

}  // namespace
}  // namespace duvka::sql::test
