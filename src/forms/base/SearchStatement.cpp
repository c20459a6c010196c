/*
 * Rewrites the tail of a statement held as lines: the old ordering is cut from its marker to the
 * end and the new one appended, so repeated clicks do not pile up clauses.
 */
#include "forms/base/SearchStatement.h"

namespace duvka::forms {

std::string QuotedColumn(std::string_view name) {
  std::string quoted = "\"";
  for (const char character : name) {
    quoted += character;
    // The name a"b becomes "a""b": an inner quote cannot end the identifier early.
    if (character == '"') quoted += '"';
  }
  return quoted + '"';
}

int LastLineWith(const dataset::StringList& sql, std::string_view marker) {
  for (int line = sql.Count() - 1; line >= 0; --line)
    if (sql[line].find(marker) != std::string::npos) return line;
  return -1;
}

void OrderBy(dataset::StringList& sql, std::string_view column) {
  const int marker = LastLineWith(sql, kOrderByMarker);
  // Lines go from the end, so the marker's index stays valid until its own line is deleted.
  if (marker >= 0)
    while (sql.Count() > marker) sql.Delete(sql.Count() - 1);
  sql.Add(kOrderByMarker);
  sql.Add("ORDER BY " + QuotedColumn(column));
}

void OrderByTitle(dataset::StringList& sql, std::string_view column, TitleWhere where) {
  const bool hasWhere = sql.Text().find(kWhereMarker) != std::string::npos;
  const int marker = LastLineWith(sql, kOrderByMarker);
  if (marker > 0)
    while (sql.Count() > marker) sql.Delete(sql.Count() - 1);
  if (where == TitleWhere::WhenNoOrderByMarker ? marker <= 0 : !hasWhere) sql.Add(kWhereMarker);
  sql.Add(kOrderByMarker);
  sql.Add("ORDER BY " + QuotedColumn(column));
}

}  // namespace duvka::forms
