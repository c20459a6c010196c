/*
 * Carries values and errors between the server's types and SQLite's C interface. SqliteStatement
 * prepares and steps a statement, BindValue fills its parameters and ColumnValue reads its
 * results. Failures pass through RaiseSqliteError, which picks an Oracle code from the result code
 * or the message text. It reads the connection's last error, so it must run before another call on
 * that connection replaces it.
 */
#include "platform/sql/SqliteSupport.h"

#include <cstdlib>
#include <string_view>

#include "platform/sql/ForeignKeys.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/TypeRules.h"

namespace duvka::sql {
namespace {

// A rule applies when the message starts with its prefix, and the first match wins.
struct MessageRule {
  std::string_view prefix;
  int code;
  std::string_view text;  // empty: the text built below
};

// RaiseSqliteError takes its lock text from index 4, so inserting or removing entries before that
// one changes the error text for a busy database. The SYS.CONSTRAINTS entry is tried before the
// general UNIQUE case, which would otherwise report code 1.
constexpr MessageRule kRules[] = {
    {"no such table", 942, "table or view does not exist"},
    {"no such view", 942, "table or view does not exist"},
    {"ambiguous column name", 918, "column ambiguously defined"},
    {"FOREIGN KEY constraint failed", 2291, "integrity constraint violated - parent key not found"},
    {"database is locked", 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {"database table is locked", 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {"interrupted", 1013, "user requested cancel of current operation"},
    {"misuse of aggregate", 934, "group function is not allowed here"},
    {"wrong number of arguments", 909, "invalid number of arguments"},
    {"parser stack overflow", 3001, "unimplemented feature: expression nested too deeply"},
    {"Expression tree is too large", 3001, "unimplemented feature: expression nested too deeply"},
    {"too many arguments on function", 939, "too many arguments for function"},
    {"UNIQUE constraint failed: SYS.CONSTRAINTS.", 2264, "name already used by an existing constraint"},
};

// Errors of the file or the process rather than of the statement, by
// SQLite's primary code: on several of them (full, I/O error, out of memory)
// SQLite may already have rolled the transaction back.
struct ResultRule {
  // A primary code, compared with the low byte of the result code.
  int rc;
  int code;
  std::string_view text;
};

constexpr ResultRule kResultRules[] = {
    {SQLITE_FULL, 1653, "unable to extend table: database or disk is full"},
    {SQLITE_IOERR, 1114, "IO error writing block to file"},
    {SQLITE_NOMEM, 4030, "out of process memory"},
    {SQLITE_CORRUPT, 1578, "data block corrupted"},
    {SQLITE_NOTADB, 1578, "data block corrupted"},
    {SQLITE_READONLY, 16000, "database open for read-only access"},
    {SQLITE_CANTOPEN, 1157, "cannot identify/lock data file"},
};

// The caller has already checked that the message starts with the prefix.
std::string After(std::string_view message, std::string_view prefix) {
  std::string rest(message.substr(prefix.size()));
  return rest;
}

}  // namespace

// The order matters: messages already in Oracle form come first, then locks and file or process
// errors by code, and only then the wording of the message. What nothing recognizes becomes error
// 600 with SQLite's text.
void RaiseSqliteError(sqlite3* db, int rc) {
  std::string_view message = sqlite3_errmsg(db);
  // In "ORA-01400: text", the five digits start at offset 4 and the text at offset 11, giving code
  // 1400 and "text". The size check demands at least one character of text.
  if (message.rfind("ORA-", 0) == 0 && message.size() > 11) {
    throw OracleError(std::atoi(std::string(message.substr(4, 5)).c_str()), std::string(message.substr(11)));
  }
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw OracleError(54, std::string(kRules[4].text));
  // Extended codes carry the primary code in their low byte: 266, a read failure, masks to 10,
  // which is SQLITE_IOERR.
  for (const ResultRule& r : kResultRules)
    if ((rc & 0xff) == r.rc) throw OracleError(r.code, std::string(r.text) + " (" + std::string(message) + ")");
  for (const MessageRule& r : kRules)
    if (message.rfind(r.prefix, 0) == 0) throw OracleError(r.code, std::string(r.text));
  if (message.rfind("no such column: ", 0) == 0) throw OracleError(904, "\"" + After(message, "no such column: ") + "\": invalid identifier");
  if (message.rfind("no such function: ", 0) == 0) throw OracleError(904, "\"" + After(message, "no such function: ") + "\": invalid identifier");
  if (message.rfind("UNIQUE constraint failed: ", 0) == 0)
    throw OracleError(1, "unique constraint (" + After(message, "UNIQUE constraint failed: ") + ") violated");
  if (message.rfind("NOT NULL constraint failed: ", 0) == 0) {
    // Each dot closes one quoted name and opens the next, so S.T.C becomes "S"."T"."C".
    std::string column = "\"";  // SCHEMA.TABLE.COLUMN as "SCHEMA"."TABLE"."COLUMN"
    for (char c : After(message, "NOT NULL constraint failed: ")) column += c == '.' ? std::string("\".\"") : std::string(1, c);
    throw OracleError(1400, "cannot insert NULL into (" + column + "\")");
  }
  if (message.rfind("CHECK constraint failed: ", 0) == 0)
    throw OracleError(2290, "check constraint (" + After(message, "CHECK constraint failed: ") + ") violated");
  // Searched anywhere, because SQLite puts the object's kind and name before these words.
  if (message.find("already exists") != std::string_view::npos) throw OracleError(955, "name is already used by an existing object");
  throw OracleError(600, "internal error code, arguments: [" + std::string(message) + "]");
}

void ExecuteSqlite(sqlite3* db, const std::string& sql) {
  // Without a callback, rows the SQL yields are discarded.
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) RaiseSqliteError(db, rc);
}

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
  // A failed prepare leaves st_ null, so throwing here leaks no statement even though the
  // destructor will not run.
  int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr);
  if (rc != SQLITE_OK) RaiseSqliteError(db, rc);
}

bool SqliteStatement::Step() {
  int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Foreign key failures are handled before the reset, while the statement still stands where it
  // failed.
  if (sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_FOREIGNKEY) RaiseForeignKeyError(db_, st_);
  // The reset ends the failed execution, so the statement holds no read or lock open. SQLite
  // reports the step's error again on reset, so its message is still there for the next call.
  sqlite3_reset(st_);
  RaiseSqliteError(db_, rc);
}

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which is required
// because the text and date strings are locals that end with their case.
void BindValue(sqlite3_stmt* st, int index, const Value& value) {
  switch (value.Type()) {
    case ValueType::Null: sqlite3_bind_null(st, index); break;
    case ValueType::Integer: sqlite3_bind_int64(st, index, value.AsInteger()); break;
    case ValueType::Float: sqlite3_bind_double(st, index, value.AsFloat()); break;
    case ValueType::Text: {
      // The empty string is NULL.
      const std::string text = value.AsText();
      if (text.empty()) sqlite3_bind_null(st, index);
      else sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case ValueType::Date: {
      CheckDateRange(value.AsDate());
      const std::string iso = DateToIso(value.AsDate());
      sqlite3_bind_text(st, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
      break;
    }
    case ValueType::Blob: {
      const Bytes& b = value.AsBlob();
      // An empty blob is stored as NULL, like empty text.
      if (b.empty()) sqlite3_bind_null(st, index);
      else sqlite3_bind_blob(st, index, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

std::string ColumnText(sqlite3_stmt* st, int i) {
  // SQLite's pointer is valid only until the statement moves on or the column is converted, hence
  // the copy. It stops at the first zero byte.
  const unsigned char* text = sqlite3_column_text(st, i);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// The storage class of the value in this row decides first; the declared kind matters only for
// text.
Value ColumnValue(sqlite3_stmt* st, int i, ColumnKind kind) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: return Value::Integer(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(st, i);
      CheckNumberRange(v);
      return Value::Float(v);
    }
    case SQLITE_BLOB: {
      // For a zero-length blob SQLite gives a null pointer and a size of 0, which makes an empty
      // byte range.
      const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, i));
      return Value::Blob(Bytes(p, p + sqlite3_column_bytes(st, i)));
    }
    default: {
      // The explicit length keeps embedded zero bytes. For a column of unknown kind, only text of
      // 19 characters, the length of "2024-01-31 00:00:00", is tried as a date; text that does not
      // parse as one stays text.
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
      if (text.empty()) return Value();
      // A DATE column, or an expression of unknown type that yields a date
      // (TRUNC(:d), a routine's date), surfaces as a date.
      if (kind == ColumnKind::Date || (kind == ColumnKind::Unknown && text.size() == 19))
        if (auto d = DateFromIso(text)) return Value::Date(*d);
      // Text stored in a BLOB column is returned as its raw bytes, so the caller gets the type the
      // column declares.
      if (kind == ColumnKind::Blob) return Value::Blob(Bytes(text.begin(), text.end()));
      return Value::Text(std::move(text));
    }
  }
}

}  // namespace duvka::sql
