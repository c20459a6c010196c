/*
 * Converts between SQLite's values and the program's own, in both directions. The readers choose
 * by SQLite's storage type and treat empty text as null; the writers check ranges and text length
 * before they hand a result over. Errors are thrown as OracleError and rely on the Guard around
 * each registered function to become SQLite errors. The text limit is state per thread, which a
 * PlsqlTextLimit object raises for its lifetime.
 */
#include "platform/sql/functions/SqliteValues.h"

#include <cmath>
#include <cstdio>

#include "platform/sql/TypeRules.h"

namespace duvka::sql::fn {

// Null and empty text give nullopt. Other text is converted by Value, so its rules decide what
// counts as a number.
std::optional<double> Number(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: {
      std::optional<std::string> t = Text(v);
      if (!t) return std::nullopt;
      return Value::Text(*t).AsFloat();
    }
  }
}

// A number is taken as a day count without a range check here. Text must be an ISO date, otherwise
// ORA-01861.
std::optional<double> Date(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: {
      std::optional<std::string> t = Text(v);
      if (!t) return std::nullopt;
      if (auto d = DateFromIso(*t)) return d;
      throw OracleError(1861, "literal does not match format string");
    }
  }
}

// A date stays text, since SQLite stores no date type of its own. Empty text becomes a null Value.
Value ToValue(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value::Integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return Value::Float(sqlite3_value_double(v));
    case SQLITE_TEXT: {
      std::optional<std::string> t = Text(v);
      return t ? Value::Text(*t) : Value();
    }
    case SQLITE_BLOB: {
      // The pointer is fetched before the size, the order SQLite advises, since fetching may
      // convert the value.
      const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
      return Value::Blob(Bytes(p, p + sqlite3_value_bytes(v)));
    }
    default: return Value();
  }
}

namespace {

// Per thread, so a PL/SQL expression on one thread does not widen the limit for SQL on another.
thread_local std::size_t textLimit = kSqlTextLimit;

}  // namespace

std::size_t TextLimit() { return textLimit; }

// Keeps the limit it found, so nested objects restore correctly when destroyed in reverse order.
PlsqlTextLimit::PlsqlTextLimit() : previous_(textLimit) { textLimit = kPlsqlTextLimit; }
PlsqlTextLimit::~PlsqlTextLimit() { textLimit = previous_; }

void ResultText(sqlite3_context* ctx, const std::string& s) {
  // Counts bytes, not characters; a text exactly at the limit passes. The limit in force decides
  // which error is raised.
  if (s.size() > textLimit) {
    if (textLimit == kSqlTextLimit) throw OracleError(1489, "result of string concatenation is too long");
    throw OracleError(6502, "PL/SQL: numeric or value error: character string buffer too small");
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since the caller's string may be gone before the
  // result is read.
  if (s.empty()) sqlite3_result_null(ctx);
  else sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void ResultDate(sqlite3_context* ctx, double days) {
  // Checked before conversion, so no text is made for a date out of range.
  CheckDateRange(days);
  sqlite3_result_text(ctx, DateToIso(days).c_str(), -1, SQLITE_TRANSIENT);
}

void ResultNumber(sqlite3_context* ctx, double v) {
  CheckNumberRange(v);
  // Below 2^53 a double holds every whole number exactly, so the cast loses nothing: 5.0 becomes
  // the integer 5 while 2.5 stays a double. Larger whole numbers stay doubles.
  if (v == std::floor(v) && std::fabs(v) < 9007199254740992.0) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
  else sqlite3_result_double(ctx, v);
}

// Floats and dates go through the checked writers above, so a routine's result obeys the same
// ranges as a built-in function's.
void ResultValue(sqlite3_context* ctx, const Value& v) {
  switch (v.Type()) {
    case ValueType::Null: sqlite3_result_null(ctx); break;
    case ValueType::Integer: sqlite3_result_int64(ctx, v.AsInteger()); break;
    case ValueType::Float: ResultNumber(ctx, v.AsFloat()); break;
    case ValueType::Text: {  // a routine's text, not bound by the limit of a SQL value
      const std::string text = v.AsText();
      if (text.empty()) sqlite3_result_null(ctx);
      else sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case ValueType::Date: ResultDate(ctx, v.AsDate()); break;
    case ValueType::Blob: {
      const Bytes& b = v.AsBlob();
      sqlite3_result_blob(ctx, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

void InternalError(sqlite3_context* ctx, const char* what) noexcept {
  // A fixed buffer, so a long message is cut to fit rather than allocated.
  char text[512];
  std::snprintf(text, sizeof text, "ORA-00600: internal error code, arguments: [%s]", what);
  sqlite3_result_error(ctx, text, -1);
}

}  // namespace duvka::sql::fn
