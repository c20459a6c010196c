#pragma once
// A session on the embedded server: its own transaction and session state
// (user, role, national-language settings, company, package state) and its
// own rows of the global temporary tables. Several connections may share a
// database; one is the "handle" the host hands over.
//
//   Connection conn(db);                            // user DUVKA
//   conn.Execute("CREATE TABLE DUVKA.T (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))");
//   conn.Execute("INSERT INTO DUVKA.T VALUES (:ID, :NOME)", {{"ID", Value::Integer(1)}, {"NOME", Value::Text("a")}});
//   Cursor c = conn.Query("SELECT NOME FROM DUVKA.T WHERE ID = :1", {{"1", Value::Integer(1)}});
//   while (c.Next()) use(c["NOME"].AsText());
//   conn.StartTransaction(); ...; conn.Commit();     // else every statement commits at once
//
// A transaction takes the write lock at its first write, not at its start:
// until then each statement reads the latest committed data (as Oracle's
// read committed does) and waits for no writer, so a transaction that has
// written nothing never fails for another's commit.
//   conn.ExecuteScript(ddlFileText);                 // statements separated by ';' or a '/' line
//
// Execute runs any statement: queries, DML, DDL, SET ROLE, anonymous blocks.
// Errors are OracleError.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sql/Sequences.h"
#include "platform/sql/Session.h"
#include "platform/sql/Statement.h"

struct sqlite3;

namespace duvka::sql {

class Database;

// Binds by name (":NAME" written without the colon, any case) or by position ("1", "2"...).
using Binds = std::vector<std::pair<std::string, Value>>;

// How long a writer waits for another connection's write to end.
inline constexpr int kLockWaitMilliseconds = 5000;

class Connection {
 public:
  explicit Connection(Database& db, std::string user = "DUVKA");
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Statement Prepare(std::string_view sql);
  // The query `sql` with the truths of the conditions its binds decide
  // alone put in (Translation::decidedByBinds), translated once.
  std::shared_ptr<const Translation> Decided(std::string_view sql, const std::vector<bool>& truths);
  // Runs the statement; the number of rows a DML statement touched, else 0.
  std::int64_t Execute(std::string_view sql, const Binds& binds = {});
  Cursor Query(std::string_view sql, const Binds& binds = {});
  // The first column of the first row; null when there is no row.
  Value QueryValue(std::string_view sql, const Binds& binds = {});
  // Runs each statement and block of a script in turn.
  void ExecuteScript(std::string_view script);

  // Ends the statement or block running on this connection with ORA-01013
  // (callable from another thread).
  void Cancel();
  // A call (Execute, a cursor's Open or Next) that runs longer than this
  // ends with ORA-01013; zero, the default, is no limit.
  void SetCallTimeout(std::chrono::milliseconds timeout);
  // ORA-01013 when the running call was cancelled or is past its time.
  void CheckCancel() const;

  // Marks one call while it runs (the outermost sets the deadline).
  class Call {
   public:
    explicit Call(Connection& conn);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    Connection& conn_;
  };

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  Session& GetSession() { return session_; }
  const Session& GetSession() const { return session_; }
  Database& Db() { return db_; }

  // For the server's own parts (statements, functions, blocks).
  sqlite3* Handle() { return handle_; }
  void EnsureTemporaryTables();
  // COMMIT and ROLLBACK as statements or inside a block: all the session's
  // work so far; an explicit transaction of the client stays open (empty).
  void CommitWork();
  void RollbackWork();
  // Starts a write that holds the write lock from its start, so what it
  // reads is never overtaken by another writer (waits for the lock like
  // every write does).
  void BeginWrite();
  // Before a statement that writes: in a transaction that has not written
  // yet, its first write takes the write lock; outside a transaction, open
  // cursors end their reads (PauseOpenReads).
  void BeforeWrite();
  // After a statement or block of a transaction, run by the client: a lock
  // taken for it that changed no row is given back, and a read it opened
  // ends, so nothing the transaction read is kept beside another's commit.
  void AfterStatement();
  // Whether the open transaction holds rows this session changed.
  bool HasWritten() const;
  // A number that changes each time another session (of this process or of
  // another) commits to the database; this session's own commits leave it
  // as it is.
  std::int64_t OthersCommits();
  // After a statement of a transaction of the client failed with `error`:
  // when SQLite ended the transaction on it (a full disk, an I/O error, no
  // memory, an interrupt) after the session had written in it, that work is
  // gone, and every later write and the commit raise the error until the
  // client rolls back, so no part of the transaction is ever committed alone.
  void StatementFailed(std::exception_ptr error, bool wroteBefore);
  // Runs a write that commits at once when no transaction of the session
  // holds the write lock, else inside that transaction (a statement that
  // takes a sequence's next value, whose failure then keeps what it took).
  void WriteAtOnce(const std::function<void()>& write);
  // Ends the handle's transaction: commits it, or undoes its work; either
  // way the sequence values the session took stay taken (Sequences.h).
  void CommitHandle();
  void RollbackHandle() noexcept;
  // In a transaction that has written nothing yet: takes the write lock now
  // and keeps it to the transaction's end, so that a row read next is the row
  // the transaction's writes replace (a save that checks the stored row).
  void LockForWrite();
  // Whether this connection holds the write lock, taken on the calling thread.
  bool HoldsWriteLockOnThisThread() const;
  // An open cursor of this session that still reads from the database.
  void CursorOpened(const std::shared_ptr<StatementRun>& run);
  // Before a write outside a transaction: every open cursor of this session
  // ends its read of the database on the session's handle (Statement.h), so
  // the write starts on the latest state: a handle reading a state another
  // session's commit has overtaken cannot write (SQLite fails it at once),
  // and no row the cursor has not given is read for it. Costs nothing
  // whatever the rows left.
  void PauseOpenReads();
  // The same for every connection the calling thread opened and is not
  // running a call on: its event loop calls it each time it waits, so a
  // query left open between two user actions keeps neither an old state of
  // the database for the session's next statement nor the -wal file from
  // being checkpointed.
  static void PauseOpenReadsOfThisThread();
  void RunDdl(const std::vector<std::string>& statements);
  // The statements opened or run on this connection so far (a query's
  // opening, a statement's Execute), counted by StatementStarted.
  std::uint64_t StatementsRun() const { return statementsRun_; }
  void StatementStarted() { ++statementsRun_; }
  SessionSequences& Sequences() { return sequences_; }

 private:
  Database& db_;
  sqlite3* handle_ = nullptr;
  Session session_;
  bool explicitTransaction_ = false;
  // The error that ended the client's transaction after it had written (StatementFailed).
  std::exception_ptr endedBy_;
  // Raises endedBy_ once the client's transaction is over.
  void RaiseIfEnded();
  // The translation kept under `key` in the database's cache, made by
  // `translate` (and kept, when it may be) the first time.
  std::shared_ptr<const Translation> Translated(const std::string& key,
                                                const std::function<std::shared_ptr<const Translation>()>& translate);
  std::uint64_t temporaryTablesVersion_ = 0;
  SessionSequences sequences_;
  std::vector<std::weak_ptr<StatementRun>> openCursors_;
  std::atomic<bool> cancelled_ = false;
  std::chrono::milliseconds callTimeout_{0};
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  int calls_ = 0;
  std::uint64_t statementsRun_ = 0;
  // Rows changed on the connection when its write lock was taken, and the
  // thread that took it.
  std::int64_t changesAtLock_ = 0;
  std::atomic<std::thread::id> lockThread_;
  // ORA-00060 when another connection of this thread holds the write lock.
  void RefuseWaitingForThisThread() const;
  // Has SQLite ask `handle`'s running statement whether to go on (Cancel, SetCallTimeout).
  void WatchCalls(sqlite3* handle);
};

}  // namespace duvka::sql
