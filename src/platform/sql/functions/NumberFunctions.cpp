// Arithmetic with Oracle's rules: '/' never truncates, ROUND half away from
// zero on decimal digits, + and - on dates when an operand is a date, and
// TO_CHAR/TO_NUMBER with the session's decimal and group characters.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sql/Connection.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/TypeRules.h"
#include "platform/sql/functions/DateFormat.h"
#include "platform/sql/functions/Functions.h"
#include "platform/sql/functions/NumberFormat.h"
#include "platform/sql/functions/SqliteValues.h"

namespace duvka::sql {
namespace {

using fn::Add;
using fn::Conn;
// Only text can be a date here: SQLite has no date type, and a numeric argument is taken as a
// plain number. Text that is not an ISO date gives nullopt, which callers use to choose between
// date and number arithmetic.
std::optional<double> IsoDate(sqlite3_value* v) {
  if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
  auto t = fn::Text(v);
  return t ? DateFromIso(*t) : std::nullopt;
}

// The third argument of TO_CHAR for a number: "NLS_NUMERIC_CHARACTERS=dg"
// (quotes, blanks and letter case as Oracle allows them) gives the decimal
// and group characters of this call; anything else is refused.
void NumericCharacters(const std::string& text, NlsSettings& nls) {
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\'' && c != '"') compact += c;
  const std::string name = "NLS_NUMERIC_CHARACTERS=";
  const std::string head = compact.substr(0, std::min(compact.size(), name.size()));
  // The length test comes before the two characters are indexed. "NLS_NUMERIC_CHARACTERS = ',.'"
  // shrinks to the name plus ",.", giving decimal ',' and group '.'. Equal characters are refused,
  // since a reader could not tell the marks apart.
  if (Upper(head) != name || compact.size() != name.size() + 2 || compact[name.size()] == compact[name.size() + 1])
    throw OracleError(12702, "invalid NLS parameter string used in SQL function");
  nls.decimal = compact[name.size()];
  nls.group = compact[name.size() + 1];
}

// A fractional count is cut toward zero, so 2.9 means 2 places; the one-argument form means 0.
int Places(int argc, sqlite3_value** argv) { return argc == 2 ? static_cast<int>(std::trunc(*fn::Number(argv[1]))) : 0; }

// Applies `op` to one number and passes null through. An error thrown by `op` reaches SQLite
// through the Guard around the registered function.
template <typename Op>
void Unary(sqlite3_context* ctx, sqlite3_value* v, Op op) {
  auto n = fn::Number(v);
  if (!n) return sqlite3_result_null(ctx);
  fn::ResultNumber(ctx, op(*n));
}

}  // namespace

// Only ora_to_number and ora_to_char are given `conn`, because they read the session's settings.
// The others depend on their arguments alone and so are registered as deterministic. Their bodies
// may throw OracleError freely, but may capture nothing.
void RegisterNumberFunctions(sqlite3* db, Connection& conn) {
  Add(db, "ora_div", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto a = fn::Number(argv[0]), b = fn::Number(argv[1]);
    if (!a || !b) return sqlite3_result_null(ctx);
    // Tested by hand because floating division by zero would give infinity or NaN, not an error.
    if (*b == 0) throw OracleError(1476, "divisor is equal to zero");
    fn::ResultNumber(ctx, *a / *b);
  });
  // The right side of a / b: as a floating number, so whole numbers never
  // truncate, and never zero.
  Add(db, "ora_divisor", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto b = fn::Number(argv[0]);
    if (!b) return sqlite3_result_null(ctx);
    if (*b == 0) throw OracleError(1476, "divisor is equal to zero");
    // ResultNumber would turn 2.0 back into the integer 2, and SQLite computes 7 / 2 on integers
    // as 3. As a double the quotient is 3.5.
    sqlite3_result_double(ctx, *b);
  });
  // + and - whose operand types are known only at run time.
  Add(db, "ora_add", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (fn::IsNull(argv[0]) || fn::IsNull(argv[1])) return sqlite3_result_null(ctx);
    // Dates are day counts, so adding 0.5 moves a date by twelve hours. The second test lets the
    // date stand on either side of the plus.
    if (auto d = IsoDate(argv[0])) return fn::ResultDate(ctx, *d + *fn::Number(argv[1]));
    if (auto d = IsoDate(argv[1])) return fn::ResultDate(ctx, *d + *fn::Number(argv[0]));
    fn::ResultNumber(ctx, *fn::Number(argv[0]) + *fn::Number(argv[1]));
  });
  Add(db, "ora_sub", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (fn::IsNull(argv[0]) || fn::IsNull(argv[1])) return sqlite3_result_null(ctx);
    auto left = IsoDate(argv[0]);
    auto right = IsoDate(argv[1]);
    // Two dates must be tested first: their difference is a number of days, while a date less a
    // number is again a date. A number less a date has no meaning and raises ORA-00932.
    if (left && right) return fn::ResultNumber(ctx, *left - *right);
    if (left) return fn::ResultDate(ctx, *left - *fn::Number(argv[1]));
    if (right) throw OracleError(932, "inconsistent datatypes: expected NUMBER got DATE");
    fn::ResultNumber(ctx, *fn::Number(argv[0]) - *fn::Number(argv[1]));
  });
  auto round = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A null value or a null count of places makes the result null.
    if (fn::IsNull(argv[0]) || (argc == 2 && fn::IsNull(argv[1]))) return sqlite3_result_null(ctx);
    fn::ResultNumber(ctx, RoundDecimal(*fn::Number(argv[0]), Places(argc, argv)));
  };
  auto trunc = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (fn::IsNull(argv[0]) || (argc == 2 && fn::IsNull(argv[1]))) return sqlite3_result_null(ctx);
    if (auto d = IsoDate(argv[0])) {
      // Dropping the fraction of the day count removes the time of day. With a second argument a
      // date is refused.
      if (argc == 1) return fn::ResultDate(ctx, std::floor(*d));
      throw OracleError(1722, "invalid number");
    }
    fn::ResultNumber(ctx, TruncateDecimal(*fn::Number(argv[0]), Places(argc, argv)));
  };
  // SQLite finds a function by name and argument count, so each form is registered separately with
  // the same body.
  for (int n : {1, 2}) {
    Add(db, "ora_round", n, round);
    Add(db, "ora_trunc", n, trunc);
  }
  Add(db, "ora_mod", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto a = fn::Number(argv[0]), b = fn::Number(argv[1]);
    if (!a || !b) return sqlite3_result_null(ctx);
    // A zero divisor gives back the dividend. Otherwise the result takes the dividend's sign
    // because trunc cuts toward zero: for -7 and 3 the quotient is -2 and the result -7 + 6 = -1.
    fn::ResultNumber(ctx, *b == 0 ? *a : *a - *b * std::trunc(*a / *b));
  });
  Add(db, "ora_floor", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) { Unary(ctx, argv[0], [](double v) { return std::floor(v); }); });
  Add(db, "ora_ceil", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) { Unary(ctx, argv[0], [](double v) { return std::ceil(v); }); });
  Add(db, "ora_sign", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    Unary(ctx, argv[0], [](double v) { return static_cast<double>((v > 0) - (v < 0)); });
  });
  Add(db, "ora_sqrt", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    Unary(ctx, argv[0], [](double v) {
      if (v < 0) throw OracleError(1428, "argument '" + NumberToText(v) + "' is out of range");
      return std::sqrt(v);
    });
  });
  Add(db, "ora_power", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto a = fn::Number(argv[0]), b = fn::Number(argv[1]);
    if (!a || !b) return sqlite3_result_null(ctx);
    fn::ResultNumber(ctx, std::pow(*a, *b));
  });
  auto toNumber = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    int type = sqlite3_value_type(argv[0]);
    // A value that is already a number goes back as it is, keeping its integer or float type; a
    // format has no effect on it.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    auto text = fn::Text(argv[0]);
    if (!text) return sqlite3_result_null(ctx);
    const NlsSettings& nls = Conn(ctx).GetSession().nls;
    // An empty string tells ParseNumber that there is no format.
    std::string format = argc == 2 ? fn::Text(argv[1]).value_or("") : "";
    fn::ResultNumber(ctx, ParseNumber(*text, format, nls.decimal, nls.group));
  };
  Add(db, "ora_to_number", 1, toNumber, &conn);
  Add(db, "ora_to_number", 2, toNumber, &conn);
  auto toChar = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (fn::IsNull(argv[0])) return sqlite3_result_null(ctx);
    // A copy, unlike the reference in toNumber: the third argument may overwrite its marks, and
    // that must not reach the session.
    NlsSettings nls = Conn(ctx).GetSession().nls;
    std::optional<std::string> format = argc >= 2 ? fn::Text(argv[1]) : std::nullopt;
    // The date test comes before any number handling, since a date arrives as text. Without a
    // format of its own it takes the session's date format.
    if (auto d = IsoDate(argv[0])) {
      if (argc == 3) throw OracleError(12702, "invalid NLS parameter string used in SQL function");
      return fn::ResultText(ctx, FormatDate(*d, format.value_or(nls.dateFormat)));
    }
    if (argc == 3) NumericCharacters(fn::Text(argv[2]).value_or(""), nls);
    int type = sqlite3_value_type(argv[0]);
    // Without a format only a float needs the session's decimal character; integers have no
    // decimals, and text goes back unchanged.
    if (!format) {
      if (type == SQLITE_FLOAT) return fn::ResultText(ctx, NumberText(sqlite3_value_double(argv[0]), nls));
      return fn::ResultText(ctx, *fn::Text(argv[0]));
    }
    // Null has already returned, so this refuses blobs.
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT && type != SQLITE_TEXT) throw OracleError(1722, "invalid number");
    fn::ResultText(ctx, FormatNumber(*fn::Number(argv[0]), *format, nls.decimal, nls.group));
  };
  // Passing `conn` also keeps these from being marked deterministic: the same arguments can give
  // another text once the session's settings change.
  Add(db, "ora_to_char", 1, toChar, &conn);
  Add(db, "ora_to_char", 2, toChar, &conn);
  Add(db, "ora_to_char", 3, toChar, &conn);
}

}  // namespace duvka::sql
