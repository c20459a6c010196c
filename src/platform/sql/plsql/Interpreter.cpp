#include "platform/sql/plsql/Interpreter.h"

#include <algorithm>

#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/Routines.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/TypeRules.h"
#include "platform/sql/functions/SqliteValues.h"
#include "platform/sql/translate/Translation.h"

namespace duvka::sql::plsql {
namespace {

struct ExitLoop {};

// Whether `s` itself takes a sequence's next value.
bool TakesSequenceValues(const Statement& s) {
  auto takes = [](const Computed& c) { return sql::TakesSequenceValues(c.text.sql); };
  return sql::TakesSequenceValues(s.sql.sql) || std::any_of(s.values.begin(), s.values.end(), takes) ||
         std::any_of(s.declarations.begin(), s.declarations.end(),
                     [&](const Declaration& d) { return d.initial && takes(*d.initial); });
}

// Whether running `s` may change data: DML, a sequence's next value, or a
// call of a procedure not known to only read. Functions in expressions run
// inside SQL, where Oracle allows them no DML.
bool MayChangeData(const Statement& s, const RoutineRegistry& routines) {
  if (s.kind == Statement::Kind::Sql || TakesSequenceValues(s)) return true;
  if (s.kind == Statement::Kind::Call && routines.ChangesData(s.routine)) return true;
  auto inBody = [&](const Body& body) {
    return std::any_of(body.begin(), body.end(), [&](const auto& inner) { return MayChangeData(*inner, routines); });
  };
  return inBody(s.body) || std::any_of(s.branches.begin(), s.branches.end(), inBody) ||
         std::any_of(s.handlers.begin(), s.handlers.end(), [&](const Handler& h) { return inBody(h.body); });
}

class Runner {
 public:
  Runner(const Block& block, Connection& conn, const Binds& binds)
      : block_(block),
        conn_(conn),
        binds_(binds),
        slots_(static_cast<std::size_t>(block.slotCount)),
        writes_(MayChangeData(block.root, conn.Db().Routines())) {}

  // A block that may change data runs in a write transaction (the
  // client's, or its own that ends with it), so what it reads stays true
  // until it writes; one that only reads, or changes only the session, runs
  // in a read transaction of its own and waits for no writer. A failed
  // block undoes its work since its last COMMIT, and its error is the one
  // raised whatever the undoing meets.
  void Run() {
    Begin();
    try {
      Execute(block_.root);
    } catch (...) {
      Undo();
      throw;
    }
    ExecuteSqlite(conn_.Handle(), "RELEASE duvka_block");
    if (!conn_.InTransaction()) conn_.CommitHandle();
  }

 private:
  // An error on which SQLite ended the transaction (a full disk, an I/O
  // error, no memory, an interrupt) has already undone it, savepoint and all.
  // A block that began the transaction it runs in ends it, its work undone
  // and the sequence values it took kept; in another's, it leaves the
  // transaction to its owner.
  void Undo() noexcept {
    sqlite3* handle = conn_.Handle();
    if (TransactionEnded()) return;
    const bool undone = sqlite3_exec(handle, "ROLLBACK TO duvka_block", nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_exec(handle, "RELEASE duvka_block", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (undone && (conn_.InTransaction() || !ownsTransaction_)) return;
    if (undone) {
      try {
        return conn_.CommitHandle();
      } catch (...) {
      }
    }
    conn_.RollbackHandle();
  }

  // Inside the block, a transaction is always open (Begin) unless SQLite ended it.
  bool TransactionEnded() { return sqlite3_get_autocommit(conn_.Handle()) != 0; }

  void Begin() {
    ownsTransaction_ = sqlite3_get_autocommit(conn_.Handle()) != 0;
    if (ownsTransaction_) {
      if (writes_)
        conn_.BeginWrite();
      else
        ExecuteSqlite(conn_.Handle(), "BEGIN");
    }
    ExecuteSqlite(conn_.Handle(), "SAVEPOINT duvka_block");
  }

  void Bind(SqliteStatement& st, const SqliteText& text) {
    for (std::size_t i = 0; i < text.binds.size(); ++i) {
      const std::string& name = text.binds[i];
      int index = static_cast<int>(i) + 1;
      if (name[0] == '%') {
        BindValue(st.Get(), index, slots_[static_cast<std::size_t>(std::stoi(name.substr(1)))]);
        continue;
      }
      auto it = std::find_if(binds_.begin(), binds_.end(), [&](const auto& b) { return b.first == name; });
      if (it == binds_.end()) throw OracleError(1008, "not all variables bound");
      BindValue(st.Get(), index, it->second);
    }
  }

  Value Evaluate(const Computed& c) {
    fn::PlsqlTextLimit limit;
    SqliteStatement st(conn_.Handle(), c.text.sql);
    Bind(st, c.text);
    return st.Step() ? ColumnValue(st.Get(), 0, c.kind) : Value();
  }

  // Assigns with the conversion and the checks of the slot's declared type.
  void Assign(int slot, const Value& value) {
    auto i = static_cast<std::size_t>(slot);
    slots_[i] = ToVariable(value, block_.slotTypes[i], conn_.GetSession().nls, conn_.Db().Now());
  }

  bool Holds(const Computed& c) { return Evaluate(c).AsInteger() == 1; }

  void SetRowCount(std::int64_t n) {
    slots_[static_cast<std::size_t>(block_.rowCountSlot)] = Value::Integer(n);
    slots_[static_cast<std::size_t>(block_.foundSlot)] = Value::Integer(n > 0);
    slots_[static_cast<std::size_t>(block_.notFoundSlot)] = Value::Integer(n == 0);
  }

  void ExecuteBody(const Body& body) {
    for (const auto& s : body) Execute(*s);
  }

  void Execute(const Statement& s) {
    conn_.CheckCancel();
    switch (s.kind) {
      case Statement::Kind::Null:
        return;
      case Statement::Kind::Assign:
        Assign(s.slot, Evaluate(s.values[0]));
        return;
      case Statement::Kind::If:
        for (std::size_t i = 0; i < s.values.size(); ++i)
          if (Holds(s.values[i])) return ExecuteBody(s.branches[i]);
        if (s.branches.size() > s.values.size()) ExecuteBody(s.branches.back());
        return;
      case Statement::Kind::Exit:
        if (s.values.empty() || Holds(s.values[0])) throw ExitLoop{};
        return;
      case Statement::Kind::ForLoop: {
        // The loop sees the rows as they were when it started, whatever its
        // body changes (Oracle's read consistency).
        std::vector<std::vector<Value>> rows;
        {
          SqliteStatement st(conn_.Handle(), s.sql.sql);
          Bind(st, s.sql);
          while (st.Step()) {
            std::vector<Value>& row = rows.emplace_back();
            for (std::size_t i = 0; i < s.slots.size(); ++i) row.push_back(ColumnValue(st.Get(), static_cast<int>(i), ColumnKind::Unknown));
          }
        }
        try {
          for (const std::vector<Value>& row : rows) {
            for (std::size_t i = 0; i < s.slots.size(); ++i) slots_[static_cast<std::size_t>(s.slots[i])] = row[i];
            ExecuteBody(s.body);
          }
        } catch (const ExitLoop&) {
        }
        return;
      }
      case Statement::Kind::NumericFor: {
        std::int64_t low = Evaluate(s.values[0]).AsInteger(), high = Evaluate(s.values[1]).AsInteger();
        try {
          for (std::int64_t i = 0; i <= high - low; ++i) {
            slots_[static_cast<std::size_t>(s.slot)] = Value::Integer(s.reverse ? high - i : low + i);
            ExecuteBody(s.body);
          }
        } catch (const ExitLoop&) {
        }
        return;
      }
      case Statement::Kind::Loop:
        try {
          while (s.values.empty() || Holds(s.values[0])) ExecuteBody(s.body);
        } catch (const ExitLoop&) {
        }
        return;
      case Statement::Kind::Raise:
        throw OracleError(s.code, s.text);
      case Statement::Kind::Sql: {
        SqliteStatement st(conn_.Handle(), s.sql.sql);
        Bind(st, s.sql);
        while (st.Step()) {
        }
        SetRowCount(sqlite3_changes64(conn_.Handle()));
        return;
      }
      case Statement::Kind::SelectInto: {
        SqliteStatement st(conn_.Handle(), s.sql.sql);
        Bind(st, s.sql);
        if (!st.Step()) {
          SetRowCount(0);
          throw OracleError(1403, "no data found");
        }
        std::vector<Value> row;
        for (std::size_t i = 0; i < s.slots.size(); ++i) row.push_back(ColumnValue(st.Get(), static_cast<int>(i), ColumnKind::Unknown));
        if (st.Step()) throw OracleError(1422, "exact fetch returns more than requested number of rows");
        for (std::size_t i = 0; i < s.slots.size(); ++i) Assign(s.slots[i], row[i]);
        SetRowCount(1);
        return;
      }
      case Statement::Kind::Call: {
        std::vector<Value> args;
        for (const Computed& c : s.values) args.push_back(Evaluate(c));
        const Routine* routine = conn_.Db().Routines().Find(s.routine);
        if (!routine) throw OracleError(6550, "PLS-00201: identifier '" + s.routine + "' must be declared");
        CallContext call(conn_);
        (*routine)(call, args);
        return;
      }
      case Statement::Kind::Commit:
        conn_.CommitWork();
        Begin();
        return;
      case Statement::Kind::Rollback:
        conn_.RollbackWork();
        Begin();
        return;
      case Statement::Kind::RaiseError: {
        std::int64_t code = Evaluate(s.values[0]).AsInteger();
        std::string message = Evaluate(s.values[1]).AsText();
        if (code < -20999 || code > -20000)
          throw OracleError(21000, "error number argument to raise_application_error of " + std::to_string(code) + " is out of range");
        throw OracleError(static_cast<int>(-code), message);
      }
      case Statement::Kind::Reraise:
        if (!current_) throw OracleError(6550, "PLS-00367: a RAISE statement with no exception name must be inside an exception handler");
        throw *current_;
      case Statement::Kind::Block:
        RunNested(s);
        return;
    }
  }

  void RunNested(const Statement& s) {
    for (const Declaration& d : s.declarations) Assign(d.slot, d.initial ? Evaluate(*d.initial) : Value());
    try {
      ExecuteBody(s.body);
    } catch (const OracleError& e) {
      // The work the handler would go on from is gone.
      if (TransactionEnded()) throw;
      for (const Handler& h : s.handlers) {
        if (!h.codes.empty() && std::find(h.codes.begin(), h.codes.end(), e.Code()) == h.codes.end()) continue;
        slots_[static_cast<std::size_t>(block_.sqlCodeSlot)] = Value::Integer(e.Code() == 1403 ? 100 : -e.Code());
        slots_[static_cast<std::size_t>(block_.sqlErrmSlot)] = Value::Text(e.what());
        const OracleError* outer = current_;
        current_ = &e;
        try {
          ExecuteBody(h.body);
        } catch (...) {
          current_ = outer;
          throw;
        }
        current_ = outer;
        return;
      }
      throw;
    }
  }

  const Block& block_;
  Connection& conn_;
  const Binds& binds_;
  std::vector<Value> slots_;
  const bool writes_;
  // Whether Begin began the transaction the block runs in.
  bool ownsTransaction_ = false;
  const OracleError* current_ = nullptr;
};

}  // namespace

void RunBlock(const Block& block, Connection& conn, const Binds& binds) { Runner(block, conn, binds).Run(); }

}  // namespace duvka::sql::plsql
