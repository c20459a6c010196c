// The checks on a value written to a column: ora_fit_number(value, p, s)
// reads text as a number in the session's format, rounds to the scale and
// refuses more digits than the precision (ORA-01438); ora_fit_text(value,
// n, column) writes a number in the session's format and refuses more than
// n characters (ORA-12899, naming the column).
#include "platform/sql/Connection.h"
#include "platform/sql/TypeRules.h"
#include "platform/sql/functions/Functions.h"
#include "platform/sql/functions/NumberFormat.h"
#include "platform/sql/functions/SqliteValues.h"

namespace duvka::sql {

void RegisterStoreFunctions(sqlite3* db, Connection& conn) {
  fn::Add(db, "ora_fit_number", 3, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (fn::IsNull(argv[0])) return sqlite3_result_null(ctx);
    double number = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
      const NlsSettings& nls = fn::Conn(ctx).GetSession().nls;
      number = ParseNumber(*fn::Text(argv[0]), "", nls.decimal, nls.group);
    } else {
      number = *fn::Number(argv[0]);
    }
    ColumnType type;
    type.kind = ColumnKind::Number;
    type.size = sqlite3_value_int(argv[1]);
    type.scale = sqlite3_value_int(argv[2]);
    std::optional<double> fitted = FitNumber(number, type);
    if (!fitted) throw OracleError(1438, "value larger than specified precision allowed for this column");
    fn::ResultNumber(ctx, *fitted);
  }, &conn);
  fn::Add(db, "ora_fit_text", 3, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (fn::IsNull(argv[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) return sqlite3_result_value(ctx, argv[0]);
    std::string text = sqlite3_value_type(argv[0]) == SQLITE_FLOAT
                           ? NumberText(sqlite3_value_double(argv[0]), fn::Conn(ctx).GetSession().nls)
                           : *fn::Text(argv[0]);
    auto size = static_cast<std::size_t>(sqlite3_value_int(argv[1]));
    std::size_t actual = CharacterCount(text);
    if (actual > size)
      throw OracleError(12899, "value too large for column " + *fn::Text(argv[2]) + " (actual: " + std::to_string(actual) +
                                   ", maximum: " + std::to_string(size) + ")");
    fn::ResultText(ctx, text);
  }, &conn);
}

}  // namespace duvka::sql
