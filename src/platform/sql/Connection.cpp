/*
 * Runs a session's statements and decides when its SQLite transaction begins and ends. Text is
 * translated, or found in the database's shared cache, then bound and run as a Statement. The
 * client's transaction is only a flag until the first write, which opens a real one with BEGIN
 * IMMEDIATE and a savepoint; SQLite's autocommit state tells whether one is open. Commit and
 * rollback both go through helpers that save the sequence values taken. Open cursors are tracked
 * so that their reads can be ended before a write.
 */
#include "platform/sql/Connection.h"

#include <sqlite3.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sql/Catalog.h"
#include "platform/sql/SessionHandle.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/plsql/Script.h"
#include "platform/sql/translate/Translator.h"

namespace duvka::sql {
namespace {

// Every open connection with the thread that opened it, for
// PauseOpenReadsOfThisThread. Never destroyed, so a connection that outlives
// the others at the process's exit (a static one) still finds it.
struct OpenConnections {
  std::mutex guard;
  std::vector<std::pair<std::thread::id, Connection*>> all;
};

// A transaction that writes starts with this savepoint, so that undoing its
// work keeps the write lock to write back the sequence values it took.
constexpr const char* kTransactionStart = "duvka_transaction";

OpenConnections& AllOpen() {
  static auto* opened = new OpenConnections;
  return *opened;
}

}  // namespace

// The connection joins the database's list and the process's list last, once its handle is open
// and its temporary tables exist, so neither list holds one that is half set up.
Connection::Connection(Database& db, std::string user) : db_(db) {
  session_.user = Upper(user);  // names are upper case unless quoted, the user's too
  handle_ = OpenSessionHandle(db.File(), *this);
  EnsureTemporaryTables();
  db_.Opened(*this);
  OpenConnections& opened = AllOpen();
  const std::lock_guard lock(opened.guard);
  opened.all.emplace_back(std::this_thread::get_id(), this);
}

// Leaves both lists before the handle goes, so nothing finds a connection that is closing.
// sqlite3_close_v2 puts off the real close while statements on the handle are not yet finalized.
Connection::~Connection() {
  {
    OpenConnections& opened = AllOpen();
    const std::lock_guard lock(opened.guard);
    std::erase_if(opened.all, [this](const auto& each) { return each.second == this; });
  }
  db_.Closed(*this);
  RollbackHandle();
  sqlite3_close_v2(handle_);
}

void Connection::EnsureTemporaryTables() {
  if (temporaryTablesVersion_ == db_.TemporaryTablesVersion()) return;
  SqliteStatement list(handle_, "SELECT DDL FROM " + std::string(kTemporaryTablesTable));
  // The whole list is read before any of it runs, so no table is created in the middle of the
  // read.
  std::vector<std::string> ddl;
  while (list.Step()) ddl.push_back(reinterpret_cast<const char*>(sqlite3_column_text(list.Get(), 0)));
  for (const std::string& statement : ddl) ExecuteSqlite(handle_, statement);
  temporaryTablesVersion_ = db_.TemporaryTablesVersion();
}

std::shared_ptr<const Translation> Connection::Translated(const std::string& key,
                                                          const std::function<std::shared_ptr<const Translation>()>& translate) {
  std::shared_ptr<const Translation> t = db_.Translations().Find(key);
  if (!t) {
    t = translate();
    if (t->cacheable) db_.Translations().Keep(key, t);
  }
  return t;
}

Statement Connection::Prepare(std::string_view sql) {
  EnsureTemporaryTables();
  std::shared_ptr<const Translation> t =
      Translated(session_.user + '\n' + std::string(sql), [&] { return Translate(sql, *this); });
  return Statement(*this, t, std::string(sql));
}

std::shared_ptr<const Translation> Connection::Decided(std::string_view sql, const std::vector<bool>& truths) {
  // For truths {true, false} the key ends in a zero byte and then 10, which keeps it apart from
  // the key Prepare makes for the same text.
  std::string key = session_.user + '\n' + std::string(sql) + '\0';
  for (bool holds : truths) key += holds ? '1' : '0';
  return Translated(key, [&] { return TranslateDecided(sql, *this, truths); });
}

std::int64_t Connection::Execute(std::string_view sql, const Binds& binds) {
  Statement st = Prepare(sql);
  for (const auto& [name, value] : binds) st.Bind(name, value);
  return st.Execute();
}

Cursor Connection::Query(std::string_view sql, const Binds& binds) {
  Statement st = Prepare(sql);
  for (const auto& [name, value] : binds) st.Bind(name, value);
  return st.Open();
}

Value Connection::QueryValue(std::string_view sql, const Binds& binds) {
  Cursor c = Query(sql, binds);
  return c.Next() ? c[0] : Value();
}

void Connection::ExecuteScript(std::string_view script) {
  for (const std::string& statement : plsql::SplitScript(script)) Execute(statement);
}

void Connection::Cancel() {
  // The flag goes up before the interrupt, so a call that is between SQLite statements still finds
  // it in CheckCancel. The next outermost Call clears it.
  cancelled_ = true;
  sqlite3_interrupt(handle_);
}

void Connection::SetCallTimeout(std::chrono::milliseconds timeout) {
  callTimeout_ = timeout;
  WatchCalls(handle_);
}

void Connection::WatchCalls(sqlite3* handle) {
  // SQLite asks every thousand steps whether to go on; nothing may unwind
  // through its frames.
  auto stop = [](void* conn) noexcept -> int {
    try {
      static_cast<const Connection*>(conn)->CheckCancel();
      return 0;
    } catch (...) {
      // A non-zero answer makes SQLite interrupt the running statement.
      return 1;
    }
  };
  const bool limited = callTimeout_.count() > 0;
  // The plus turns the lambda into a plain function pointer, so that both branches have one type.
  // A zero timeout removes the handler.
  sqlite3_progress_handler(handle, limited ? 1000 : 0, limited ? +stop : nullptr, this);
}

void Connection::CheckCancel() const {
  if (cancelled_ || std::chrono::steady_clock::now() > deadline_)
    throw OracleError(1013, "user requested cancel of current operation");
}

Connection::Call::Call(Connection& conn) : conn_(conn) {
  // A nested call keeps the outer one's deadline and cancel flag; otherwise each statement inside
  // a block would start the clock again and lose a pending cancel.
  if (conn_.calls_++ > 0) return;
  conn_.cancelled_ = false;
  if (conn_.callTimeout_.count() > 0) conn_.deadline_ = std::chrono::steady_clock::now() + conn_.callTimeout_;
}

Connection::Call::~Call() {
  if (--conn_.calls_ > 0) return;
  // With the deadline at the end of time, CheckCancel outside a call can fail only for the flag.
  conn_.deadline_ = std::chrono::steady_clock::time_point::max();
}

void Connection::StartTransaction() {
  if (explicitTransaction_) throw OracleError(1453, "SET TRANSACTION must be first statement of transaction");
  explicitTransaction_ = true;
}

void Connection::Commit() {
  // RaiseIfEnded throws when there is an error, so the client's transaction must be closed before
  // it; the line at the end would not be reached.
  if (endedBy_) explicitTransaction_ = false;
  RaiseIfEnded();
  CommitHandle();
  explicitTransaction_ = false;
}

void Connection::Rollback() {
  endedBy_ = nullptr;
  RollbackHandle();
  explicitTransaction_ = false;
}

void Connection::CommitHandle() {
  if (sqlite3_get_autocommit(handle_)) return;
  // Asked before COMMIT, because afterwards the handle no longer has a write transaction to
  // report.
  const bool writes = sqlite3_txn_state(handle_, nullptr) == SQLITE_TXN_WRITE;
  // Done while the write lock is still held, so the sequence values go into the same commit as the
  // rows.
  if (writes) sequences_.Keep(handle_);
  ExecuteSqlite(handle_, "COMMIT");
  if (writes) sequences_.Committed();
}

void Connection::RollbackHandle() noexcept {
  if (sqlite3_get_autocommit(handle_)) return;
  // Going back to the savepoint undoes the rows but keeps the transaction and its lock, and the
  // commit then stores only the sequence values. If the savepoint is missing or that commit fails,
  // the plain ROLLBACK below ends everything.
  if (sequences_.Pending() &&
      sqlite3_exec(handle_, (std::string("ROLLBACK TO ") + kTransactionStart).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
    try {
      CommitHandle();
      return;
    } catch (...) {
    }
  }
  sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::RaiseIfEnded() {
  // Clears the error while raising it, so a commit reports it once. BeginWrite raises it without
  // clearing, so each later write fails too.
  if (endedBy_) std::rethrow_exception(std::exchange(endedBy_, nullptr));
}

bool Connection::HasWritten() const {
  return sqlite3_txn_state(handle_, nullptr) == SQLITE_TXN_WRITE && sqlite3_total_changes64(handle_) != changesAtLock_;
}

std::int64_t Connection::OthersCommits() {
  SqliteStatement version(handle_, "PRAGMA data_version");
  return version.Step() ? sqlite3_column_int64(version.Get(), 0) : -1;
}

void Connection::StatementFailed(std::exception_ptr error, bool wroteBefore) {
  // Autocommit being on again inside a client's transaction that had written means that SQLite
  // rolled it back by itself.
  if (explicitTransaction_ && wroteBefore && sqlite3_get_autocommit(handle_)) endedBy_ = std::move(error);
}

bool Connection::InTransaction() const { return explicitTransaction_; }

void Connection::BeginWrite() {
  if (endedBy_) std::rethrow_exception(endedBy_);
  // Checked before BEGIN IMMEDIATE, which would otherwise wait for a lock that only this same
  // thread could release.
  RefuseWaitingForThisThread();
  PauseOpenReads();
  ExecuteSqlite(handle_, "BEGIN IMMEDIATE");
  ExecuteSqlite(handle_, std::string("SAVEPOINT ") + kTransactionStart);
  // HasWritten compares the running total with this one: taken at 40 and still 40 later, no row
  // has changed.
  changesAtLock_ = sqlite3_total_changes64(handle_);
  lockThread_ = std::this_thread::get_id();
}

void Connection::BeforeWrite() {
  if (!sqlite3_get_autocommit(handle_)) return;
  if (explicitTransaction_) return BeginWrite();
  RefuseWaitingForThisThread();
  PauseOpenReads();
  // Outside a client's transaction SQLite takes the lock for the single statement, so only the
  // thread is noted here.
  lockThread_ = std::this_thread::get_id();
}

void Connection::LockForWrite() {
  if (!explicitTransaction_) throw OracleError(600, "internal error code, arguments: [write lock outside a transaction]");
  if (sqlite3_txn_state(handle_, nullptr) == SQLITE_TXN_WRITE) return;
  CommitHandle();  // a read alone: nothing is written yet
  BeginWrite();
  // SQLite's total is never negative, so HasWritten holds from here to the end of the transaction.
  changesAtLock_ = -1;  // AfterStatement keeps it though no row has changed
}

bool Connection::HoldsWriteLockOnThisThread() const {
  // The thread is not reset when a transaction ends, so the write state has to be checked as well.
  return lockThread_.load() == std::this_thread::get_id() && sqlite3_txn_state(handle_, nullptr) == SQLITE_TXN_WRITE;
}

// The connections of one process on one file share their database: one of
// them asking for the write lock that another of the same thread holds would
// wait for a thread that waits for it.
void Connection::RefuseWaitingForThisThread() const {
  if (db_.WriterOnThisThread(*this)) throw OracleError(60, "deadlock detected while waiting for resource");
}

void Connection::AfterStatement() {
  // Inside a nested call the decision is left to the outermost one, since a block may still write
  // after this statement.
  if (!explicitTransaction_ || calls_ > 1 || sqlite3_get_autocommit(handle_)) return;
  if (!HasWritten()) CommitHandle();
}

void Connection::WriteAtOnce(const std::function<void()>& write) {
  // Inside an open transaction a failure passes straight through, and undoing the work is left to
  // whoever owns that transaction.
  if (!sqlite3_get_autocommit(handle_)) return write();
  BeginWrite();
  try {
    write();
    CommitHandle();
  } catch (...) {
    // Rolls back through the helper, so sequence values taken before the failure are still stored.
    RollbackHandle();
    throw;
  }
}

void Connection::CursorOpened(const std::shared_ptr<StatementRun>& run) {
  // Drops cursors that are gone and an earlier entry of this run, so the list holds each run once.
  std::erase_if(openCursors_, [&](const std::weak_ptr<StatementRun>& open) {
    const std::shared_ptr<StatementRun> kept = open.lock();
    return !kept || kept == run;
  });
  openCursors_.push_back(run);
}

void Connection::PauseOpenReads() {
  // In an open transaction the reads belong to it and are left alone.
  if (!sqlite3_get_autocommit(handle_)) return;
  std::erase_if(openCursors_, [](const std::weak_ptr<StatementRun>& open) { return open.expired(); });
  for (const std::weak_ptr<StatementRun>& open : openCursors_)
    if (const std::shared_ptr<StatementRun> run = open.lock()) PauseRead(*run);
}

void Connection::PauseOpenReadsOfThisThread() {
  OpenConnections& opened = AllOpen();
  const std::lock_guard lock(opened.guard);
  // The thread is compared first because calls_ is not atomic: it is read only for connections of
  // the calling thread.
  for (const auto& [thread, each] : opened.all)
    if (thread == std::this_thread::get_id() && each->calls_ == 0) each->PauseOpenReads();
}

void Connection::CommitWork() {
  RaiseIfEnded();
  CommitHandle();
}

void Connection::RollbackWork() {
  endedBy_ = nullptr;
  RollbackHandle();
}

void Connection::RunDdl(const std::vector<std::string>& statements) {
  // DDL commits the session's work before and after itself.
  CommitHandle();
  try {
    BeginWrite();
    for (const std::string& s : statements) ExecuteSqlite(handle_, s);
    ExecuteSqlite(handle_, "COMMIT");
  } catch (...) {
    // Some errors make SQLite end the transaction itself, and then there is nothing left to roll
    // back.
    if (!sqlite3_get_autocommit(handle_)) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // Cached translations were made against the old tables and columns, so all of them go, for every
  // session of this database.
  db_.Translations().Clear();
  // rfind from position 0 tests for a prefix. The change notice lets other sessions see a new
  // version and create the table for themselves at their next Prepare.
  for (const std::string& s : statements)
    if (s.rfind("CREATE TEMP TABLE", 0) == 0) db_.TemporaryTablesChanged();
  temporaryTablesVersion_ = 0;
  EnsureTemporaryTables();
}

}  // namespace duvka::sql
