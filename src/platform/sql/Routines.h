#pragma once
// The registry of native server routines, by full upper-case name
// ("DUVKA.PKG_DUVKA.GET_EMPRESA", or "DUVKA.SET_NLS_PARAMETERS" for a
// schema-level routine). A routine is callable from SQL (with or without
// parentheses) and from blocks; it receives the calling connection, through
// which it may query the database and read or change the session:
//
//   db.Routines().Register("DUVKA.PKG_DUVKA.GET_EMPRESA",
//       [](CallContext& ctx, std::span<const Value>) { return ctx.Conn().GetSession().company; });
//
// A procedure returns a null Value. Errors are thrown as OracleError.
//
// A procedure that only reads the database or changes only the session (its
// company, its language settings) is registered as DataAccess::ReadsOnly: a
// block calling it, and doing nothing else that writes, waits for no writer.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/sql/Value.h"

namespace duvka::sql {

class Connection;

class CallContext {
 public:
  explicit CallContext(Connection& conn) : conn_(conn) {}
  Connection& Conn() const { return conn_; }

 private:
  Connection& conn_;
};

using Routine = std::function<Value(CallContext&, std::span<const Value>)>;

enum class DataAccess { ChangesData, ReadsOnly };

class RoutineRegistry {
 public:
  // Registers or replaces the routine; the name is matched without regard to case.
  void Register(std::string_view fullName, Routine routine, DataAccess access = DataAccess::ChangesData);
  // nullptr when no routine has that name.
  const Routine* Find(std::string_view fullName) const;
  // False only for a routine registered as reading only.
  bool ChangesData(std::string_view fullName) const;

 private:
  struct Entry {
    Routine routine;
    DataAccess access;
  };
  std::map<std::string, Entry, std::less<>> routines_;
};

}  // namespace duvka::sql
