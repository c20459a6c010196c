// A value the server refuses for its column, named by the field the user
// knows it by, in a sentence.
#include <algorithm>

#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateStatement.h"
#include "platform/sql/TypeRules.h"

namespace duvka::dataset {

namespace {

// The refusals of a text that a NUMBER or DATE column cannot read.
struct TextRefusal {
  int code;
  sql::ColumnKind kind;
};
constexpr TextRefusal kTextRefusals[] = {
    {1722, sql::ColumnKind::Number}, {1830, sql::ColumnKind::Date}, {1843, sql::ColumnKind::Date},
    {1847, sql::ColumnKind::Date},   {1858, sql::ColumnKind::Date}, {1861, sql::ColumnKind::Date},
};

std::string Sentence(const Field& field, const std::string& what) {
  return "O campo \"" + field.DisplayLabel() + "\" " + what + ". Por favor verifique.";
}

// ... "S"."T"."COLUMN" (actual: n, maximum: m)
std::string TooLong(const std::string& text, const std::function<const Field*(const std::string&)>& fieldOf) {
  const std::size_t sizes = text.rfind(" (actual: ");
  const std::size_t nameStart = text.rfind("\".\"", sizes);
  const Field* field = sizes == std::string::npos || nameStart == std::string::npos
                           ? nullptr
                           : fieldOf(text.substr(nameStart + 3, sizes - nameStart - 4));
  if (!field) return {};
  std::string actual = text.substr(sizes + 10), maximum = actual.substr(actual.find("maximum: ") + 9);
  actual = actual.substr(0, actual.find(','));
  maximum = maximum.substr(0, maximum.find(')'));
  return Sentence(*field, "tem " + actual + " caracteres; o máximo é " + maximum);
}

}  // namespace

std::string Query::RefusalNamingField(const sql::OracleError& error, const Record& record) const {
  if (error.Code() == 12899)
    return TooLong(error.Message(), [this](const std::string& column) { return FindField(column); });
  // ORA-01438 names no column: the first field whose number its column
  // cannot hold.
  if (error.Code() == 1438) {
    const std::optional<RefusedField> refused =
        FieldItsColumnRefuses(record, [](const Variant& value, const sql::ColumnType& type) {
          return type.kind == sql::ColumnKind::Number && value.IsNumber() &&
                 !sql::FitNumber(value.AsFloat(), type);
        });
    if (!refused) return {};
    const int digits = refused->type.size - refused->type.scale;
    return Sentence(*refused->field, "não comporta o valor informado; o máximo é de " +
                                         std::to_string(digits) + (digits == 1 ? " dígito" : " dígitos") +
                                         " antes da vírgula");
  }
  // Nor does a refused text: the first field whose text its NUMBER or DATE
  // column cannot read.
  const auto* refusal = std::find_if(std::begin(kTextRefusals), std::end(kTextRefusals),
                                     [&](const TextRefusal& text) { return text.code == error.Code(); });
  if (refusal == std::end(kTextRefusals)) return {};
  const bool number = refusal->kind == sql::ColumnKind::Number;
  const std::optional<RefusedField> refused = FieldItsColumnRefuses(record, [&](const Variant& value,
                                                                                const sql::ColumnType& type) {
    return type.kind == refusal->kind && UnreadableAs(number ? FieldType::Float : FieldType::DateTime, value);
  });
  if (!refused) return {};
  return Sentence(*refused->field, "não aceita \"" + FieldValueOf(record, *refused->field, false).AsText() +
                                       "\", que não é " + (number ? "um número válido" : "uma data válida"));
}

// The table written: the update table, or the update object's modify
// statement's.
std::optional<Query::RefusedField> Query::FieldItsColumnRefuses(
    const Record& record, const std::function<bool(const Variant&, const sql::ColumnType&)>& refused) const {
  const std::optional<UpdateStatement> update =
      UpdateObject ? ReadUpdate(UpdateObject->ModifySQL.Text()) : std::nullopt;
  const std::string table = update ? update->table : UpdateOptions.UpdateTableName;
  if (table.empty()) return std::nullopt;
  const sql::Cursor columns = CheckConnection().Query("SELECT * FROM " + table + " WHERE 1 = 0");
  for (std::size_t i = 0; i < columns.ColumnCount(); ++i) {
    const sql::Column& column = columns.ColumnAt(i);
    const Field* field = FindField(column.name);
    if (field && refused(FieldValueOf(record, *field, false), column.type))
      return RefusedField{field, column.type};
  }
  return std::nullopt;
}

}  // namespace duvka::dataset
