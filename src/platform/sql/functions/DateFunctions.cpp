// SYSDATE from the server clock, date arithmetic on ISO-text dates, TRUNC
// and ROUND of dates, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, EXTRACT,
// TO_DATE and TO_CHAR of dates.
#include <cmath>

#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/functions/DateFormat.h"
#include "platform/sql/functions/Functions.h"
#include "platform/sql/functions/SqliteValues.h"

namespace duvka::sql {
namespace {

using fn::Add;
using fn::Conn;
// Counts from the first of this month to the first of the next, December running into January of
// the following year; February 2024 gives 29.
int DaysInMonth(int year, int month) {
  int next = month == 12 ? 1 : month + 1;
  int nextYear = month == 12 ? year + 1 : year;
  return static_cast<int>(DateFromParts(nextYear, next, 1) - DateFromParts(year, month, 1));
}

// Cuts a date down to the unit named, in any letter case. Days use floor, which also goes down for
// dates before day zero; the other units are rebuilt from their parts, with the smaller ones left
// at their first value.
double TruncDate(double d, const std::string& format) {
  DateParts p = SplitDate(d);
  std::string f = Upper(format);
  if (f == "DD" || f == "DDD" || f == "J") return std::floor(d);
  if (f == "MM" || f == "MON" || f == "MONTH") return DateFromParts(p.year, p.month, 1);
  if (f == "YYYY" || f == "YEAR" || f == "RRRR" || f == "YY" || f == "Y") return DateFromParts(p.year, 1, 1);
  if (f == "HH" || f == "HH24") return DateFromParts(p.year, p.month, p.day, p.hour);
  if (f == "MI") return DateFromParts(p.year, p.month, p.day, p.hour, p.minute);
  throw OracleError(1898, "too many precision specifiers");
}

}  // namespace

// Adds the SQL date functions to a SQLite handle. Dates come in through fn::Date and go out
// through fn::ResultDate, and a null date gives a null result. Only the functions that need the
// server's clock or the session's date format are given the connection; it is passed by address
// and has to outlive them.
void RegisterDateFunctions(sqlite3* db, Connection& conn) {
  Add(db, "ora_sysdate", 0, [](sqlite3_context* ctx, int, sqlite3_value**) {
    fn::ResultDate(ctx, Conn(ctx).Db().Now());
  }, &conn);
  Add(db, "ora_date_add", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (fn::IsNull(argv[0]) || fn::IsNull(argv[1])) return sqlite3_result_null(ctx);
    // Dates travel as ISO text, so the argument that is text is the date and the other the days.
    // This serves both date + 1 and 1 + date.
    bool leftIsDate = sqlite3_value_type(argv[0]) == SQLITE_TEXT;
    double date = leftIsDate ? *fn::Date(argv[0]) : *fn::Date(argv[1]);
    double days = leftIsDate ? *fn::Number(argv[1]) : *fn::Number(argv[0]);
    fn::ResultDate(ctx, date + days);
  });
  Add(db, "ora_date_diff", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto a = fn::Date(argv[0]), b = fn::Date(argv[1]);
    if (!a || !b) return sqlite3_result_null(ctx);
    // The difference is in days with the time as a fraction: January 2nd 12:00 less January 1st
    // 00:00 gives 1.5.
    fn::ResultNumber(ctx, *a - *b);
  });
  auto trunc = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto d = fn::Date(argv[0]);
    // A null format gives null, and it is tested here because the next step reads the format
    // without checking.
    if (!d || (argc == 2 && fn::IsNull(argv[1]))) return sqlite3_result_null(ctx);
    fn::ResultDate(ctx, TruncDate(*d, argc == 2 ? *fn::Text(argv[1]) : "DD"));
  };
  auto round = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto d = fn::Date(argv[0]);
    if (!d || (argc == 2 && fn::IsNull(argv[1]))) return sqlite3_result_null(ctx);
    if (argc == 2) {
      const std::string format = *fn::Text(argv[1]);
      if (format != "DD" && format != "dd") throw OracleError(3001, "unimplemented feature: ROUND of a date to " + format);
    }
    // Noon and later go up to the next day: 45000.5 gives 45001, 45000.25 gives 45000.
    fn::ResultDate(ctx, std::floor(*d + 0.5));
  };
  // SQLite tells functions apart by name and number of arguments, so the optional format takes two
  // registrations.
  for (int n : {1, 2}) {
    Add(db, "ora_trunc_date", n, trunc);
    Add(db, "ora_round_date", n, round);
  }
  Add(db, "ora_add_months", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto d = fn::Date(argv[0]);
    auto n = fn::Number(argv[1]);
    if (!d || !n) return sqlite3_result_null(ctx);
    DateParts p = SplitDate(*d);
    // Months are counted from year 0 with January as 0, so that one division carries over years.
    // 2024-01-31 plus 1 is 24288 + 0 + 1 = 24289, which splits into 2024 and remainder 1,
    // February. A fraction of a month is dropped towards zero.
    int total = p.year * 12 + (p.month - 1) + static_cast<int>(std::trunc(*n));
    int year = total / 12, month = total % 12 + 1;
    int last = DaysInMonth(year, month);
    // The last day of a month stays the last day: February 28th 2023 plus one month is March 31st.
    // Other days are kept, or cut to the shorter month: January 30th 2024 gives February 29th.
    int day = p.day == DaysInMonth(p.year, p.month) ? last : std::min(p.day, last);
    fn::ResultDate(ctx, DateFromParts(year, month, day, p.hour, p.minute, p.second));
  });
  Add(db, "ora_last_day", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto d = fn::Date(argv[0]);
    if (!d) return sqlite3_result_null(ctx);
    DateParts p = SplitDate(*d);
    // The time of day is kept; only the day moves.
    fn::ResultDate(ctx, DateFromParts(p.year, p.month, DaysInMonth(p.year, p.month), p.hour, p.minute, p.second));
  });
  Add(db, "ora_months_between", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto a = fn::Date(argv[0]), b = fn::Date(argv[1]);
    if (!a || !b) return sqlite3_result_null(ctx);
    DateParts pa = SplitDate(*a), pb = SplitDate(*b);
    double months = (pa.year - pb.year) * 12.0 + (pa.month - pb.month);
    bool bothLast = pa.day == DaysInMonth(pa.year, pa.month) && pb.day == DaysInMonth(pb.year, pb.month);
    // Equal days, or two month ends, count as whole months whatever their times. Otherwise the
    // rest, times included, is taken over a month of 31 days: March 15th against January 10th,
    // both at midnight, gives 2 + 5/31, about 2.16.
    if (pa.day != pb.day && !bothLast) months += ((pa.day - pb.day) + ((*a - std::floor(*a)) - (*b - std::floor(*b)))) / 31.0;
    fn::ResultNumber(ctx, months);
  });
  Add(db, "ora_extract", 2, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto d = fn::Date(argv[1]);
    if (!d) return sqlite3_result_null(ctx);
    DateParts p = SplitDate(*d);
    // The field name is compared in capitals as it comes. Seconds are whole, since SplitDate has
    // rounded them.
    std::string field = *fn::Text(argv[0]);
    int v = field == "YEAR" ? p.year : field == "MONTH" ? p.month : field == "DAY" ? p.day
          : field == "HOUR" ? p.hour : field == "MINUTE" ? p.minute : p.second;
    sqlite3_result_int(ctx, v);
  });
  auto toDate = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto text = fn::Text(argv[0]);
    if (!text) return sqlite3_result_null(ctx);
    // A value that already is a date (an ISO text) stays that date.
    if (auto iso = DateFromIso(*text)) return fn::ResultDate(ctx, *iso);
    std::string format = argc == 2 ? fn::Text(argv[1]).value_or("") : Conn(ctx).GetSession().nls.dateFormat;
    // The server's clock fills in the year and month the format lacks.
    fn::ResultDate(ctx, ParseDate(*text, format, Conn(ctx).Db().Now()));
  };
  Add(db, "ora_to_date", 1, toDate, &conn);
  Add(db, "ora_to_date", 2, toDate, &conn);
  auto toChar = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Only a DATE column hands over a text that is no date (one written past
    // the server, as a careless import does): it shows as stored.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
      const auto text = fn::Text(argv[0]);
      if (text && !DateFromIso(*text)) return fn::ResultText(ctx, *text);
    }
    // The text test has to come before this conversion, so that a stored text that is no date is
    // returned instead of being converted.
    auto d = fn::Date(argv[0]);
    if (!d) return sqlite3_result_null(ctx);
    std::string format = argc == 2 ? fn::Text(argv[1]).value_or("") : Conn(ctx).GetSession().nls.dateFormat;
    fn::ResultText(ctx, FormatDate(*d, format));
  };
  // Both forms get the connection, because the one without a format reads the session's.
  Add(db, "ora_to_char_date", 1, toChar, &conn);
  Add(db, "ora_to_char_date", 2, toChar, &conn);
}

}  // namespace duvka::sql
