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
// NEXTVAL or a server routine, reads them all when opened). A cursor gives
// the rows as they were when it was opened, never the session's later
// changes, and no cursor holds another session's write back or makes this
// one's fail: before the session writes outside a transaction of its own, or
// makes its transaction's first write, its open cursors stop reading on its
// own handle (Connection::EndOpenReads). Opening the statement again ends
// the previous cursor of that statement. Binds left unset raise ORA-01008.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/Value.h"

struct sqlite3;

namespace duvka::sql {

class Connection;
struct Translation;
class StatementRun;

// For the connection, before a write. Whether an open cursor still reads on
// the session's own handle.
bool StillReadsHere(const StatementRun& run);
// Reads the remaining rows of an open cursor into memory and ends its read
// of the database.
void ReadToTheEnd(StatementRun& run);
// Has `reader`, which must read the state the cursor began reading, go on
// with the cursor from its current row, and ends its read on the session's
// handle; false when it cannot (nothing changed then).
bool ReadOnElsewhere(StatementRun& run, sqlite3* reader);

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
  // Whether rows its session writes from now on may come back from this
  // cursor: it was opened after the session's transaction first wrote, and
  // has rows left.
  bool ReadsTheSessionsWrites() const;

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
  // Ends the open cursor and its read of the database (its Next gives no
  // more rows); a reader of the database is never held by a cursor nobody reads.
  void Close();
  // Runs the statement to its end; the rows a DML statement touched.
  std::int64_t Execute();

  const std::vector<Column>& Columns() const;
  const std::string& Translated() const;

 private:
  std::shared_ptr<StatementRun> run_;
};

}  // namespace duvka::sql
