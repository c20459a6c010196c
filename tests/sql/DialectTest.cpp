// The Oracle dialect on small data: each case is a statement and the rows
// Oracle gives for it.
#include "ServerFixture.h"
#include "platform/sql/QueryPlan.h"

namespace duvka::sql::test {
namespace {

// The tables and rows that the cases below count on. GoogleTest builds a new fixture object for
// each test, so the script runs before each of them, and a test may change rows without regard to
// the next.
class DialectTest : public ServerTest {
 protected:
  DialectTest() {
    // The gaps matter as much as the rows: order 3 names client 99, who does not exist, and has
    // neither date nor value; client 11 has no city and client 12 names city 3, which is absent.
    // 'Segundo' alone starts with a capital, so it sorts before the other order names. A row added
    // here changes counts and sums throughout the tests, such as the total VALOR of 1234.5 + 0.5 -
    // 7 = 1228.
    conn.ExecuteScript(R"(
      CREATE TABLE DUVKA_VEN.PEDIDO (ID_PEDIDO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), ID_CLIENTE NUMBER(10),
                                     DATA DATE, VALOR NUMBER(12,2), SITUACAO CHAR(1));
      CREATE TABLE DUVKA_VEN.CLIENTE (ID_CLIENTE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), ID_CIDADE NUMBER(10), TIPO CHAR(1));
      CREATE TABLE DUVKA_GER.CIDADE (ID_CIDADE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), UF CHAR(2));
      CREATE TABLE DUVKA_PCP.ARVORE (ID NUMBER(10), PAI NUMBER(10), NOME VARCHAR2(20));
      INSERT INTO DUVKA_GER.CIDADE VALUES (1, 'Sinop', 'MT');
      INSERT INTO DUVKA_GER.CIDADE VALUES (2, 'Iguatemi', 'MS');
      INSERT INTO DUVKA_VEN.CLIENTE VALUES (10, 'Frigo Norte', 1, 'J');
      INSERT INTO DUVKA_VEN.CLIENTE VALUES (11, 'Casa Sul', NULL, 'F');
      INSERT INTO DUVKA_VEN.CLIENTE VALUES (12, 'Sem Cidade', 3, 'J');
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (1, 'primeiro', 10, TO_DATE('05/03/2024 08:15', 'DD/MM/YYYY HH24:MI'), 1234.5, 'A');
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (2, 'Segundo', 11, TO_DATE('06/03/2024', 'DD/MM/YYYY'), 0.5, 'C');
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (3, 'terceiro', 99, NULL, NULL, 'A');
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (4, 'quarto', 12, TO_DATE('01/01/2024', 'DD/MM/YYYY'), -7, 'A');
      INSERT INTO DUVKA_PCP.ARVORE VALUES (1, NULL, 'raiz');
      INSERT INTO DUVKA_PCP.ARVORE VALUES (2, 1, 'a');
      INSERT INTO DUVKA_PCP.ARVORE VALUES (3, 1, 'b');
      INSERT INTO DUVKA_PCP.ARVORE VALUES (4, 2, 'a1');
    )");
  }
};

// One query in two spellings: with (+) in the WHERE, and with LEFT JOIN, whose result serves as
// the expected one.
struct JoinCase {
  const char* oracle;
  const char* ansi;
};

// Old-style outer joins give exactly the rows of the ANSI joins.
TEST_F(DialectTest, OuterJoinsMatchAnsiJoins) {
  // Order 3 is the row that tells an outer join from an inner one, since client 99 is missing and
  // its name comes out NULL. With TIPO = 'J' inside the join, order 2 also stays, but without the
  // name of its 'F' client; in the WHERE the same test would drop it. In the chain only order 1
  // reaches a city, Sinop. The last case keeps order 3 alone.
  const JoinCase cases[] = {
      {"SELECT P.ID_PEDIDO, C.NOME FROM DUVKA_VEN.PEDIDO P, DUVKA_VEN.CLIENTE C WHERE P.ID_CLIENTE = C.ID_CLIENTE(+) ORDER BY 1",
       "SELECT P.ID_PEDIDO, C.NOME FROM DUVKA_VEN.PEDIDO P LEFT JOIN DUVKA_VEN.CLIENTE C ON P.ID_CLIENTE = C.ID_CLIENTE ORDER BY 1"},
      {"SELECT P.ID_PEDIDO, C.NOME FROM DUVKA_VEN.CLIENTE C, DUVKA_VEN.PEDIDO P WHERE C.ID_CLIENTE(+) = P.ID_CLIENTE ORDER BY 1",
       "SELECT P.ID_PEDIDO, C.NOME FROM DUVKA_VEN.PEDIDO P LEFT JOIN DUVKA_VEN.CLIENTE C ON P.ID_CLIENTE = C.ID_CLIENTE ORDER BY 1"},
      // a constant on the outer table belongs to the join, not to the WHERE
      {"SELECT P.ID_PEDIDO, C.NOME FROM DUVKA_VEN.PEDIDO P, DUVKA_VEN.CLIENTE C "
       "WHERE P.ID_CLIENTE = C.ID_CLIENTE(+) AND C.TIPO(+) = 'J' ORDER BY 1",
       "SELECT P.ID_PEDIDO, C.NOME FROM DUVKA_VEN.PEDIDO P LEFT JOIN DUVKA_VEN.CLIENTE C "
       "ON P.ID_CLIENTE = C.ID_CLIENTE AND C.TIPO = 'J' ORDER BY 1"},
      // chained through an outer-joined table
      {"SELECT P.ID_PEDIDO, C.NOME, CI.NOME FROM DUVKA_VEN.PEDIDO P, DUVKA_VEN.CLIENTE C, DUVKA_GER.CIDADE CI "
       "WHERE CI.ID_CIDADE(+) = C.ID_CIDADE AND P.ID_CLIENTE = C.ID_CLIENTE(+) ORDER BY 1",
       "SELECT P.ID_PEDIDO, C.NOME, CI.NOME FROM DUVKA_VEN.PEDIDO P LEFT JOIN DUVKA_VEN.CLIENTE C ON P.ID_CLIENTE = C.ID_CLIENTE "
       "LEFT JOIN DUVKA_GER.CIDADE CI ON CI.ID_CIDADE = C.ID_CIDADE ORDER BY 1"},
      // a condition on the outer table without (+) filters after the join
      {"SELECT P.ID_PEDIDO FROM DUVKA_VEN.PEDIDO P, DUVKA_VEN.CLIENTE C WHERE P.ID_CLIENTE = C.ID_CLIENTE(+) AND C.ID_CLIENTE IS NULL",
       "SELECT P.ID_PEDIDO FROM DUVKA_VEN.PEDIDO P LEFT JOIN DUVKA_VEN.CLIENTE C ON P.ID_CLIENTE = C.ID_CLIENTE WHERE C.ID_CLIENTE IS NULL"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.oracle);
    std::vector<std::string> expected = Rows(conn, c.ansi);
    // Without this, two queries that both return nothing would count as equal.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Rows(conn, c.oracle), expected);
  }
}

// The expected text is that of the test's own rendering: a number with a point, a date as
// year-month-day with its time, and NULL as <null>. Text made inside the SQL follows the session
// instead, so 7 / 2 reads 3.5 here but 'a' || 1.5 || 'b' reads a1,5b.
struct ValueCase {
  const char* expression;
  const char* expected;
};

// Each expression is selected FROM DUAL in a session with ',' as decimal and '.' as group character.
TEST_F(DialectTest, ExpressionsFollowOracle) {
  // Some results to keep in mind: ROUND(2.675, 2) is 2.68 as in decimal arithmetic, though the
  // nearest binary double lies just below 2.675. A number format reserves a place for the sign, so
  // '09' gives " 05", and 123456 fills its three places with ###. SUBSTR counts characters, not
  // bytes: -6 in the 13 characters of 'pão de açúcar' is position 8. SYSDATE has to stand at
  // 2024-05-17 14:30:15 in the session, or the date cases fail.
  const ValueCase cases[] = {
      {"DECODE(NULL, NULL, 'nulo', 'outro')", "nulo"},
      {"DECODE(1, 2, 'dois', 1, 'um')", "um"},
      {"DECODE(3, 2, 'dois')", "<null>"},
      {"'a' || NULL", "a"},
      {"NULL || NULL", "<null>"},
      {"'a' || 1.5 || 'b'", "a1,5b"},
      {"'x' || 0.25", "x,25"},
      {"NVL('', 'vazio')", "vazio"},
      {"NVL2(NULL, 'tem', 'nada')", "nada"},
      {"LENGTH('')", "<null>"},
      {"7 / 2", "3.5"},
      {"6 / 3", "2"},
      {"ROUND(2.5)", "3"},
      {"ROUND(-2.5)", "-3"},
      {"ROUND(2.675, 2)", "2.68"},
      {"TRUNC(2.679, 2)", "2.67"},
      {"TRUNC(-2.5)", "-2"},
      {"MOD(-7, 3)", "-1"},
      {"TO_CHAR(5, '09')", " 05"},
      {"TO_CHAR(-5, '09')", "-05"},
      {"TO_CHAR(7, '000')", " 007"},
      {"TO_CHAR(7, 'fm000')", "007"},
      {"TO_CHAR(1234.5, 'FM9999999999999990.00')", "1234.50"},
      {"TO_CHAR(0.5, 'FM9999999999999990.00')", "0.50"},
      {"TO_CHAR(1234567.891, 'fm9G999G999G999D99')", "1.234.567,89"},
      {"TO_CHAR(1234.5, 'FM999G999G990D00')", "1.234,50"},
      {"TO_CHAR(0, 'FM999G999G990D00')", "0,00"},
      {"TO_CHAR(1234.5, 'FM999G999G990D00', 'NLS_NUMERIC_CHARACTERS=.,')", "1,234.50"},
      {"TO_CHAR(1234.5, 'FM999G999G990D00', ' nls_numeric_characters = '',.'' ')", "1.234,50"},
      {"TO_CHAR(1234.5, '9G999G990D99')", "     1.234,50"},
      {"TO_CHAR(-1234.5, '9G999G990D99')", "    -1.234,50"},
      {"TO_CHAR(123, '00000000')", " 00000123"},
      {"TO_CHAR(123456, '09')", "###"},
      {"TO_CHAR(TO_DATE('05/03/2024 08:15:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI')", "08:15"},
      {"TO_CHAR(TO_DATE('05/03/2024 18:15:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')", "05/03/2024 18:15:09"},
      {"TO_CHAR(TO_DATE('05/03/24', 'DD/MM/RRRR'), 'DD/MM/YYYY')", "05/03/2024"},
      {"TO_CHAR(TO_DATE('05/03/98', 'DD/MM/RRRR'), 'DD/MM/YYYY HH24:MI')", "05/03/1998 00:00"},
      {"TO_NUMBER('1.234,5', '9G999D9')", "1234.5"},
      {"TO_NUMBER('12')", "12"},
      {"TRUNC(SYSDATE)", "2024-05-17 00:00:00"},
      {"SYSDATE + 1", "2024-05-18 14:30:15"},
      {"TRUNC(SYSDATE) - TO_DATE('15/05/2024', 'DD/MM/YYYY')", "2"},
      {"ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1)", "2024-02-29 00:00:00"},
      {"SUBSTR('abcdef', 0, 2)", "ab"},
      {"SUBSTR('abcdef', -3)", "def"},
      {"SUBSTR('abc', 5)", "<null>"},
      {"SUBSTR('abc', 2, 0)", "<null>"},
      {"SUBSTR('pão de açúcar', -6, 3)", "açú"},
      {"SUBSTR('pão de açúcar', 2, 4)", "ão d"},
      {"INSTR('banana', 'an', 1, 2)", "4"},
      {"INSTR('banana', 'an', -1)", "4"},
      {"LPAD('7', 3, '0')", "007"},
      {"RPAD('abcdef', 3)", "abc"},
      {"UPPER('ação')", "AÇÃO"},
      {"LOWER('AÇÃO')", "ação"},
      {"INITCAP('frigo NORTE ltda')", "Frigo Norte Ltda"},
      {"TRIM('   ')", "<null>"},
      {"LTRIM('xxab', 'x')", "ab"},
      {"REPLACE('a;;b', ';;', ';')", "a;b"},
      {"REPLACE('abc', 'b')", "ac"},
      {"USER", "DUVKA"},
      {"CASE WHEN 'abc' LIKE 'A%' THEN 'sim' ELSE 'nao' END", "nao"},
      {"CASE WHEN 'abc' LIKE 'a%' THEN 'sim' ELSE 'nao' END", "sim"},
      {"CASE WHEN '' IS NULL THEN 'nulo' END", "nulo"},
      {"GREATEST(1, 5, 3)", "5"},
      {"EXTRACT(YEAR FROM SYSDATE)", "2024"},
      {"'Data: ' || TRUNC(SYSDATE)", "Data: 17/05/2024"},
      {"CASE WHEN TRUNC(SYSDATE) = '17/05/2024' THEN 'igual' END", "igual"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.expression);
    // Putting the expression in a select from DUAL sends it through the whole path of a query:
    // translation, execution and reading back the single value.
    EXPECT_EQ(One(conn, std::string("SELECT ") + c.expression + " FROM DUAL"), c.expected);
  }
}

TEST_F(DialectTest, DivisionByZeroIsAnError) {
  try {
    conn.QueryValue("SELECT 1 / 0 FROM DUAL");
    // FAIL ends the test at once, so a division that quietly gives NULL or infinity cannot pass by
    // skipping the catch block.
    FAIL();
  } catch (const OracleError& e) {
    // The code is the bare number; the message pads it to five digits, so 1476 reads ORA-01476.
    EXPECT_EQ(e.Code(), 1476);
    EXPECT_STREQ(e.what(), "ORA-01476: divisor is equal to zero");
  }
}

TEST_F(DialectTest, HextorawGivesTheBytesOfItsDigits) {
  // Two digits make one byte, in upper or lower case: 00, ff and 41 give three bytes. The zero
  // byte in front must survive, so the value cannot be handled as text that ends at a zero.
  EXPECT_EQ(conn.QueryValue("SELECT HEXTORAW('00ff41') FROM DUAL").AsBlob(),
            (Bytes{0x00, 0xff, 0x41}));
  // An odd count of digits is filled with a zero on the left, so 'F' becomes 0F and not F0.
  EXPECT_EQ(conn.QueryValue("SELECT HEXTORAW('F') FROM DUAL").AsBlob(), Bytes{0x0f});
  EXPECT_TRUE(conn.QueryValue("SELECT HEXTORAW('') FROM DUAL").IsNull());
  try {
    conn.QueryValue("SELECT HEXTORAW('0G') FROM DUAL");
    FAIL();
  } catch (const OracleError& e) {
    EXPECT_STREQ(e.what(), "ORA-01465: invalid hex number");
  }
}

// A BLOB of 4,096 bytes that are not UTF-8 (every byte value, 16 times).
TEST_F(DialectTest, ABlobIsCountedAndCutByItsBytes) {
  Bytes stored;
  // The byte at position p, counted from 1 as SQL does, is (p - 1) % 256. The positions expected
  // below all follow from this.
  for (int i = 0; i < 4096; ++i) stored.push_back(static_cast<std::uint8_t>(i % 256));
  conn.Execute("CREATE TABLE DUVKA.ARQUIVO (ID NUMBER(10), CONTEUDO BLOB)");
  // The bytes go in through a bind, as they are no valid text to write in the statement.
  conn.Execute("INSERT INTO DUVKA.ARQUIVO VALUES (1, :C)", {{"C", Value::Blob(stored)}});
  // From position 4000 to the end there are 4096 - 4000 + 1 = 97 bytes. FE first stands at
  // position 255, followed by FF and, where the pattern starts again, 00; the next such run is 256
  // bytes on, at 511. A count by UTF-8 characters, or one that stops at the zero in the first
  // byte, would give other numbers.
  const struct {
    const char* expression;
    std::string expected;
  } cases[] = {
      {"LENGTH(CONTEUDO)", "4096"},
      {"LENGTH(SUBSTR(CONTEUDO, 4000))", "97"},
      {"LENGTH(SUBSTR(CONTEUDO, 250, 10))", "10"},
      {"INSTR(CONTEUDO, HEXTORAW('FEFF00'))", "255"},
      {"INSTR(CONTEUDO, HEXTORAW('FEFF00'), 1, 2)", "511"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(One(conn, std::string("SELECT ") + c.expression + " FROM DUVKA.ARQUIVO"), c.expected);
  }
  // Reads the bytes themselves, since a right length alone would not show a cut made at the wrong
  // place.
  EXPECT_EQ(conn.QueryValue("SELECT SUBSTR(CONTEUDO, 255, 3) FROM DUVKA.ARQUIVO").AsBlob(), (Bytes{0xfe, 0xff, 0x00}));
  // Functions that work on letters have no meaning for bytes, so they must refuse a BLOB instead
  // of taking it for text.
  for (const char* letters : {"UPPER(CONTEUDO)", "LPAD(CONTEUDO, 5)", "REPLACE(CONTEUDO, 'a')", "TRIM(CONTEUDO)"}) {
    SCOPED_TRACE(letters);
    try {
      conn.QueryValue(std::string("SELECT ") + letters + " FROM DUVKA.ARQUIVO");
      FAIL();
    } catch (const OracleError& e) {
      EXPECT_STREQ(e.what(), "ORA-00932: inconsistent datatypes: expected CHAR got BLOB");
    }
  }
}

TEST_F(DialectTest, ANumberFormatsOnlyWithNumericCharacters) {
  // Three ways to be wrong: the parameter is another one, the decimal and the group character are
  // the same, or the group character is missing. Each has to raise an error, not fall back on the
  // session's characters.
  for (const char* nls : {"'NLS_DATE_LANGUAGE=ENGLISH'", "'NLS_NUMERIC_CHARACTERS=,,'", "'NLS_NUMERIC_CHARACTERS=,'"}) {
    SCOPED_TRACE(nls);
    try {
      conn.QueryValue(std::string("SELECT TO_CHAR(1.5, '990D00', ") + nls + ") FROM DUAL");
      FAIL();
    } catch (const OracleError& e) {
      EXPECT_EQ(e.Code(), 12702);
    }
  }
}

TEST_F(DialectTest, RownumIsCountedBeforeOrderBy) {
  // the first row read (ID 1), not the greatest ID
  EXPECT_EQ(Rows(conn, "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM = 1 ORDER BY ID_PEDIDO DESC"),
            std::vector<std::string>{"1"});
  // Orders 1, 3 and 4 have 'A'. The first two read are 1 and 3, and only then does ORDER BY turn
  // them round. Sorting first would give 4 and 3.
  EXPECT_EQ(Rows(conn, "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE SITUACAO = 'A' AND ROWNUM <= 2 ORDER BY ID_PEDIDO DESC"),
            (std::vector<std::string>{"3", "1"}));
  // The number belongs to the row as it was read and travels with it through the sort, so the last
  // order comes first and still shows 4.
  EXPECT_EQ(Rows(conn, "SELECT ROWNUM, ID_PEDIDO FROM DUVKA_VEN.PEDIDO ORDER BY ID_PEDIDO DESC"),
            (std::vector<std::string>{"4|4", "3|3", "2|2", "1|1"}));
  // A row takes its number only if it passes the WHERE. The first candidate is 1 and fails, so the
  // next candidate is 1 again, and no row ever gets as far as 2.
  EXPECT_TRUE(Rows(conn, "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM > 1").empty());
  EXPECT_TRUE(Rows(conn, "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM = 2").empty());
}

struct RownumCase {
  const char* oracle;
  bool stopsAfterTheFirstRows;  // translated to a LIMIT
  std::vector<std::string> rows;
};

// A ROWNUM condition that holds only for the first N rows, ANDed at the top
// of its block, stops the block after N rows; any other keeps the general
// form. Both give Oracle's rows, and the same rows as the general form of
// the statement (ROWNUM written "(ROWNUM + 0)", which no LIMIT stands for).
TEST_F(DialectTest, RownumOfTheFirstRowsStopsTheQueryThere) {
  // A fraction rounds down to whole rows, so <= 2.5 keeps two, and of two bounds the smaller wins.
  // In the correlated case the clients 10, 11 and 12 ask for orders from 1, 2 and 3 on, and each
  // run of the subquery must start its count afresh. BETWEEN 1 AND 2 and NOT ROWNUM > 2 keep the
  // first two rows as well, yet they are expected in the general form: only plain comparisons turn
  // into a LIMIT.
  const RownumCase cases[] = {
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM = 1", true, {"1"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE 1 = ROWNUM", true, {"1"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 2", true, {"1", "2"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM < 3", true, {"1", "2"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE 2 >= ROWNUM", true, {"1", "2"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE 3 > ROWNUM AND SITUACAO = 'A'", true, {"1", "3"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 2.5", true, {"1", "2"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 3 AND ROWNUM < 2", true, {"1"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 0", true, {}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM < 1", true, {}},
      {"SELECT ROWNUM, ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE SITUACAO = 'A' AND ROWNUM <= 2", true, {"1|1", "2|3"}},
      // numbered before ORDER BY: the first rows read, then sorted
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 2 ORDER BY ID_PEDIDO DESC", true, {"2", "1"}},
      {"SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE ROWNUM < 4 ORDER BY VALOR NULLS FIRST", true, {"terceiro", "Segundo", "primeiro"}},
      // once per row of the outer query
      {"SELECT C.ID_CLIENTE, (SELECT P.ID_PEDIDO FROM DUVKA_VEN.PEDIDO P WHERE P.ID_PEDIDO >= C.ID_CLIENTE - 9 "
       "AND ROWNUM = 1) FROM DUVKA_VEN.CLIENTE C ORDER BY 1",
       true, {"10|1", "11|2", "12|3"}},
      {"SELECT C.ID_CLIENTE FROM DUVKA_VEN.CLIENTE C WHERE EXISTS (SELECT 1 FROM DUVKA_VEN.PEDIDO P "
       "WHERE P.ID_CLIENTE = C.ID_CLIENTE AND P.SITUACAO = 'A' AND ROWNUM <= 1) ORDER BY 1",
       true, {"10", "12"}},
      // over a UNION, and in its members
      {"SELECT X FROM (SELECT ID_CLIENTE X FROM DUVKA_VEN.CLIENTE UNION ALL SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO) "
       "WHERE ROWNUM = 1", true, {"10"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 2 UNION ALL "
       "SELECT ID_CLIENTE FROM DUVKA_VEN.CLIENTE WHERE ROWNUM = 1", true, {"1", "2", "10"}},
      // conditions that do not keep exactly the first rows
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM = 1 OR SITUACAO = 'C'", false, {"1", "2"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM > 1", false, {}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM >= 1", false, {"1", "2", "3", "4"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE 2 < ROWNUM", false, {}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE 1 <= ROWNUM AND ROWNUM < 3", false, {"1", "2"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM = 2", false, {}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM BETWEEN 1 AND 2", false, {"1", "2"}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE NOT ROWNUM > 2 ORDER BY ID_PEDIDO DESC", false, {"2", "1"}},
  };
  for (const RownumCase& c : cases) {
    SCOPED_TRACE(c.oracle);
    const std::string translated = conn.Prepare(c.oracle).Translated();
    // Looks for the word in the translated text, with a space on both sides. A case whose own SQL
    // held " LIMIT " would spoil the check.
    EXPECT_EQ(translated.find(" LIMIT ") != std::string::npos, c.stopsAfterTheFirstRows) << translated;
    EXPECT_EQ(Rows(conn, c.oracle), c.rows);
    std::string general = c.oracle;
    // The replacement is 12 characters long and contains ROWNUM itself, so the search has to go on
    // behind it. A smaller step would find the same word again and never end.
    for (std::size_t at = general.find("ROWNUM"); at != std::string::npos; at = general.find("ROWNUM", at + 12))
      general.replace(at, 6, "(ROWNUM + 0)");
    EXPECT_EQ(conn.Prepare(general).Translated().find(" LIMIT "), std::string::npos);
    // The general form is the yardstick: a LIMIT put in the wrong place, for instance after the
    // sort, would show up as a difference between the two.
    EXPECT_EQ(Rows(conn, general), c.rows);
  }
  // The bound may also be known only when the query is opened. Just the rows are checked here, not
  // the form of the translation.
  EXPECT_EQ(Rows(conn, "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= :N", {{"N", Value::Integer(2)}}),
            (std::vector<std::string>{"1", "2"}));
}

// What the translation and the run of one statement must show: whether the text carries the check
// for a second row, and the rows or the error that come out.
struct ScalarSubqueryCase {
  const char* oracle;
  bool countsASecondRow;  // the translation checks for a second row (ORA-01427)
  std::vector<std::string> rows;  // or {"ORA-01427"}
};

// "ORA-01427".
std::string OraCode(const OracleError& e) {
  // Fills the code with zeros up to five digits: 1427 has four, so one zero goes in front. The
  // code must have no more than five characters, as the subtraction is unsigned and would wrap
  // round.
  return "ORA-" + std::string(5 - std::to_string(e.Code()).size(), '0') + std::to_string(e.Code());
}

// Lets a table of cases hold rows and errors in the same field. An error replaces the whole
// result, so rows read before it are not reported.
std::vector<std::string> RowsOrError(Connection& conn, const std::string& sql, const Binds& binds = {}) {
  try {
    return Rows(conn, sql, binds);
  } catch (const OracleError& e) {
    return {OraCode(e)};
  }
}

// A scalar subquery gives its one row's value, NULL without rows, and
// ORA-01427 with more than one. Where its text lets no second row through
// (an aggregate without GROUP BY, a ROWNUM condition that keeps the first
// row only) nothing counts the rows; anywhere else they are counted.
TEST_F(DialectTest, AScalarSubqueryIsCheckedForASecondRowWhereItCanHaveOne) {
  // The sum over 'A' is 1234.5 - 7, with the NULL of order 3 left out, plus 1: 1228.5. HAVING over
  // 4 rows drops the only group, so the value is NULL. What counts is the text, not the data:
  // ID_PEDIDO = 2 meets a primary key and still gets the check. UNION merges 4 and 4 into a single
  // row and passes, while UNION ALL yields 4 and 1 and fails.
  const ScalarSubqueryCase cases[] = {
      {"SELECT C.ID_CLIENTE, (SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO P WHERE P.SITUACAO = C.TIPO) "
       "FROM DUVKA_VEN.CLIENTE C ORDER BY 1", false, {"10|0", "11|0", "12|0"}},
      {"SELECT (SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO) FROM DUAL", false, {"4"}},
      {"SELECT (SELECT MAX(VALOR) FROM DUVKA_VEN.PEDIDO WHERE ID_CLIENTE = 99) FROM DUAL", false, {"<null>"}},
      {"SELECT (SELECT NVL(SUM(VALOR), 0) + 1 FROM DUVKA_VEN.PEDIDO WHERE SITUACAO = 'A') FROM DUAL", false, {"1228.5"}},
      {"SELECT (SELECT WM_CONCAT(NOME) FROM DUVKA_VEN.PEDIDO WHERE ID_PEDIDO = 2) FROM DUAL", false, {"Segundo"}},
      {"SELECT (SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO HAVING COUNT(*) > 9) FROM DUAL", false, {"<null>"}},
      {"SELECT (SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE SITUACAO = 'A' AND ROWNUM = 1) FROM DUAL", false, {"primeiro"}},
      {"SELECT (SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 1) FROM DUAL", false, {"primeiro"}},
      {"SELECT (SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE 2 > ROWNUM AND ID_PEDIDO > 9) FROM DUAL", false, {"<null>"}},
      // the list of export orders: the last integration's status per order
      {"SELECT C.ID_CLIENTE, (SELECT P.NOME FROM DUVKA_VEN.PEDIDO P WHERE P.ID_CLIENTE = C.ID_CLIENTE "
       "AND P.DATA = (SELECT MAX(Q.DATA) FROM DUVKA_VEN.PEDIDO Q WHERE Q.ID_CLIENTE = C.ID_CLIENTE) AND ROWNUM = 1) "
       "FROM DUVKA_VEN.CLIENTE C ORDER BY 1", false, {"10|primeiro", "11|Segundo", "12|quarto"}},
      // a second row is possible: counted
      {"SELECT (SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE ID_PEDIDO = 2) FROM DUAL", true, {"Segundo"}},
      {"SELECT (SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE SITUACAO = 'A') FROM DUAL", true, {"ORA-01427"}},
      {"SELECT (SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 2) FROM DUAL", true, {"ORA-01427"}},
      {"SELECT (SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE ROWNUM = 1 OR SITUACAO = 'C') FROM DUAL", true, {"ORA-01427"}},
      {"SELECT (SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO GROUP BY SITUACAO) FROM DUAL", true, {"ORA-01427"}},
      {"SELECT (SELECT COUNT(*) OVER () FROM DUVKA_VEN.PEDIDO) FROM DUAL", true, {"ORA-01427"}},
      {"SELECT (SELECT MAX(ID_PEDIDO) FROM DUVKA_VEN.PEDIDO UNION ALL SELECT MIN(ID_PEDIDO) FROM DUVKA_VEN.PEDIDO) "
       "FROM DUAL", true, {"ORA-01427"}},
      {"SELECT (SELECT MAX(ID_PEDIDO) FROM DUVKA_VEN.PEDIDO UNION SELECT MAX(ID_PEDIDO) FROM DUVKA_VEN.PEDIDO) "
       "FROM DUAL", true, {"4"}},
  };
  for (const ScalarSubqueryCase& c : cases) {
    SCOPED_TRACE(c.oracle);
    const std::string translated = conn.Prepare(c.oracle).Translated();
    // ora_single is the name that appears in the translated SQL where the rows of a subquery are
    // counted.
    EXPECT_EQ(translated.find("ora_single") != std::string::npos, c.countsASecondRow) << translated;
    EXPECT_EQ(RowsOrError(conn, c.oracle), c.rows);
  }
  // The rule holds in the SET of an UPDATE too: ROWNUM < 3 lets two of the three clients through
  // and fails.
  EXPECT_THROW(conn.Execute("UPDATE DUVKA_VEN.PEDIDO SET NOME = (SELECT NOME FROM DUVKA_VEN.CLIENTE WHERE ROWNUM < 3)"),
               OracleError);
  // With ROWNUM < 2 a single client is left, and all 4 orders take its name; Execute returns the
  // number of rows changed.
  EXPECT_EQ(conn.Execute("UPDATE DUVKA_VEN.PEDIDO SET NOME = (SELECT NOME FROM DUVKA_VEN.CLIENTE WHERE ROWNUM < 2)"), 4);
}

// One set of bind values and what the statement must give for it.
struct BindDecidedCase {
  Binds binds;
  std::vector<std::string> rows;  // or {"ORA-nnnnn"}
};

// A WHERE written for several uses of a screen, with conditions on binds
// alone, gives Oracle's rows for every value of its binds: a condition's
// unknown keeps no row, and under NOT an unknown stays unknown.
TEST_F(DialectTest, ConditionsOnBindsAloneAreDecidedByTheirValues) {
  // Two uses in one WHERE, picked by :O. With 'C' the list shows orders with 'A' of one client, or
  // of all clients when :C is 0; with 'O' it shows the order :ID, or every order that has a value
  // when :ID is empty. Any other :O, NULL included, leaves both halves without a row.
  const std::string list =
      "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO P"
      " WHERE ((P.ID_CLIENTE = :C OR :C = 0) AND P.SITUACAO = 'A' AND :O = 'C')"
      "    OR (:O = 'O' AND (P.ID_PEDIDO = :ID OR (NVL(:ID, 0) = 0 AND P.VALOR IS NOT NULL)))"
      " ORDER BY 1";
  // A Value built without arguments stands for NULL in the binds below.
  const Value none;
  // With :C NULL both ID_CLIENTE = :C and :C = 0 are unknown, so no order is listed. With :X NULL,
  // order 1 gives NOT (unknown OR false), still unknown, and order 2 gives NOT (unknown OR true),
  // false: again no row. Treating unknown as false too early would let orders 1, 3 and 4 through.
  // In the UNION each member is decided by itself, so client 11, of type 'F', appears for each
  // value of :A.
  const struct {
    std::string sql;
    std::vector<BindDecidedCase> cases;
  } statements[] = {
      {list,
       {{{{"C", Value::Integer(0)}, {"O", Value::Text("C")}, {"ID", none}}, {"1", "3", "4"}},
        {{{"C", Value::Integer(10)}, {"O", Value::Text("C")}, {"ID", none}}, {"1"}},
        {{{"C", none}, {"O", Value::Text("C")}, {"ID", none}}, {}},
        {{{"C", Value::Integer(0)}, {"O", Value::Text("O")}, {"ID", Value::Integer(2)}}, {"2"}},
        {{{"C", Value::Integer(0)}, {"O", Value::Text("O")}, {"ID", none}}, {"1", "2", "4"}},
        {{{"C", Value::Integer(0)}, {"O", Value::Text("X")}, {"ID", none}}, {}},
        {{{"C", Value::Integer(0)}, {"O", none}, {"ID", none}}, {}},
        {{{"C", Value::Text("x")}, {"O", Value::Text("C")}, {"ID", none}}, {"ORA-01722"}}}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO P WHERE NOT (:X = 1 OR P.SITUACAO = 'C') ORDER BY 1",
       {{{{"X", none}}, {}}, {{{"X", Value::Integer(0)}}, {"1", "3", "4"}}, {{{"X", Value::Integer(1)}}, {}}}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE :A = 1 UNION ALL "
       "SELECT ID_CLIENTE FROM DUVKA_VEN.CLIENTE WHERE :A = 2 OR TIPO = 'F' ORDER BY 1",
       {{{{"A", Value::Integer(1)}}, {"1", "2", "3", "4", "11"}},
        {{{"A", Value::Integer(2)}}, {"10", "11", "12"}},
        {{{"A", none}}, {"11"}}}},
      {"SELECT COUNT(*) FROM (SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE :A IS NULL OR ID_PEDIDO > :A)",
       {{{{"A", none}}, {"4"}}, {{{"A", Value::Integer(2)}}, {"2"}}}},
      {"SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE :S BETWEEN 'A' AND 'B' AND :N IN (1, 2) AND :T LIKE 'pri%' "
       "ORDER BY 1",
       {{{{"S", Value::Text("A")}, {"N", Value::Integer(2)}, {"T", Value::Text("primeiro")}}, {"1", "2", "3", "4"}},
        {{{"S", Value::Text("C")}, {"N", Value::Integer(2)}, {"T", Value::Text("primeiro")}}, {}},
        {{{"S", Value::Text("A")}, {"N", Value::Integer(3)}, {"T", Value::Text("primeiro")}}, {}},
        {{{"S", Value::Text("A")}, {"N", Value::Integer(1)}, {"T", Value::Text("segundo")}}, {}}}},
  };
  for (const auto& statement : statements) {
    SCOPED_TRACE(statement.sql);
    // One statement opened again with each set of values, as a screen does.
    Statement st = conn.Prepare(statement.sql);
    for (const BindDecidedCase& c : statement.cases) {
      SCOPED_TRACE(::testing::PrintToString(c.rows));
      // The same values go two ways: through a statement made just for them here, and below
      // through the one that has already run with other values. A decision left over from an
      // earlier opening would make the two differ.
      EXPECT_EQ(RowsOrError(conn, statement.sql, c.binds), c.rows);
      // Each case sets all the binds of its statement, so no value of the case before it remains.
      for (const auto& [name, value] : c.binds) st.Bind(name, value);
      std::vector<std::string> rows;
      try {
        // The cursor lives only as long as this loop, so it is gone before the next case binds new
        // values to the statement.
        for (Cursor cursor = st.Open(); cursor.Next();) {
          rows.push_back(Cell(cursor[0]));
          cursor.PauseRead();  // each row read on anew, as a list left open
        }
      } catch (const OracleError& e) {
        // Drops any rows read before the error, so that the result has the same form as that of
        // RowsOrError.
        rows = {OraCode(e)};
      }
      EXPECT_EQ(rows, c.rows);
    }
  }
}

// What runs is planned for the values at hand: a filter by a period the
// binds choose walks the period's index, where the statement as written
// scans the whole table.
TEST_F(DialectTest, AQueryIsPlannedForTheConditionsItsBindsDecide) {
  // Without this index a scan would be the only way to read the orders by date, whatever the binds
  // say.
  conn.Execute("CREATE INDEX DUVKA_VEN.IX_PEDIDO_DATA ON DUVKA_VEN.PEDIDO (DATA)");
  const std::string sql =
      "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO P"
      " WHERE (P.DATA BETWEEN :INICIO AND :FIM AND :O = 'C') OR (:O = 'O' AND P.ID_CLIENTE = :CLIENTE)";
  // Puts the steps of the plan together, one per line. Empty binds ask for the plan of the
  // statement as written, others for the plan with those values.
  const auto plan = [&](const Binds& binds) {
    std::string text;
    for (const PlanStep& step : binds.empty() ? QueryPlan(conn, sql) : QueryPlan(conn, sql, binds)) text += step.detail + "\n";
    return text;
  };
  // :O = 'C' makes the second half of the OR false, and what is left is the period alone. The
  // index helps only because that half is gone: its test on ID_CLIENTE cannot be answered from the
  // dates.
  const Binds period{{"INICIO", Value::Date(DateFromParts(2024, 3, 1))},
                     {"FIM", Value::Date(DateFromParts(2024, 3, 31))},
                     {"O", Value::Text("C")},
                     {"CLIENTE", Value()}};
  // The plan writes > and < for the bounds of a BETWEEN; the rows are still those of the inclusive
  // range.
  EXPECT_NE(plan(period).find("SEARCH P USING INDEX DUVKA_VEN.IX_PEDIDO_DATA (DATA>? AND DATA<?)"), std::string::npos)
      << plan(period);
  EXPECT_NE(plan({}).find("SCAN P"), std::string::npos) << plan({});
  // Faster must not mean different: orders 1 and 2 are of March 5 and 6, order 4 is of January,
  // and order 3 has no date.
  EXPECT_EQ(Rows(conn, sql, period), (std::vector<std::string>{"1", "2"}));
}

TEST_F(DialectTest, EmptyStringIsNull) {
  // An empty text becomes NULL by both ways in, written in the statement and given as a bind. If
  // one of them stored '' as it is, the count of NULL names would be 1.
  conn.Execute("UPDATE DUVKA_VEN.PEDIDO SET NOME = '' WHERE ID_PEDIDO = 1");
  conn.Execute("UPDATE DUVKA_VEN.PEDIDO SET NOME = :NOME WHERE ID_PEDIDO = 2", {{"NOME", Value::Text("")}});
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE NOME IS NULL"), "2");
  // Comparing with '' is comparing with NULL, which is unknown even for the two rows just emptied.
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE NOME = ''"), "0");
}

TEST_F(DialectTest, ConnectByWalksTheTreeWithLevels) {
  // The tree has 'raiz' at the top, 'a' and 'b' below it, and 'a1' below 'a'. The sort by name
  // puts 'a1', at level 3, before 'b', at level 2, so the level has to come from the walk and not
  // from the place in the result.
  EXPECT_EQ(Rows(conn, "SELECT A.NOME, LEVEL FROM DUVKA_PCP.ARVORE A CONNECT BY PRIOR A.ID = A.PAI START WITH A.ID = 1 ORDER BY 1"),
            (std::vector<std::string>{"a|2", "a1|3", "b|2", "raiz|1"}));
  // The walk starts at a bind inside a subquery, with the filter outside it. From node 2 only 'a'
  // and 'a1' can be reached.
  EXPECT_EQ(Rows(conn, "SELECT M.NOME FROM (SELECT T.* FROM DUVKA_PCP.ARVORE T CONNECT BY PRIOR T.ID = T.PAI START WITH T.ID = :ID) M "
                       "WHERE M.NOME LIKE 'a%' ORDER BY M.NOME",
                 {{"ID", Value::Integer(2)}}),
            (std::vector<std::string>{"a", "a1"}));
  // There is no PRIOR here: the one row of DUAL is its own child, and the bound on LEVEL is what
  // ends the walk after 3 rows.
  EXPECT_EQ(Rows(conn, "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3"), (std::vector<std::string>{"1", "2", "3"}));
  // without ORDER BY the rows come depth first, as Oracle walks the tree
  EXPECT_EQ(Rows(conn, "SELECT NOME FROM DUVKA_PCP.ARVORE CONNECT BY PRIOR ID = PAI START WITH PAI IS NULL"),
            (std::vector<std::string>{"raiz", "a", "a1", "b"}));
}

TEST_F(DialectTest, AggregatesAnalyticsAndSetOperators) {
  // The names are joined in the order in which the subquery delivers them, so its ORDER BY must
  // not be dropped as useless.
  EXPECT_EQ(One(conn, "SELECT WM_CONCAT(NOME) FROM (SELECT NOME FROM DUVKA_GER.CIDADE ORDER BY ID_CIDADE)"), "Sinop,Iguatemi");
  EXPECT_EQ(One(conn, "SELECT LISTAGG(NOME, '; ') WITHIN GROUP (ORDER BY NOME DESC) FROM DUVKA_GER.CIDADE"), "Sinop; Iguatemi");
  // Windows are worked out after the grouping. Each order is a group of its own, so the count per
  // SITUACAO counts groups, 3 for 'A' and 1 for 'C'. The outer SUM adds the sums of the groups,
  // 1234.5 + 0.5 - 7 = 1228, and skips the NULL of order 3.
  EXPECT_EQ(Rows(conn, "SELECT ID_PEDIDO, COUNT(1) OVER (PARTITION BY SITUACAO) Q, SUM(SUM(VALOR)) OVER () T "
                       "FROM DUVKA_VEN.PEDIDO GROUP BY ID_PEDIDO, SITUACAO ORDER BY 1"),
            (std::vector<std::string>{"1|3|1228", "2|1|1228", "3|3|1228", "4|3|1228"}));
  // The column has to be known as a date from the Prepare on, through TRUNC, NVL and the window,
  // before any row is read.
  Statement window = conn.Prepare("SELECT MIN(NVL(DATA, TRUNC(SYSDATE))) OVER() MENOR FROM DUVKA_VEN.PEDIDO");
  EXPECT_EQ(window.Columns()[0].type.kind, ColumnKind::Date);
  EXPECT_EQ(One(conn, "SELECT MIN(NVL(DATA, TRUNC(SYSDATE))) OVER() MENOR FROM DUVKA_VEN.PEDIDO"), "2024-01-01 00:00:00");
  // Every client has an order, so nothing is left. The other way round leaves 99, the client that
  // only order 3 knows.
  EXPECT_EQ(Rows(conn, "SELECT ID_CLIENTE FROM DUVKA_VEN.CLIENTE MINUS SELECT ID_CLIENTE FROM DUVKA_VEN.PEDIDO ORDER BY 1"),
            std::vector<std::string>{});
  EXPECT_EQ(Rows(conn, "SELECT ID_CLIENTE FROM DUVKA_VEN.PEDIDO MINUS SELECT ID_CLIENTE FROM DUVKA_VEN.CLIENTE"),
            std::vector<std::string>{"99"});
}

TEST_F(DialectTest, ResultColumnsFollowOracleNamesAndCatalogTypes) {
  // Lower case without quotes must come back in upper case, while the quoted "Data" keeps its
  // letters. The column without an alias is named by its own text, in upper case and without
  // spaces.
  Statement st = conn.Prepare("SELECT p.id_pedido, p.nome Apelido, p.data \"Data\", count(*) over () FROM duvka_ven.pedido p");
  ASSERT_EQ(st.Columns().size(), 4u);
  EXPECT_EQ(st.Columns()[0].name, "ID_PEDIDO");
  EXPECT_EQ(st.Columns()[0].type.kind, ColumnKind::Number);
  // The size comes from the declaration in CREATE TABLE, NUMBER(10) here and VARCHAR2(40) for the
  // name, not from the values stored.
  EXPECT_EQ(st.Columns()[0].type.size, 10);
  EXPECT_EQ(st.Columns()[1].name, "APELIDO");
  EXPECT_EQ(st.Columns()[1].type.kind, ColumnKind::Text);
  EXPECT_EQ(st.Columns()[1].type.size, 40);
  EXPECT_EQ(st.Columns()[2].name, "Data");
  EXPECT_EQ(st.Columns()[2].type.kind, ColumnKind::Date);
  EXPECT_EQ(st.Columns()[3].name, "COUNT(*)OVER()");
  Cursor c = st.Open();
  ASSERT_TRUE(c.Next());
  // The date can be read by the column's exact name and keeps its type and its time of day, 08:15.
  EXPECT_EQ(c["Data"].Type(), ValueType::Date);
  EXPECT_DOUBLE_EQ(c["Data"].AsDate(), DateFromParts(2024, 3, 5, 8, 15));
}

TEST_F(DialectTest, NamesResolveAsOracleWritesThem) {
  // select-list aliases in ORDER BY, also with ROWNUM
  EXPECT_EQ(Rows(conn, "SELECT NOME APELIDO FROM DUVKA_VEN.PEDIDO WHERE ID_PEDIDO < 4 ORDER BY APELIDO"),
            (std::vector<std::string>{"Segundo", "primeiro", "terceiro"}));
  // ROWNUM picks orders 1 and 2 before the alias sorts them, so 'terceiro' never takes part
  // although it would come first in descending order.
  EXPECT_EQ(Rows(conn, "SELECT NOME APELIDO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 2 ORDER BY APELIDO DESC"),
            (std::vector<std::string>{"primeiro", "Segundo"}));
  // DUAL with an alias, schema.table.column, double-quoted names
  EXPECT_EQ(One(conn, "SELECT D.DUMMY FROM DUAL D"), "X");
  EXPECT_EQ(One(conn, "SELECT DUVKA_VEN.PEDIDO.NOME FROM DUVKA_VEN.PEDIDO WHERE DUVKA_VEN.PEDIDO.ID_PEDIDO = 2"), "Segundo");
  EXPECT_EQ(One(conn, "SELECT \"P\".\"NOME\" \"Nome do Pedido\" FROM \"DUVKA_VEN\".\"PEDIDO\" \"P\" WHERE ID_PEDIDO = 2"), "Segundo");
  // dates compared with text read the text in the session's format
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE DATA >= '05/03/2024'"), "2");
  // One bound is text in the session's day/month/year format and the other a real date. Order 1,
  // of March 5 at 08:15, lies inside; order 2, of March 6, is just past the end.
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE DATA BETWEEN :INI AND :FIM",
                {{"INI", Value::Text("01/03/2024")}, {"FIM", Value::Date(DateFromParts(2024, 3, 5, 23, 59))}}),
            "1");
  // numbers compared with text binds read them with the session's decimal character
  EXPECT_EQ(One(conn, "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE VALOR = :V", {{"V", Value::Text("0,5")}}), "2");
  // A bind may have a number for a name: :1 is given under the name "1".
  EXPECT_EQ(One(conn, "SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ID_PEDIDO = :1", {{"1", Value::Text("3")}}), "3");
  // Text that is no number must raise an error here, not merely match no row.
  EXPECT_THROW(conn.QueryValue("SELECT ID_PEDIDO FROM DUVKA_VEN.PEDIDO WHERE ID_PEDIDO = 'x'"), OracleError);
  // UPDATE and DELETE with an alias, SET alias.column
  EXPECT_EQ(conn.Execute("UPDATE DUVKA_VEN.PEDIDO P SET P.VALOR = P.VALOR * 2 WHERE P.SITUACAO = 'C'"), 1);
  // 0.5 doubled is 1. The search for VALOR = '0,5' above finds this same order, so it has to run
  // before the UPDATE.
  EXPECT_EQ(One(conn, "SELECT VALOR FROM DUVKA_VEN.PEDIDO WHERE ID_PEDIDO = 2"), "1");
  EXPECT_EQ(conn.Execute("DELETE FROM DUVKA_VEN.PEDIDO P WHERE P.ID_CLIENTE = 99"), 1);
}

// A statement and the number of the error it must raise, without the ORA- prefix or leading zeros.
struct ErrorCase {
  const char* sql;
  int code;
};

TEST_F(DialectTest, ErrorsCarryOracleCodesAndNameTheConstruct) {
  // In the last three cases ROWNUM limits the rows that go into the aggregate, while a LIMIT would
  // limit the rows that come out of it. COUNT(*) would then see all 4 orders instead of 2, so an
  // error is expected rather than a wrong figure. NOME stands in both PEDIDO and CLIENTE, which
  // makes it ambiguous, and order 1 is already there, which breaks the primary key.
  const ErrorCase cases[] = {
      {"SELECT * FROM DUVKA.NAO_EXISTE", 942},
      {"SELECT DUVKA.SQ_NAO_EXISTE.NEXTVAL FROM DUAL", 2289},
      {"SELECT NAO_EXISTE FROM DUVKA_VEN.PEDIDO", 904},
      {"SELECT P.ID_PEDIDO FROM DUVKA_VEN.PEDIDO P, DUVKA_VEN.CLIENTE C WHERE P.ID_CLIENTE = C.ID_CLIENTE(+) OR C.NOME(+) = 'x'", 1719},
      {"SELECT XMLAGG(NOME) FROM DUVKA_VEN.PEDIDO", 3001},
      {"SELECT NOME FROM DUVKA_VEN.PEDIDO WHERE ID_PEDIDO = ANY (SELECT 1 FROM DUAL)", 3001},
      {"INSERT INTO DUVKA_VEN.PEDIDO (ID_PEDIDO) VALUES (1)", 1},
      {"SELECT FROM", 900},
      {"SELECT NOME FROM DUVKA_VEN.PEDIDO, DUVKA_VEN.CLIENTE", 918},
      {"SELECT X.NOME FROM DUVKA_VEN.PEDIDO P", 904},
      // ROWNUM counts the rows an aggregate folds, which no LIMIT stands for
      {"SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE ROWNUM <= 2", 3001},
      {"SELECT SUM(VALOR) FROM DUVKA_VEN.PEDIDO WHERE SITUACAO = 'A' AND ROWNUM = 1", 3001},
      {"SELECT SITUACAO FROM DUVKA_VEN.PEDIDO WHERE ROWNUM < 3 GROUP BY SITUACAO", 3001},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      // Execute is used for queries as well, so that errors found in translating and errors raised
      // in running are caught in the same place.
      conn.Execute(c.sql);
      // Unlike FAIL, this does not leave the test, so the remaining statements are still tried.
      ADD_FAILURE() << "no error";
    } catch (const OracleError& e) {
      EXPECT_EQ(e.Code(), c.code) << e.what();
    }
  }
  try {
    conn.Prepare("SELECT XMLAGG(NOME) FROM DUVKA_VEN.PEDIDO");
  } catch (const OracleError& e) {
    EXPECT_STREQ(e.what(), "ORA-03001: unimplemented feature: XMLAGG");
  }
}

}  // namespace
}  // namespace duvka::sql::test
