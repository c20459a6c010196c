#pragma once
// A prepared statement and the cursor over its rows.
//
//   Statement st = conn.Prepare("SELECT ID, NOME FROM DUVKA_VEN.PEDIDO WHERE ID > :MIN");
//   st.Bind("MIN", Value::Integer(10));
//   for (Cursor c = st.Open(); c.Next();) use(c[0].AsInteger(), c["NOME"].AsText());
//   st.Columns();           // names by Oracle's case rules, types and sizes
//   st.Translated();        // the SQLite text actually run (DDL, blocks: their statements)
//
// Rows are fetched as the cursor advances (a query that writes, through
// NEXTVAL or a server routine, reads them all when opened). Before the
// session writes outside a transaction of its own, or makes its
// transaction's first write, its open cursors read their remaining rows at
// once: a cursor gives the rows as they were when it
// was opened, never the session's later changes, and no cursor holds another
// session's write back or makes this one's fail. Opening the statement again
// ends the previous cursor of that statement. Binds left unset raise
// ORA-01008.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/Value.h"

namespace duvka::sql {

class Connection;
struct Translation;
class StatementRun;

// Reads the remaining rows of an open cursor into memory and ends its read
// of the database (for the connection, before a write).
void ReadToTheEnd(StatementRun& run);

enum class StatementKind { Query, Dml, Ddl, Block, Transaction, SetRole };

class Cursor {
 public:
  Cursor() = default;
  // Advances to the next row; false after the last.
  bool Next();
  std::size_t ColumnCount() const;
  const Column& ColumnAt(std::size_t i) const;
  // -1 when no column has that name (matched without regard to case).
  int IndexOf(std::string_view name) const;
  const Value& operator[](std::size_t i) const;
  const Value& operator[](std::string_view name) const;
  const std::vector<Value>& Row() const;

 private:
  friend class Statement;
  explicit Cursor(std::shared_ptr<StatementRun> run) : run_(std::move(run)) {}
  std::shared_ptr<StatementRun> run_;
  std::uint64_t generation_ = 0;
};

class Statement {
 public:
  Statement(Connection& conn, std::shared_ptr<const Translation> translation, std::string text);

  StatementKind Kind() const;
  // Distinct bind names in order of first appearance ("NAME", "1", "OLD_ID").
  const std::vector<std::string>& ParamNames() const;
  Statement& Bind(std::string_view name, Value value);
  // 1-based, in the order of ParamNames().
  Statement& Bind(std::size_t position, Value value);
  void ClearBinds();

  Cursor Open();
  // Runs the statement to its end; the rows a DML statement touched.
  std::int64_t Execute();

  const std::vector<Column>& Columns() const;
  const std::string& Translated() const;

 private:
  std::shared_ptr<StatementRun> run_;
};

}  // namespace duvka::sql
