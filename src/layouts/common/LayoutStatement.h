#pragma once
// Statements the layouts run on a query of their own, created on the alias
// "Data_Base" and freed when the statement is done, also when it fails.
//
//   RunStatement(kStampLines, {{"SEQUENCIAL_PEDIDO", std::int64_t{1001}}, {"TIPO_DOCUMENTO", "C"}});
//   std::optional<Variant> flag = FirstValue(kQueryLines, {{"SEQUENCIAL_PEDIDO", std::int64_t{1001}}});
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dataset/FieldTypes.h"

namespace duvka::layouts {

// A parameter bound by name, as an integer or as text.
struct StatementParam {
  std::string name;
  std::variant<std::int64_t, std::string> value;
};

using StatementLines = std::vector<std::string>;

// Runs a statement that returns no rows (a PL/SQL block, an update).
void RunStatement(const StatementLines& lines, const std::vector<StatementParam>& params);
// The first column of the first row the query returns; nothing when it returns no row.
std::optional<dataset::Variant> FirstValue(const StatementLines& lines, const std::vector<StatementParam>& params);

}  // namespace duvka::layouts
