// What a write stores in a column of each type, or the error that refuses
// it, in whatever build the server runs: the refusal raised inside the
// store functions reaches the caller as ORA-01438 / ORA-12899 (an optimised
// build once ended the program there), and the connection goes on working.
#include "ServerFixture.h"

namespace duvka::sql::test {
namespace {

struct FitCase {
  const char* type;
  Value value;
  const char* expected;  // the column as read back, or "ORA-nnnnn"
};

class ColumnFitTest : public ServerTest {
 protected:
  // Writes `value` to a new table `table` with a column of `type`, by INSERT
  // and again by UPDATE, and gives what each stored or the error's code;
  // after an error the same connection counts the table's rows.
  std::pair<std::string, std::string> Write(const std::string& table, const std::string& type, const Value& value) {
    conn.Execute("CREATE TABLE " + table + " (ID NUMBER(2) PRIMARY KEY, A " + type + ")");
    conn.Execute("INSERT INTO " + table + " (ID) VALUES (2)");
    auto attempt = [&](const std::string& sql, const std::string& id) {
      try {
        conn.Execute(sql, {{"V", value}});
        return One(conn, "SELECT A FROM " + table + " WHERE ID = " + id);
      } catch (const OracleError& e) {
        EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM " + table), "1") << "the refused write left a row behind";
        return std::string(e.what()).substr(0, 9);
      }
    };
    return {attempt("INSERT INTO " + table + " (ID, A) VALUES (1, :V)", "1"),
            attempt("UPDATE " + table + " SET A = :V", "2")};
  }
};

TEST_F(ColumnFitTest, EachColumnTypeStoresWhatFitsAndRefusesTheRest) {
  const FitCase cases[] = {
      {"NUMBER(5,2)", Value::Integer(123456789), "ORA-01438"},
      {"NUMBER(5,2)", Value::Float(1000), "ORA-01438"},
      {"NUMBER(5,2)", Value::Float(999.995), "ORA-01438"},
      {"NUMBER(5,2)", Value::Float(-999.995), "ORA-01438"},
      {"NUMBER(5,2)", Value::Float(999.994), "999.99"},
      {"NUMBER(5,2)", Value::Float(1.23456), "1.23"},
      {"NUMBER(5,2)", Value::Text("12,345"), "12.35"},
      {"NUMBER(5,2)", Value::Text("123456,7"), "ORA-01438"},
      {"NUMBER(5,2)", Value::Text("abc"), "ORA-01722"},
      {"NUMBER(10)", Value::Integer(99999999999999), "ORA-01438"},
      {"NUMBER(10)", Value::Integer(9999999999), "9999999999"},
      {"NUMBER(10)", Value::Float(12.5), "13"},
      {"NUMBER(14,3)", Value::Float(12345678901.2344), "12345678901.234"},
      {"NUMBER(14,3)", Value::Float(99999999999 * 1000.0), "ORA-01438"},
      {"NUMBER(1)", Value::Integer(9), "9"},
      {"NUMBER(1)", Value::Integer(10), "ORA-01438"},
      {"NUMBER", Value::Integer(99999999999999), "99999999999999"},
      {"VARCHAR2(5)", Value::Text("abcde"), "abcde"},
      {"VARCHAR2(5)", Value::Text("ççççç"), "ççççç"},
      {"VARCHAR2(5)", Value::Text("abcdef"), "ORA-12899"},
      {"VARCHAR2(5)", Value::Integer(123456), "ORA-12899"},
      {"VARCHAR2(5)", Value::Float(1.5), "1,5"},
      {"CHAR(3)", Value::Text("abcd"), "ORA-12899"},
  };
  int table = 0;
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " <- " + Cell(c.value));
    auto [inserted, updated] = Write("DUVKA.T" + std::to_string(++table), c.type, c.value);
    EXPECT_EQ(inserted, c.expected);
    EXPECT_EQ(updated, c.expected);
  }
  // Refused inside a transaction: what it wrote before stays and commits.
  conn.Execute("CREATE TABLE DUVKA.T (ID NUMBER(2) PRIMARY KEY, A VARCHAR2(5), B NUMBER(3))");
  conn.StartTransaction();
  conn.Execute("INSERT INTO DUVKA.T (ID, A) VALUES (1, 'um')");
  EXPECT_THROW(conn.Execute("INSERT INTO DUVKA.T (ID, A) VALUES (2, 'longo demais')"), OracleError);
  EXPECT_THROW(conn.Execute("UPDATE DUVKA.T SET B = 1000"), OracleError);
  conn.Execute("UPDATE DUVKA.T SET B = 999");
  conn.Commit();
  EXPECT_EQ(Rows(conn, "SELECT ID, A, B FROM DUVKA.T ORDER BY ID"), (std::vector<std::string>{"1|um|999"}));
}

}  // namespace
}  // namespace duvka::sql::test
