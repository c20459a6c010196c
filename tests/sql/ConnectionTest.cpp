// Connections, transactions, session state, sequences, temporary tables,
// binds, server routines and roles.
#include <sqlite3.h>

#include <cstdlib>

#include "ServerFixture.h"

namespace duvka::sql::test {
namespace {

// Checks what one session may see and change by running SQL on the fixture's conn and, where
// isolation matters, on a second Connection to the same db. What the second one reads shows
// whether work was committed, is still pending or is private to its session. Refusals are expected
// as OracleError, with the code or full text compared where it matters to the client. Two tests go
// below this layer to the SQLite handle, one to limit the database's size and one to look at
// stored rows directly.
class ConnectionTest : public ServerTest {
 protected:
  ConnectionTest() {
    conn.ExecuteScript(R"(
      CREATE TABLE DUVKA.CONFIG_DUVKA (ID NUMBER(5) PRIMARY KEY, CALCULO_FATURAMENTO VARCHAR2(20));
      CREATE SEQUENCE DUVKA.SQ_NOTIFICACAO START WITH 100 INCREMENT BY 1 NOCACHE;
      CREATE GLOBAL TEMPORARY TABLE DUVKA.CLAUSULA_IN (CHAVE NUMBER(10), NUMERO NUMBER, CARACTER VARCHAR2(4000), DATA DATE)
        ON COMMIT PRESERVE ROWS;
    )");
  }
};

TEST_F(ConnectionTest, EachConnectionHasItsOwnTransaction) {
  Connection other(db);
  conn.StartTransaction();
  EXPECT_TRUE(conn.InTransaction());
  conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (1, 'METODO_C')");
  // The other session must read the state before the insert, and must do so without waiting for
  // conn's open transaction to end.
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM DUVKA.CONFIG_DUVKA"), "0");
  conn.Rollback();
  EXPECT_FALSE(conn.InTransaction());
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA.CONFIG_DUVKA"), "0");
  conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (1, 'METODO_C')");  // autocommit
  EXPECT_EQ(One(other, "SELECT CALCULO_FATURAMENTO FROM DUVKA.CONFIG_DUVKA"), "METODO_C");
}

TEST_F(ConnectionTest, CommitInsideABlockCommitsTheClientsWorkAndItsCommitStillSucceeds) {
  Connection other(db);
  conn.StartTransaction();
  conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (1, 'A')");
  conn.Execute("BEGIN INSERT INTO DUVKA.CONFIG_DUVKA VALUES (2, 'B'); COMMIT; END;");
  // Both rows are visible outside, the client's and the block's, since COMMIT ends the whole
  // transaction and not just the block's part. The client has not committed yet, so its connection
  // still reports a transaction and its own Commit must succeed with nothing left to write.
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM DUVKA.CONFIG_DUVKA"), "2");
  EXPECT_TRUE(conn.InTransaction());
  EXPECT_NO_THROW(conn.Commit());
  EXPECT_FALSE(conn.InTransaction());
}

// A disk that fills up in the middle of a write (a database that may grow
// only a few pages): the error says so, whatever undoing follows it, and no
// row of the transaction is written, also when its client goes on and commits.
TEST_F(ConnectionTest, AFullDiskIsReportedAsSuchAndNothingOfTheTransactionIsWritten) {
  conn.Execute("CREATE TABLE DUVKA.ANEXO (ID NUMBER(10), TEXTO VARCHAR2(4000))");
  const std::string fill = "FOR i IN 1..200 LOOP INSERT INTO DUVKA.ANEXO VALUES (i, RPAD('x', 4000, 'x')); END LOOP;";
  // The second case swallows every error in its handler, yet the client must still be told that
  // the disk was full. The third has a row from before the block, which must vanish with the rest
  // and not be committed by itself.
  const struct {
    const char* name;
    std::string block;
    bool wroteBefore;
  } cases[] = {
      {"a block alone", "BEGIN " + fill + " END;", false},
      {"a block that handles every error", "BEGIN " + fill + " EXCEPTION WHEN OTHERS THEN NULL; END;", false},
      {"a block in a transaction that wrote before", "BEGIN " + fill + " END;", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sqlite3_stmt* st = nullptr;
    // The size is measured again for each case, so each may grow by 20 pages from where it starts.
    // With SQLite's default page of 4096 bytes that is 81,920 bytes, against about 800,000 for 200
    // rows of 4000 characters, so the block fails partway. The count has to be read before the
    // statement is finalized.
    sqlite3_prepare_v2(conn.Handle(), "PRAGMA page_count", -1, &st, nullptr);
    sqlite3_step(st);
    const std::string limit = "PRAGMA max_page_count = " + std::to_string(sqlite3_column_int64(st, 0) + 20);
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_exec(conn.Handle(), limit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    if (c.wroteBefore) {
      conn.StartTransaction();
      conn.Execute("INSERT INTO DUVKA.ANEXO VALUES (0, 'antes')");
    }
    try {
      conn.Execute(c.block);
      FAIL() << "the disk never filled";
    } catch (const OracleError& e) {
      EXPECT_EQ(e.Code(), 1653) << e.what();
    }
    if (c.wroteBefore) {
      // This row is small, but after the failure the transaction takes no more writes; accepting
      // it would let a partial transaction look whole.
      EXPECT_THROW(conn.Execute("INSERT INTO DUVKA.ANEXO VALUES (-1, 'depois')"), OracleError);
      try {
        // Commit must fail with the disk error again, and it also ends the transaction, so the
        // next case can start its own.
        conn.Commit();
        FAIL() << "a commit of the rest was taken for the whole";
      } catch (const OracleError& e) {
        EXPECT_EQ(e.Code(), 1653) << e.what();
      }
      EXPECT_FALSE(conn.InTransaction());
    }
    EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA.ANEXO"), "0");
  }
}

TEST_F(ConnectionTest, TemporaryTableRowsArePrivateAndSurviveCommit) {
  Connection other(db);
  conn.StartTransaction();
  conn.Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :DADOS)",
               {{"CHAVE", Value::Integer(0)}, {"DADOS", Value::Text("15")}});
  conn.Commit();
  other.Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 99)");
  EXPECT_EQ(Rows(conn, "SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 0"), std::vector<std::string>{"15"});
  EXPECT_EQ(Rows(other, "SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE=0"), std::vector<std::string>{"99"});
  // Both sessions have a row under key 0, so a delete that reached beyond its own session would
  // empty conn's table too.
  other.Execute("DELETE DUVKA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::Integer(0)}});
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN"), "1");
}

TEST_F(ConnectionTest, SequencesGiveNextAndCurrentValuesPerSession) {
  EXPECT_EQ(One(conn, "SELECT DUVKA.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL"), "100");
  EXPECT_EQ(One(conn, "SELECT duvka.sq_notificacao.nextval FROM dual"), "101");
  EXPECT_EQ(One(conn, "SELECT DUVKA.SQ_NOTIFICACAO.CURRVAL FROM DUAL"), "101");
  Connection other(db);
  // CURRVAL is the last value this session drew, so it fails before the session's first NEXTVAL,
  // although conn has already drawn 101.
  EXPECT_THROW(other.QueryValue("SELECT DUVKA.SQ_NOTIFICACAO.CURRVAL FROM DUAL"), OracleError);
  // a sequence read left open holds no lock on the others
  Cursor open = other.Query("SELECT DUVKA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL");
  ASSERT_TRUE(open.Next());
  EXPECT_EQ(open[0].AsInteger(), 102);
  EXPECT_EQ(One(conn, "SELECT DUVKA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"), "103");
  // The cursor on the other connection is still open here, so this write succeeds only if drawing
  // a sequence value left no lock behind.
  conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (1, 'x')");
}

TEST_F(ConnectionTest, BindsByNameAnyCaseRepeatedAndByPosition) {
  conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (1, 'x:y')");
  conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (2, 'B')");
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA.CONFIG_DUVKA WHERE ID = :id OR ID = :ID + 1", {{"Id", Value::Integer(1)}}), "2");
  // The colons inside the comment and inside the quoted ':x' are not binds, so just 1 and OLD_ID
  // are found. Positions count from 1 in order of appearance; with 'z' bound second, ':x' <> 'z'
  // is true and the row with ID 1 comes back.
  Statement st = conn.Prepare("SELECT CALCULO_FATURAMENTO /* :nao_bind */ FROM DUVKA.CONFIG_DUVKA WHERE ID = :1 AND ':x' <> :OLD_ID");
  EXPECT_EQ(st.ParamNames(), (std::vector<std::string>{"1", "OLD_ID"}));
  st.Bind(1, Value::Integer(1)).Bind(2, Value::Text("z"));
  Cursor c = st.Open();
  ASSERT_TRUE(c.Next());
  EXPECT_EQ(c[0].AsText(), "x:y");
  EXPECT_FALSE(c.Next());
  Statement unbound = conn.Prepare("SELECT * FROM DUVKA.CONFIG_DUVKA WHERE ID = :ID");
  EXPECT_THROW(unbound.Open(), OracleError);
}

TEST_F(ConnectionTest, DmlReportsRowsTouched) {
  conn.Execute("INSERT INTO /*PRG# 8212*/ DUVKA.CONFIG_DUVKA VALUES (1, 'A')");
  conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (2, 'A')");
  EXPECT_EQ(conn.Execute("UPDATE DUVKA.CONFIG_DUVKA C SET C.CALCULO_FATURAMENTO = 'B' WHERE C.CALCULO_FATURAMENTO = 'A'"), 2);
  EXPECT_EQ(conn.Execute("DELETE DUVKA.CONFIG_DUVKA WHERE ID = 1"), 1);
}

// Whatever a native routine called from SQL throws becomes the statement's
// error (nothing unwinds through SQLite's frames), and the connection goes on.
TEST_F(ConnectionTest, AnythingARoutineThrowsInsideAStatementBecomesItsError) {
  // This type does not derive from std::exception, so it has no text to pass on and can be caught
  // only by a catch-all.
  struct NotAnException {};
  const std::pair<Routine, const char*> cases[] = {
      {[](CallContext&, std::span<const Value>) -> Value { throw OracleError(20001, "Pedido bloqueado"); },
       "ORA-20001: Pedido bloqueado"},
      {[](CallContext&, std::span<const Value>) -> Value { throw std::out_of_range("vector::at"); },
       "ORA-00600: internal error code, arguments: [vector::at]"},
      {[](CallContext&, std::span<const Value>) -> Value { throw NotAnException{}; },
       "ORA-00600: internal error code, arguments: [unknown exception]"},
  };
  for (const auto& [routine, expected] : cases) {
    // Registering the same name again replaces the routine, which is how each pass gets its own
    // error.
    db.Routines().Register("DUVKA.PKG_DUVKA.FALHA", routine);
    try {
      conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (1, DUVKA.PKG_DUVKA.FALHA)");
      ADD_FAILURE() << "the routine's error was lost";
    } catch (const OracleError& e) {
      EXPECT_STREQ(e.what(), expected);
    }
    EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA.CONFIG_DUVKA"), "0");
  }
}

TEST_F(ConnectionTest, NativeRoutinesSeeTheCallingSession) {
  db.Routines().Register("DUVKA.PKG_DUVKA.SET_EMPRESA", [](CallContext& ctx, std::span<const Value> args) {
    ctx.Conn().GetSession().company = args[0];
    return Value();
  });
  db.Routines().Register("DUVKA.PKG_DUVKA.GET_EMPRESA",
                         [](CallContext& ctx, std::span<const Value>) { return ctx.Conn().GetSession().company; });
  // This routine runs a query on the connection that is in the middle of the SELECT calling it, so
  // a statement must allow another one inside it.
  db.Routines().Register("DUVKA.PKG_DUVKA.CONTA_CONFIG", [](CallContext& ctx, std::span<const Value>) {
    return ctx.Conn().QueryValue("SELECT COUNT(*) FROM DUVKA.CONFIG_DUVKA");
  });
  Connection other(db);
  conn.Execute("BEGIN DUVKA.PKG_DUVKA.SET_EMPRESA(:empresa); END;", {{"empresa", Value::Float(3)}});
  other.Execute("BEGIN DUVKA.PKG_DUVKA.SET_EMPRESA(:empresa); END;", {{"empresa", Value::Float(7)}});
  EXPECT_EQ(One(conn, "select DUVKA.PKG_DUVKA.Get_Empresa EMPRESA from dual"), "3");
  EXPECT_EQ(One(other, "select DUVKA.PKG_DUVKA.Get_Empresa() EMPRESA from dual"), "7");
  conn.Execute("INSERT INTO DUVKA.CONFIG_DUVKA VALUES (1, 'A')");
  EXPECT_EQ(One(conn, "SELECT NVL(duvka.pkg_duvka.conta_config, 0) FROM DUAL"), "1");
  try {
    conn.Execute("BEGIN DUVKA.PKG_NAO_EXISTE.FAZ; END;");
    FAIL();
  } catch (const OracleError& e) {
    EXPECT_EQ(e.Code(), 6550);
  }
}

TEST_F(ConnectionTest, ApplicationErrorsFromRoutinesKeepTheirCode) {
  db.Routines().Register("DUVKA.PKG_ERRO.FALHA", [](CallContext&, std::span<const Value>) -> Value {
    throw OracleError(20123, "Pedido bloqueado");
  });
  try {
    conn.QueryValue("SELECT DUVKA.PKG_ERRO.FALHA FROM DUAL");
    FAIL();
  } catch (const OracleError& e) {
    EXPECT_EQ(e.Code(), 20123);
    EXPECT_STREQ(e.what(), "ORA-20123: Pedido bloqueado");
  }
}

TEST_F(ConnectionTest, SetRoleNeedsTheRoleCredentialAndNeverShowsIt) {
  conn.Execute("CREATE ROLE DUVKA_USER IDENTIFIED BY :CREDENCIAL", {{"CREDENCIAL", Value::Text("s3gr3d0-teste")}});
  Connection other(db);
  try {
    other.Execute("SET ROLE DUVKA_USER IDENTIFIED BY errado99");
    FAIL();
  } catch (const OracleError& e) {
    EXPECT_EQ(e.Code(), 1979);
    EXPECT_EQ(std::string(e.what()).find("errado99"), std::string::npos);
  }
  EXPECT_TRUE(other.GetSession().role.empty());
  // The credential contains a hyphen, so it has to stand in double quotes here.
  other.Execute("SET ROLE DUVKA_USER IDENTIFIED BY \"s3gr3d0-teste\"");
  EXPECT_EQ(other.GetSession().role, "DUVKA_USER");
  // Starting at -1 makes the check fail if the query breaks and the callback never runs; 0 would
  // pass unnoticed.
  int clear = -1;
  sqlite3_exec(conn.Handle(), "SELECT COUNT(*) FROM \"SYS.ROLES\" WHERE instr(HASH, 's3gr3d0') OR instr(SALT, 's3gr3d0')",
               [](void* out, int, char** values, char**) {
                 *static_cast<int*>(out) = std::atoi(values[0]);
                 return 0;
               },
               &clear, nullptr);
  EXPECT_EQ(clear, 0);
}

TEST_F(ConnectionTest, ServerClockDrivesSysdate) {
  Value now = conn.QueryValue("SELECT SYSDATE \"Data\" FROM DUAL");
  ASSERT_EQ(now.Type(), ValueType::Date);
  EXPECT_DOUBLE_EQ(now.AsDate(), DateFromParts(2024, 5, 17, 14, 30, 15));
  EXPECT_EQ(One(conn, "SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"), "17/05/2024 14:30:15");
}

TEST_F(ConnectionTest, DatesRoundTripThroughBinds) {
  conn.Execute("CREATE TABLE DUVKA.AGENDA (ID NUMBER(5), QUANDO DATE)");
  conn.Execute("INSERT INTO DUVKA.AGENDA VALUES (1, :D)", {{"D", Value::Date(DateFromParts(2023, 12, 31, 23, 59, 58))}});
  EXPECT_EQ(One(conn, "SELECT ID FROM DUVKA.AGENDA WHERE QUANDO > :D", {{"D", Value::Date(DateFromParts(2023, 12, 31))}}), "1");
  // Dates count in days, so 1/24/60/60*2 is two seconds and 23:59:58 moves to midnight of the next
  // year. Such a fraction is not exact in binary, so formatting must round to the second; cutting
  // could show 23:59:59.
  EXPECT_EQ(One(conn, "SELECT TO_CHAR(QUANDO + 1/24/60/60*2, 'DD/MM/YYYY HH24:MI:SS') FROM DUVKA.AGENDA"), "01/01/2024 00:00:00");
  Value truncated = conn.QueryValue("SELECT TRUNC(:D) FROM DUAL", {{"D", Value::Date(DateFromParts(2023, 12, 31, 23, 59, 58))}});
  ASSERT_EQ(truncated.Type(), ValueType::Date);
  EXPECT_DOUBLE_EQ(truncated.AsDate(), DateFromParts(2023, 12, 31));
}

TEST_F(ConnectionTest, TextWrittenToNumberAndDateColumnsIsConvertedOrRefused) {
  conn.Execute("CREATE TABLE DUVKA.MEDIDA (ID NUMBER(5), PESO NUMBER(12,3), QUANDO DATE)");
  // Text follows the session's formats: '1,5' has a decimal comma and is 1.5, which doubled gives
  // 3, and '05/03/2024' is day first, 5 March. The ID added to 1 gives 2, so it too was stored as
  // a number.
  conn.Execute("INSERT INTO DUVKA.MEDIDA (ID, PESO, QUANDO) VALUES (:1, :2, :3)",
               {{"1", Value::Text("1")}, {"2", Value::Text("1,5")}, {"3", Value::Text("05/03/2024")}});
  EXPECT_EQ(One(conn, "SELECT ID + 1, PESO * 2, TO_CHAR(QUANDO, 'YYYY-MM-DD') FROM DUVKA.MEDIDA"), "2|3|2024-03-05");
  conn.Execute("UPDATE DUVKA.MEDIDA SET PESO = :P", {{"P", Value::Text("2,25")}});
  EXPECT_EQ(One(conn, "SELECT PESO FROM DUVKA.MEDIDA"), "2.25");
  try {
    conn.Execute("UPDATE DUVKA.MEDIDA SET PESO = 'muito'");
    FAIL();
  } catch (const OracleError& e) {
    EXPECT_EQ(e.Code(), 1722);
  }
  EXPECT_THROW(conn.Execute("INSERT INTO DUVKA.MEDIDA VALUES (1, 2)"), OracleError);  // not enough values
}

}  // namespace
}  // namespace duvka::sql::test
