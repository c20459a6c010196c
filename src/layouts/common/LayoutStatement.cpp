/*
 * Runs the layouts' statements on the shared database session. Both entry points build a local
 * query, let Prepare fill it, and then either execute it or open it, so no statement or parameter
 * carries over from one call to the next.
 */
#include "layouts/common/LayoutStatement.h"

#include "data/U_DataModule_Library.h"
#include "platform/dataset/Query.h"

namespace duvka::layouts {
namespace {

void Prepare(dataset::Query& query, const StatementLines& lines, const std::vector<StatementParam>& params) {
  for (const std::string& line : lines) query.SQL.Add(line);
  // Parameters are looked up by name, so this has to follow the SQL lines that introduce them.
  for (const StatementParam& param : params) {
    if (const auto* number = std::get_if<std::int64_t>(&param.value))
      query.ParamByName(param.name).SetAsInteger(*number);
    else
      query.ParamByName(param.name).SetAsString(std::get<std::string>(param.value));
  }
}

}  // namespace

void RunStatement(const StatementLines& lines, const std::vector<StatementParam>& params) {
  dataset::Query query(&data::DatabaseSession());
  Prepare(query, lines, params);
  query.ExecSQL();
}

std::optional<dataset::Variant> FirstValue(const StatementLines& lines, const std::vector<StatementParam>& params) {
  dataset::Query query(&data::DatabaseSession());
  Prepare(query, lines, params);
  query.Open();
  // No row gives nullopt, whereas a row whose first column is null still gives a value.
  if (query.IsEmpty()) return std::nullopt;
  return query.Fields(0).Value();
}

}  // namespace duvka::layouts
