// What a careless or hostile statement gets: Oracle's answer or Oracle's
// error, never a crash, a silent coercion or a hang. One table per concern,
// each row a statement and what Oracle gives for it.
#include <chrono>
#include <string>
#include <thread>

#include "ServerFixture.h"
#include "platform/sql/Roles.h"

namespace duvka::sql::test {
namespace {

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class FidelityTest : public ServerTest {
 protected:
  FidelityTest() {
    conn.ExecuteScript(R"(
      CREATE TABLE DUVKA_VEN.ITEM (ID NUMBER(5) PRIMARY KEY, NOME VARCHAR2(5), PESO NUMBER(5,2), CODIGO VARCHAR2(10), DATA DATE);
      INSERT INTO DUVKA_VEN.ITEM (ID, NOME, PESO, CODIGO) VALUES (1, 'um', 1.5, '7');
      INSERT INTO DUVKA_VEN.ITEM (ID, NOME, PESO, CODIGO) VALUES (2, 'dois', 20, '12');
    )");
  }

  int ErrorOf(const std::string& sql, const Binds& binds = {}) {
    try {
      conn.Execute(sql, binds);
    } catch (const OracleError& e) {
      return e.Code();
    }
    return 0;
  }
};

struct Case {
  std::string statement;
  std::string expected;  // the first row, "done N" for N rows changed, or "ORA-nnnnn" for the error
};

void ExpectCases(Connection& conn, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement.substr(0, 200));
    std::string got;
    try {
      if (conn.Prepare(c.statement).Kind() == StatementKind::Query) got = One(conn, c.statement);
      else got = "done " + std::to_string(conn.Execute(c.statement));
    } catch (const OracleError& e) {
      got = std::string(e.what()).substr(0, 9);
    }
    EXPECT_EQ(got, c.expected);
  }
}

// Chains of one operator run however long they are; nesting beyond the
// server's limit is a clear error.
TEST_F(FidelityTest, LongChainsRunAndDeepNestingFailsCleanly) {
  ExpectCases(conn, {
      {"SELECT 1" + Repeated(" + 1", 9999) + " FROM DUAL", "10000"},
      {"SELECT 100" + Repeated(" - 1 + 2", 3000) + " FROM DUAL", "3100"},
      {"SELECT 3" + Repeated(" * 2 / 2", 2000) + " FROM DUAL", "3"},
      {"SELECT 'x' FROM DUAL WHERE" + Repeated(" 1 = 2 OR", 50000) + " 1 = 1", "x"},
      {"SELECT 'x' FROM DUAL WHERE 1 = 1" + Repeated(" AND 1 = 1", 5000), "x"},
      {"SELECT 'x' FROM DUAL WHERE 1 = 1" + Repeated(" AND 1 = 1", 5000) + " AND 1 = 2", "<no row>"},
      {"SELECT LENGTH('a'" + Repeated(" || 'a'", 2999) + ") FROM DUAL", "3000"},
      {"SELECT SUM(ID" + Repeated(" + ID", 999) + ") FROM DUVKA_VEN.ITEM", "3000"},
      {"SELECT " + Repeated("(", 300) + "1" + Repeated(")", 300) + " FROM DUAL", "ORA-03001"},
      {"SELECT " + Repeated("- ", 5000) + "1 FROM DUAL", "ORA-03001"},
      {"SELECT 1 FROM DUAL WHERE " + Repeated("NOT ", 5000) + "1 = 1", "ORA-03001"},
      {"SELECT " + Repeated("ABS(", 150) + "1" + Repeated(")", 150) + " FROM DUAL", "ORA-03001"},
  });
  EXPECT_EQ(ErrorOf("BEGIN " + Repeated("BEGIN ", 500) + "NULL; " + Repeated("END; ", 501)), 3001);
}

// Text beside a number is read as a number with the session's decimal
// character (',' here), or is ORA-01722; a scalar subquery gives one row.
TEST_F(FidelityTest, ImplicitConversionsAndScalarSubqueries) {
  ExpectCases(conn, {
      {"SELECT '12,5' + 1 FROM DUAL", "13.5"},
      {"SELECT '3' * '4' - ' 2 ' FROM DUAL", "10"},
      {"SELECT 7 / 2 FROM DUAL", "3.5"},
      {"SELECT 'abc' + 1 FROM DUAL", "ORA-01722"},
      {"SELECT '5kg' * 2 FROM DUAL", "ORA-01722"},
      {"SELECT 1 / 0 FROM DUAL", "ORA-01476"},
      {"SELECT SYSDATE * 2 FROM DUAL", "ORA-00932"},
      {"SELECT COUNT(*) FROM DUVKA_VEN.ITEM WHERE CODIGO > 9", "1"},
      {"SELECT COUNT(*) FROM DUVKA_VEN.ITEM WHERE TO_CHAR(ID) > 1", "1"},
      {"SELECT COUNT(*) FROM DUVKA_VEN.ITEM WHERE NOME = 1", "ORA-01722"},
      {"SELECT (SELECT NOME FROM DUVKA_VEN.ITEM WHERE ID = 2) FROM DUAL", "dois"},
      {"SELECT (SELECT NOME FROM DUVKA_VEN.ITEM WHERE ID = 5) FROM DUAL", "<null>"},
      {"SELECT NOME FROM DUVKA_VEN.ITEM WHERE ID = (SELECT ID FROM DUVKA_VEN.ITEM)", "ORA-01427"},
      {"SELECT I.ID, (SELECT MAX(J.ID) FROM DUVKA_VEN.ITEM J WHERE J.ID < I.ID) FROM DUVKA_VEN.ITEM I ORDER BY 1", "1|<null>"},
  });
  EXPECT_EQ(ErrorOf("UPDATE DUVKA_VEN.ITEM SET NOME = (SELECT NOME FROM DUVKA_VEN.ITEM)"), 1427);
  EXPECT_EQ(Rows(conn, "SELECT NOME FROM DUVKA_VEN.ITEM ORDER BY ID"), (std::vector<std::string>{"um", "dois"}));
}

struct WriteCase {
  std::string statement;
  Binds binds;
  std::string expected;  // the row written (ID 3) as NOME|PESO, or "ORA-nnnnn"
};

// Every write fits the column: numbers rounded to the scale and refused
// beyond the precision, text refused beyond its length in characters,
// primary-key columns never NULL. INSERT ... SELECT and UPDATE too.
TEST_F(FidelityTest, WritesFitTheColumnsOrFail) {
  const WriteCase cases[] = {
      {"INSERT INTO DUVKA_VEN.ITEM (ID, NOME, PESO) VALUES (3, 'cinco', 1.23456)", {}, "cinco|1.23"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID, NOME, PESO) VALUES (3, 'ççççç', '2,345')", {}, "ççççç|2.35"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID, NOME, PESO) VALUES (:1, :2, :3)",
       {{"1", Value::Integer(3)}, {"2", Value::Text("bind")}, {"3", Value::Float(999.994)}}, "bind|999.99"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID, NOME) VALUES (3, 'abcdefgh')", {}, "ORA-12899"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID, PESO) VALUES (3, 999.995)", {}, "ORA-01438"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID) VALUES (1234567)", {}, "ORA-01438"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID, PESO) VALUES (3, 'abc')", {}, "ORA-01722"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID, NOME) VALUES (NULL, 'x')", {}, "ORA-01400"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID, NOME, PESO) SELECT ID + 2, NOME, PESO * 1.0001 FROM DUVKA_VEN.ITEM WHERE ID = 1", {}, "um|1.5"},
      {"INSERT INTO DUVKA_VEN.ITEM (ID, NOME) SELECT ID + 2, NOME || 'xxxx' FROM DUVKA_VEN.ITEM WHERE ID = 1", {}, "ORA-12899"},
      {"INSERT INTO DUVKA_VEN.ITEM SELECT ID + 2, NOME, 1000, CODIGO, DATA FROM DUVKA_VEN.ITEM WHERE ID = 1", {}, "ORA-01438"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.statement);
    conn.Execute("DELETE FROM DUVKA_VEN.ITEM WHERE ID = 3");
    std::string got;
    try {
      conn.Execute(c.statement, c.binds);
      got = One(conn, "SELECT NOME, PESO FROM DUVKA_VEN.ITEM WHERE ID = 3");
    } catch (const OracleError& e) {
      got = std::string(e.what()).substr(0, 9);
    }
    EXPECT_EQ(got, c.expected);
  }
  try {
    conn.Execute("UPDATE DUVKA_VEN.ITEM SET NOME = NOME || 'zzzz'");
    ADD_FAILURE() << "a text longer than its column was stored";
  } catch (const OracleError& e) {
    EXPECT_STREQ(e.what(), "ORA-12899: value too large for column \"DUVKA_VEN\".\"ITEM\".\"NOME\" (actual: 6, maximum: 5)");
  }
  try {
    conn.Execute("UPDATE DUVKA_VEN.ITEM SET ID = NULL");
    ADD_FAILURE() << "a key was set to NULL";
  } catch (const OracleError& e) {
    EXPECT_STREQ(e.what(), "ORA-01400: cannot insert NULL into (\"DUVKA_VEN\".\"ITEM\".\"ID\")");
  }
}

struct VariableCase {
  const char* type;
  const char* value;
  const char* shown;     // an expression of X written to a text column
  const char* expected;  // as the column holds it, or "ORA-nnnnn"
};

// A PL/SQL variable converts what is assigned to its declared type, rounds
// to its scale and refuses what does not fit, as SELECT ... INTO does.
TEST_F(FidelityTest, VariablesKeepTheirDeclaredTypes) {
  conn.Execute("CREATE TABLE DUVKA.SAIDA (V VARCHAR2(4000))");
  const VariableCase cases[] = {
      {"NUMBER", "'9'", "CASE WHEN X > 10 THEN 'maior' ELSE 'menor' END", "menor"},
      {"NUMBER", "'abc'", "X", "ORA-06502"},
      {"NUMBER", "SYSDATE", "X", "ORA-06550"},
      {"DATE", "1", "X", "ORA-06550"},
      {"VARCHAR2(5)", "'abcdefgh'", "X", "ORA-06502"},
      {"VARCHAR2(5)", "'ççççç'", "X", "ççççç"},
      {"VARCHAR2(20)", "1.5", "X", "1,5"},
      {"NUMBER(5,2)", "1.23456", "X", "1,23"},
      {"NUMBER(5,2)", "1000", "X", "ORA-06502"},
      {"NUMBER(3)", "'12,6'", "X", "13"},
      {"DATE", "'17/05/2024'", "TO_CHAR(X, 'YYYY-MM-DD')", "2024-05-17"},
      {"DUVKA_VEN.ITEM.NOME%TYPE", "'seis!!'", "X", "ORA-06502"},
  };
  for (const VariableCase& c : cases) {
    std::string block = std::string("DECLARE X ") + c.type + "; BEGIN X := " + c.value +
                        "; INSERT INTO DUVKA.SAIDA VALUES (" + c.shown + "); END;";
    SCOPED_TRACE(block);
    conn.Execute("DELETE FROM DUVKA.SAIDA");
    std::string got;
    try {
      conn.Execute(block);
      got = One(conn, "SELECT V FROM DUVKA.SAIDA");
    } catch (const OracleError& e) {
      got = std::string(e.what()).substr(0, 9);
    }
    EXPECT_EQ(got, c.expected);
  }
  EXPECT_EQ(ErrorOf("DECLARE X VARCHAR2(2); BEGIN SELECT NOME INTO X FROM DUVKA_VEN.ITEM WHERE ID = 2; END;"), 6502);
  EXPECT_EQ(ErrorOf("DECLARE X NUMBER(1) := 10; BEGIN NULL; END;"), 6502);
  EXPECT_EQ(ErrorOf("DECLARE X VARCHAR2(32767) := 'x'; BEGIN LOOP X := X || X; END LOOP; END;"), 6502);
}

// Values stay within Oracle's limits: 4,000 bytes of text in SQL, 32,767
// in PL/SQL, numbers below 10^126, years up to 9999.
TEST_F(FidelityTest, ValuesStayWithinOraclesLimits) {
  ExpectCases(conn, {
      {"SELECT LENGTH(LPAD('x', 1e9)) FROM DUAL", "4000"},
      {"SELECT LENGTH(RPAD('x', 5000, 'ab')) FROM DUAL", "4000"},
      {"SELECT LENGTH(LPAD('x', 2000) || LPAD('y', 2000)) FROM DUAL", "4000"},
      {"SELECT LPAD('x', 3000) || LPAD('y', 3000) FROM DUAL", "ORA-01489"},
      {"SELECT 1e400 FROM DUAL", "ORA-01426"},
      {"SELECT 1e125 * 1e125 FROM DUAL", "ORA-01426"},
      {"SELECT POWER(10, 200) FROM DUAL", "ORA-01426"},
      {"SELECT SYSDATE + 1e9 FROM DUAL", "ORA-01841"},
      {"SELECT TO_CHAR(SYSDATE + 3000000, 'YYYY') FROM DUAL", "ORA-01841"},
      {"SELECT TO_CHAR(SYSDATE + 2000000, 'YYYY') FROM DUAL", "7500"},
  });
  EXPECT_EQ(ErrorOf("DECLARE X VARCHAR2(32767); BEGIN X := LPAD('x', 20000) || LPAD('y', 12767); END;"), 0);
  EXPECT_EQ(ErrorOf("DECLARE X VARCHAR2(32767); BEGIN X := LPAD('x', 20000) || LPAD('y', 12768); END;"), 6502);
  EXPECT_EQ(ErrorOf("INSERT INTO DUVKA_VEN.ITEM (ID, DATA) VALUES (:1, :2)", {{"1", Value::Integer(9)}, {"2", Value::Date(1e9)}}), 1841);
}

// A statement or block that runs too long ends with ORA-01013, by the
// call's time limit or by a cancel from another thread, and the
// connection goes on working.
TEST_F(FidelityTest, RunningCallsCanBeStopped) {
  std::string crossJoin = "SELECT COUNT(*) FROM DUVKA_VEN.ITEM A0";
  for (int i = 1; i < 40; ++i) crossJoin += ", DUVKA_VEN.ITEM A" + std::to_string(i);
  conn.SetCallTimeout(std::chrono::milliseconds(200));
  EXPECT_EQ(ErrorOf("BEGIN LOOP NULL; END LOOP; END;"), 1013);
  EXPECT_EQ(ErrorOf("BEGIN LOOP BEGIN UPDATE DUVKA_VEN.ITEM SET NOME = 'x'; EXCEPTION WHEN OTHERS THEN NULL; END; END LOOP; END;"), 1013);
  EXPECT_EQ(ErrorOf(crossJoin), 1013);
  EXPECT_EQ(One(conn, "SELECT NOME FROM DUVKA_VEN.ITEM WHERE ID = 1"), "um");
  conn.SetCallTimeout(std::chrono::milliseconds(0));
  std::thread canceller([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    conn.Cancel();
  });
  EXPECT_EQ(ErrorOf("DECLARE N NUMBER := 0; BEGIN WHILE N >= 0 LOOP N := N + 1; END LOOP; END;"), 1013);
  canceller.join();
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_VEN.ITEM"), "2");
}

// ROWID finds its row again; USER answers in upper case as Oracle does.
TEST_F(FidelityTest, RowidAndUserAnswerAsOracle) {
  Value rowid = conn.QueryValue("SELECT ROWID FROM DUVKA_VEN.ITEM WHERE ID = 2");
  ASSERT_FALSE(rowid.IsNull());
  EXPECT_EQ(conn.Execute("UPDATE DUVKA_VEN.ITEM SET NOME = 'dez' WHERE ROWID = :R", {{"R", Value::Text(rowid.AsText())}}), 1);
  EXPECT_EQ(One(conn, "SELECT I.NOME FROM DUVKA_VEN.ITEM I WHERE I.ROWID = :R", {{"R", rowid}}), "dez");
  EXPECT_EQ(conn.Execute("DELETE FROM DUVKA_VEN.ITEM WHERE ROWID = :R", {{"R", rowid}}), 1);
  Connection operador(db, "operador");
  EXPECT_EQ(One(operador, "SELECT USER FROM DUAL"), "OPERADOR");
}

// A user logs on only with the user's password; an unknown user and a wrong
// password get the same ORA-01017.
TEST_F(FidelityTest, LogonsNeedTheUsersPassword) {
  conn.Execute("CREATE USER operador IDENTIFIED BY :SENHA", {{"SENHA", Value::Text("s3nha")}});
  EXPECT_EQ(One(*LogOn(db, "Operador", "s3nha"), "SELECT USER FROM DUAL"), "OPERADOR");
  for (const auto& [user, password] : {std::pair{"operador", "errada"}, std::pair{"ninguem", "s3nha"}, std::pair{"operador", ""}}) {
    try {
      LogOn(db, user, password);
      ADD_FAILURE() << user << " logged on with " << password;
    } catch (const OracleError& e) {
      EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
    }
  }
  conn.Execute("ALTER USER OPERADOR IDENTIFIED BY nova");
  EXPECT_THROW(LogOn(db, "operador", "s3nha"), OracleError);
  EXPECT_NO_THROW(LogOn(db, "operador", "nova"));
  EXPECT_EQ(ErrorOf("SELECT * FROM SYS.USERS"), 942);
}

// Bytes that are not UTF-8 come back as they went in, never as other characters.
TEST_F(FidelityTest, TextThatIsNotUtf8KeepsItsBytes) {
  EXPECT_EQ(One(conn, "SELECT UPPER(:T) || SUBSTR(:T, 2, 1) || LENGTH(:T) FROM DUAL", {{"T", Value::Text("a\xE9z")}}),
            "A\xE9Z\xE9" "3");
}

// The smaller habits of Oracle: the session's decimal character both ways,
// names in the case of the format, a time alone on the current month's
// first day, every digit of a large number, errors in Oracle's words.
TEST_F(FidelityTest, SmallerDifferencesFollowOracle) {
  conn.ExecuteScript(R"(
    CREATE TABLE DUVKA.PAI (ID NUMBER(5) PRIMARY KEY);
    CREATE TABLE DUVKA.FILHO (ID NUMBER(5) PRIMARY KEY, PAI NUMBER(5) REFERENCES DUVKA.PAI (ID));
    INSERT INTO DUVKA.PAI VALUES (1);
    INSERT INTO DUVKA.FILHO VALUES (1, 1);
  )");
  ExpectCases(conn, {
      {"SELECT TO_CHAR(1234.5) FROM DUAL", "1234,5"},
      {"SELECT 1.5 || '' FROM DUAL", "1,5"},
      {"SELECT TO_NUMBER('1,5') FROM DUAL", "1.5"},
      {"SELECT TO_NUMBER('1.5') FROM DUAL", "ORA-01722"},
      {"SELECT TO_CHAR(1e20) FROM DUAL", "100000000000000000000"},
      {"SELECT TO_CHAR(TO_DATE('10:00', 'HH24:MI'), 'DD/MM/YYYY HH24:MI') FROM DUAL", "01/05/2024 10:00"},
      {"SELECT TO_CHAR(SYSDATE, 'Month') || TO_CHAR(SYSDATE, 'fmDay') || TO_CHAR(SYSDATE, 'mon DY') FROM DUAL",
       "May      Fridaymay FRI"},
      {"DELETE FROM DUVKA.PAI", "ORA-02292"},
      {"INSERT INTO DUVKA.FILHO VALUES (2, 9)", "ORA-02291"},
  });
  try {
    conn.Execute("BEGIN NADA.FAZ; END;");
    ADD_FAILURE() << "ran";
  } catch (const OracleError& e) {
    EXPECT_STREQ(e.what(), "ORA-06550: PLS-00201: identifier 'NADA.FAZ' must be declared");
  }
}

}  // namespace
}  // namespace duvka::sql::test
