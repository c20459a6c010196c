#pragma once
// Reading SQLite function arguments and writing results with Oracle's rules:
// the empty string is NULL, integral numbers stay integers, errors carry
// their ORA- text so the connection can raise them again.
#include <sqlite3.h>

#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/sql/OracleError.h"
#include "platform/sql/Value.h"

namespace duvka::sql {

class Connection;
}  // namespace duvka::sql

namespace duvka::sql::fn {

// ORA-00600 naming what went wrong inside a function.
void InternalError(sqlite3_context* ctx, const char* what) noexcept;

// Runs `body`, turning whatever it throws into the function's error:
// nothing may unwind through SQLite's C frames. Making the error's text
// allocates nothing, so no second exception can leave a handler.
template <typename Body>
void Guard(sqlite3_context* ctx, Body body) noexcept {
  try {
    body();
  } catch (const OracleError& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  } catch (const std::exception& e) {
    InternalError(ctx, e.what());
  } catch (...) {
    InternalError(ctx, "unknown exception");
  }
}

// What SQLite calls for a function whose body is `Body`, a lambda without
// captures (or a step or final of an aggregate), run under Guard: every
// function registers through Add or AddAggregate, so none runs unguarded.
template <typename Body>
void Guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) noexcept {
  Guard(ctx, [&] { Body{}(ctx, argc, argv); });
}
template <typename Body>
void GuardedFinal(sqlite3_context* ctx) noexcept {
  Guard(ctx, [&] { Body{}(ctx); });
}

// Registers a function; one that reads the session (`conn` given) is not
// deterministic.
template <typename Body>
void Add(sqlite3* db, const char* name, int args, Body, Connection* conn = nullptr) {
  static_assert(std::is_empty_v<Body> && std::is_default_constructible_v<Body>, "a function body captures nothing");
  sqlite3_create_function(db, name, args, SQLITE_UTF8 | (conn ? 0 : SQLITE_DETERMINISTIC), conn, &Guarded<Body>, nullptr,
                          nullptr);
}
// Registers an aggregate: `step` for each row, `final` for the result.
template <typename Step, typename Final>
void AddAggregate(sqlite3* db, const char* name, int args, Step, Final) {
  static_assert(std::is_empty_v<Step> && std::is_empty_v<Final>, "an aggregate's steps capture nothing");
  sqlite3_create_function(db, name, args, SQLITE_UTF8, nullptr, nullptr, &Guarded<Step>, &GuardedFinal<Final>);
}

inline Connection& Conn(sqlite3_context* ctx) { return *static_cast<Connection*>(sqlite3_user_data(ctx)); }

inline bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

inline std::optional<std::string> Text(sqlite3_value* v) {
  if (IsNull(v)) return std::nullopt;
  int type = sqlite3_value_type(v);
  if (type == SQLITE_FLOAT) return NumberToText(sqlite3_value_double(v));
  const unsigned char* t = sqlite3_value_text(v);
  std::string s(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_value_bytes(v)));
  if (s.empty()) return std::nullopt;
  return s;
}

// The argument as a number; text that is not a number raises ORA-01722.
std::optional<double> Number(sqlite3_value* v);
// The argument as a day count: ISO text, or a number of days.
std::optional<double> Date(sqlite3_value* v);
Value ToValue(sqlite3_value* v);

// The longest text a function gives: 4,000 bytes in SQL (ORA-01489 beyond),
// 32,767 while a PL/SQL expression is computed (ORA-06502 beyond).
std::size_t TextLimit();
class PlsqlTextLimit {
 public:
  PlsqlTextLimit();
  ~PlsqlTextLimit();
  PlsqlTextLimit(const PlsqlTextLimit&) = delete;
  PlsqlTextLimit& operator=(const PlsqlTextLimit&) = delete;

 private:
  std::size_t previous_;
};

void ResultText(sqlite3_context* ctx, const std::string& s);
// ORA-01426 beyond Oracle's numbers (10^126).
void ResultNumber(sqlite3_context* ctx, double v);
// ORA-01841 outside the years -4712 to 9999.
void ResultDate(sqlite3_context* ctx, double days);
void ResultValue(sqlite3_context* ctx, const Value& v);

}  // namespace duvka::sql::fn
