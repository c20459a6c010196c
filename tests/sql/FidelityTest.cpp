// What a careless or hostile statement gets: Oracle's answer or Oracle's
// error, never a crash, a silent coercion or a hang. One table per concern,
// each row a statement and what Oracle gives for it.
#include <string>

#include "ServerFixture.h"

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
  std::string expected;  // the first row, or "ORA-nnnnn" for the error
};

void ExpectCases(Connection& conn, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement.substr(0, 200));
    std::string got;
    try {
      got = One(conn, c.statement);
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

}  // namespace
}  // namespace duvka::sql::test
