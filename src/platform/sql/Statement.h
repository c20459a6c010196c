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
// NEXTVAL or a server routine, reads them all when opened). A cursor holds a
// read of the database only while it is being read: before its session
// writes outside a transaction of its own, or makes its transaction's first
// write (Connection::PauseOpenReads), and whenever its reader is done for
// now (PauseRead), its read ends; its next Next runs the statement anew and
// goes on after the last row it gave, stepping over the rows before it
// without reading them. So an open cursor never holds back another
// session's write, never makes its own session's fail, never keeps the
// -wal file from being checkpointed, and a write never reads the rows it
// has not given. What it gives after a pause is the database as it is then
// (SQLite keeps no older state once the -wal is checkpointed, and keeping
// it would pin the -wal): rows another session, or its own, changed since
// come with their changes, rows that came or went before the last row given
// move nothing (the last row is found near its place by its values; when it
// changed, the row at its place is given, which may be it again: a list
// that must give each row once is read by key, KeysetCursor.h). Opening
// the statement again ends the previous cursor of that statement. Binds left
// unset raise ORA-01008.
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
// Ends an open cursor's read of the database until its next row is asked for.
void PauseRead(StatementRun& run);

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
  // Ends the cursor's read of the database for now: its reader shows what
  // it asked for and waits for the user (see above).
  void PauseRead();
  // Whether rows its session writes from now on may come back from this
  // cursor: it reads, with rows left, inside the session's transaction
  // that has written (a paused cursor reads the database as it is when it
  // goes on).
  bool ReadsTheSessionsWrites() const;
  // Whether the statement sorted its rows before giving the first (it read
  // them all then, and the rest cost little more than giving them).
  bool SortedItsRows() const;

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
