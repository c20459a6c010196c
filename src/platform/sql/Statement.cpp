#include "platform/sql/Statement.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/sql/Connection.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/Roles.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/plsql/Block.h"
#include "platform/sql/plsql/Interpreter.h"
#include "platform/sql/translate/Translation.h"

namespace duvka::sql {

// The state one Statement and its cursors share.
class StatementRun {
 public:
  StatementRun(Connection& conn, std::shared_ptr<const Translation> t, std::string text)
      : conn(conn), translation(std::move(t)), running(translation), text(std::move(text)) {
    const std::vector<std::string>& names = ParamNames();
    values.resize(names.size());
    bound.resize(names.size());
    if (translation->kind == StatementKind::Query || translation->kind == StatementKind::Dml) {
      general = std::make_unique<SqliteStatement>(conn.Handle(), translation->text.sql);
      sqlite = general.get();
    }
  }

  const std::vector<std::string>& ParamNames() const { return translation->params; }

  void Start() {
    ++generation;
    row.clear();
    paused = false;
    stepped = 0;
    sqlite->Reset();
    if (!translation->decidedByBinds.empty()) RunAsTheBindsDecide();
    sqlite3_stmt_status(sqlite->Get(), SQLITE_STMTSTATUS_SORT, 1);
    BindTo(sqlite->Get());
  }

  // Runs the query as the truths its binds give its conditions on binds
  // alone decide it (Translation::decidedByBinds); as written when they
  // cannot be told or the query so decided cannot be made.
  void RunAsTheBindsDecide() {
    running = translation;
    sqlite = general.get();
    std::optional<std::vector<bool>> truths = DecidingTruths();
    if (!truths) return;
    if (!decided || *truths != decidedTruths) {
      decided.reset();
      try {
        decidedAs = conn.Decided(text, *truths);
        decided = std::make_unique<SqliteStatement>(conn.Handle(), decidedAs->text.sql);
      } catch (const OracleError&) {
        return;
      }
      decidedTruths = std::move(*truths);
    }
    running = decidedAs;
    sqlite = decided.get();
  }

  // Nothing when they cannot be told (a bind its condition cannot convert).
  std::optional<std::vector<bool>> DecidingTruths() {
    const std::vector<std::string>& conditions = translation->decidedByBinds;
    if (!deciding) {
      std::string sql = "SELECT ";
      for (std::size_t i = 0; i < conditions.size(); ++i) sql += (i ? ", " : "") + conditions[i];
      deciding = std::make_unique<SqliteStatement>(conn.Handle(), sql);
    }
    deciding->Reset();
    BindTo(deciding->Get(), translation->text.binds);
    std::vector<bool> truths;
    try {
      if (!deciding->Step()) return std::nullopt;
    } catch (const OracleError&) {
      deciding->Reset();
      return std::nullopt;
    }
    sqlite3_stmt* st = deciding->Get();
    for (int i = 0; i < static_cast<int>(conditions.size()); ++i)
      truths.push_back(sqlite3_column_type(st, i) != SQLITE_NULL && sqlite3_column_double(st, i) != 0);
    deciding->Reset();
    return truths;
  }

  void BindTo(sqlite3_stmt* st) const { BindTo(st, running->text.binds); }

  // `numbered`: the bind names of the SQLite text, ?1 first.
  void BindTo(sqlite3_stmt* st, const std::vector<std::string>& numbered) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!bound[i]) throw OracleError(1008, "not all variables bound");
      auto at = std::find(numbered.begin(), numbered.end(), translation->params[i]);
      if (at != numbered.end()) BindValue(st, static_cast<int>(at - numbered.begin()) + 1, values[i]);
    }
  }

  // Ends the cursor's read of the database (the binds stay).
  void EndRead() { sqlite3_reset(sqlite->Get()); }

  Binds Named() const {
    Binds out;
    const std::vector<std::string>& names = ParamNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!bound[i]) throw OracleError(1008, "not all variables bound");
      out.emplace_back(names[i], values[i]);
    }
    return out;
  }

  Connection& conn;
  std::shared_ptr<const Translation> translation;
  // What runs: `translation`, or the query as its binds decide it.
  std::shared_ptr<const Translation> running;
  std::string text;
  std::string explained;
  std::unique_ptr<SqliteStatement> general;
  // The query as the binds decide it, for `decidedTruths`, and the
  // statement that gives those truths for the binds.
  std::shared_ptr<const Translation> decidedAs;
  std::unique_ptr<SqliteStatement> decided;
  std::vector<bool> decidedTruths;
  std::unique_ptr<SqliteStatement> deciding;
  SqliteStatement* sqlite = nullptr;  // general or decided: the one that runs
  std::vector<Value> values;
  std::vector<bool> bound;
  std::vector<Value> row;
  std::uint64_t generation = 0;
  bool done = false;
  // Rows of a query that writes (NEXTVAL, server routines), read at once so
  // its write ends with the opening and no lock outlives it.
  std::vector<std::vector<Value>> buffered;
  std::size_t nextBuffered = 0;
  bool buffering = false;
  // Rows the cursor has given since it was opened; `row` holds the last.
  std::size_t stepped = 0;
  // The cursor's read of the database ended before its last row
  // (PauseRead); its next row is read anew (GoOnAfterLastRow).
  bool paused = false;

  // Reads the current row into `values`, reusing its storage.
  void ReadRow(std::vector<Value>& values) const {
    const std::vector<Column>& columns = translation->columns;
    sqlite3_stmt* st = sqlite->Get();
    values.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) values[i] = ColumnValue(st, static_cast<int>(i), columns[i].type.kind);
  }
};

Statement::Statement(Connection& conn, std::shared_ptr<const Translation> translation, std::string text)
    : run_(std::make_shared<StatementRun>(conn, std::move(translation), std::move(text))) {}

StatementKind Statement::Kind() const { return run_->translation->kind; }
const std::vector<std::string>& Statement::ParamNames() const { return run_->ParamNames(); }
const std::vector<Column>& Statement::Columns() const { return run_->translation->columns; }

namespace {

// The SQLite text of every statement, expression and condition of a block.
void ExplainBlock(const plsql::Statement& s, std::string& out) {
  auto add = [&](const std::string& sql) {
    if (!sql.empty()) out += (out.empty() ? "" : ";\n") + sql;
  };
  for (const plsql::Declaration& d : s.declarations)
    if (d.initial) add(d.initial->text.sql);
  for (const plsql::Computed& c : s.values) add(c.text.sql);
  add(s.sql.sql);
  for (const auto& branch : s.branches)
    for (const auto& inner : branch) ExplainBlock(*inner, out);
  for (const auto& inner : s.body) ExplainBlock(*inner, out);
  for (const plsql::Handler& h : s.handlers)
    for (const auto& inner : h.body) ExplainBlock(*inner, out);
}

// Runs a statement that may write, then lets the connection give back what
// the statement need not keep (Connection::AfterStatement), failed or not,
// and know of a failure that ended its transaction (StatementFailed).
template <typename Run>
std::int64_t EndingStatement(Connection& conn, const Run& run) {
  const bool wroteBefore = conn.HasWritten();
  std::int64_t changes = 0;
  try {
    changes = run();
  } catch (...) {
    conn.StatementFailed(std::current_exception(), wroteBefore);
    conn.AfterStatement();
    throw;
  }
  conn.AfterStatement();
  return changes;
}

}  // namespace

const std::string& Statement::Translated() const {
  StatementRun& r = *run_;
  if (r.sqlite) return r.running->text.sql;
  if (r.explained.empty()) {
    for (const std::string& s : r.translation->ddl) r.explained += (r.explained.empty() ? "" : ";\n") + s;
    if (r.translation->block) ExplainBlock(r.translation->block->root, r.explained);
  }
  return r.explained;
}

Statement& Statement::Bind(std::string_view name, Value value) {
  std::string upper = Upper(!name.empty() && name[0] == ':' ? name.substr(1) : name);
  const std::vector<std::string>& names = ParamNames();
  auto it = std::find(names.begin(), names.end(), upper);
  if (it == names.end()) throw OracleError(1006, "bind variable does not exist");
  return Bind(static_cast<std::size_t>(it - names.begin()) + 1, std::move(value));
}

Statement& Statement::Bind(std::size_t position, Value value) {
  if (position < 1 || position > run_->values.size()) throw OracleError(1006, "bind variable does not exist");
  run_->values[position - 1] = std::move(value);
  run_->bound[position - 1] = true;
  return *this;
}

void Statement::ClearBinds() {
  std::fill(run_->values.begin(), run_->values.end(), Value());
  std::fill(run_->bound.begin(), run_->bound.end(), false);
}

Cursor Statement::Open() {
  if (Kind() != StatementKind::Query) throw OracleError(24338, "statement handle not executed");
  StatementRun& r = *run_;
  Connection::Call call(r.conn);
  r.conn.StatementStarted();
  const bool sequence = TakesSequenceValues(r.translation->text.sql);
  r.buffering = sequence || r.translation->text.sql.find("ora_call(") != std::string::npos;
  if (r.buffering) r.conn.PauseOpenReads();
  r.Start();
  r.done = false;
  r.buffered.clear();
  r.nextBuffered = 0;
  if (r.buffering) {
    auto readAll = [&r] {
      while (r.sqlite->Step()) r.ReadRow(r.buffered.emplace_back());
      sqlite3_reset(r.sqlite->Get());
    };
    if (sequence) r.conn.WriteAtOnce(readAll);
    else readAll();
  } else {
    r.conn.CursorOpened(run_);
  }
  Cursor c(run_);
  c.generation_ = run_->generation;
  return c;
}

void Statement::Close() {
  StatementRun& r = *run_;
  if (!r.sqlite) return;
  if (!r.buffering && !r.done) r.EndRead();
  r.done = true;
  r.row.clear();
  r.buffered.clear();
}

std::int64_t Statement::Execute() {
  StatementRun& r = *run_;
  Connection::Call call(r.conn);
  r.conn.StatementStarted();
  switch (Kind()) {
    case StatementKind::Query: {
      r.Start();
      while (r.sqlite->Step()) {
      }
      r.sqlite->Reset();
      return 0;
    }
    case StatementKind::Dml: {
      r.conn.BeforeWrite();
      auto write = [&r] {
        return EndingStatement(r.conn, [&r] {
          r.Start();
          while (r.sqlite->Step()) {
          }
          std::int64_t changes = sqlite3_changes64(r.conn.Handle());
          sqlite3_reset(r.sqlite->Get());
          return changes;
        });
      };
      if (!TakesSequenceValues(r.translation->text.sql)) return write();
      // Outside a transaction, its own keeps the lock should it fail, so
      // the values it took are kept before another session writes.
      std::int64_t changes = 0;
      r.conn.WriteAtOnce([&] { changes = write(); });
      return changes;
    }
    case StatementKind::Ddl:
      r.conn.RunDdl(r.translation->ddl);
      return 0;
    case StatementKind::Block:
      return EndingStatement(r.conn, [&r] {
        plsql::RunBlock(*r.translation->block, r.conn, r.Named());
        return std::int64_t{0};
      });
    case StatementKind::Transaction:
      if (r.translation->transactionVerb == "COMMIT") r.conn.CommitWork();
      else r.conn.RollbackWork();
      return 0;
    case StatementKind::SetRole:
      ExecuteRoleStatement(r.conn, r.text, r.Named());
      return 0;
  }
  return 0;
}

bool StillReadsHere(const StatementRun& run) { return !run.buffering && !run.done && !run.paused; }

void PauseRead(StatementRun& run) {
  if (!StillReadsHere(run)) return;
  run.EndRead();
  run.paused = true;
}

namespace {

// Steps over `rows` rows from where the statement stands; false when it has fewer.
bool SkipRows(SqliteStatement& st, std::size_t rows) {
  for (std::size_t i = 0; i < rows; ++i)
    if (!st.Step()) return false;
  return true;
}

// How far before or after its place the last row given is looked for once
// rows before it came or went.
constexpr std::size_t kRowsMovedAtMost = 100;

// Runs the statement anew and stands it on the last row the cursor gave: at
// that row's place when the rows before it are as many as they were; else
// where a row with its values is, nearest its place (rows came or went
// before it); else (it changed or went) just before its place, so the row
// there now is given, never skipped. Only the rows up to there are stepped
// over, none is read but near the last one. False when no row is left.
bool GoOnAfterLastRow(StatementRun& run) {
  run.paused = false;
  if (run.stepped == 0) return true;
  run.conn.StatementStarted();
  SqliteStatement& st = *run.sqlite;
  const std::size_t place = run.stepped - 1;
  std::vector<Value> row;
  if (SkipRows(st, place) && st.Step()) {
    run.ReadRow(row);
    if (row == run.row) return true;
  }
  auto again = [&run, &st] {
    run.conn.StatementStarted();
    st.Reset();
    run.BindTo(st.Get());
  };
  again();
  const std::size_t from = place > kRowsMovedAtMost ? place - kRowsMovedAtMost : 0;
  const auto distance = [place](std::size_t at) { return at > place ? at - place : place - at; };
  std::optional<std::size_t> found;
  if (SkipRows(st, from))
    for (std::size_t at = from; at <= place + kRowsMovedAtMost && st.Step(); ++at) {
      run.ReadRow(row);
      if (row == run.row && (!found || distance(at) < distance(*found))) found = at;
    }
  again();
  run.stepped = found ? *found + 1 : place;
  // A statement stepped past its end would start over at its next step.
  return SkipRows(st, run.stepped);
}

}  // namespace

bool Cursor::Next() {
  if (!run_) return false;
  StatementRun& r = *run_;
  if (generation_ != r.generation) throw OracleError(1001, "invalid cursor");
  if (r.done) return false;
  Connection::Call call(r.conn);
  const bool rowsLeft = !r.paused || GoOnAfterLastRow(r);
  if (!rowsLeft || (r.buffering ? r.nextBuffered == r.buffered.size() : !r.sqlite->Step())) {
    r.done = true;
    r.row.clear();
    if (!r.buffering) r.EndRead();
    return false;
  }
  if (r.buffering) {
    r.row = std::move(r.buffered[r.nextBuffered++]);
  } else {
    ++r.stepped;
    r.ReadRow(r.row);
  }
  return true;
}

std::size_t Cursor::ColumnCount() const { return run_ ? run_->translation->columns.size() : 0; }
const Column& Cursor::ColumnAt(std::size_t i) const { return run_->translation->columns.at(i); }

int Cursor::IndexOf(std::string_view name) const {
  if (!run_) return -1;
  const std::vector<Column>& columns = run_->translation->columns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string& n = columns[i].name;
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        }))
      return static_cast<int>(i);
  }
  return -1;
}

const std::vector<Value>& Cursor::Row() const { return run_->row; }

void Cursor::PauseRead() {
  if (run_ && generation_ == run_->generation) sql::PauseRead(*run_);
}

bool Cursor::ReadsTheSessionsWrites() const {
  if (!run_ || generation_ != run_->generation) return false;
  return StillReadsHere(*run_) && sqlite3_txn_state(run_->conn.Handle(), nullptr) == SQLITE_TXN_WRITE;
}

bool Cursor::SortedItsRows() const {
  if (!run_ || generation_ != run_->generation || run_->buffering || !run_->sqlite) return false;
  return sqlite3_stmt_status(run_->sqlite->Get(), SQLITE_STMTSTATUS_SORT, 0) > 0;
}

const Value& Cursor::operator[](std::size_t i) const {
  if (!run_ || i >= run_->row.size()) throw OracleError(1002, "fetch out of sequence");
  return run_->row[i];
}

const Value& Cursor::operator[](std::string_view name) const {
  int i = IndexOf(name);
  if (i < 0) throw OracleError(904, "\"" + std::string(name) + "\": invalid identifier");
  return (*this)[static_cast<std::size_t>(i)];
}

}  // namespace duvka::sql
