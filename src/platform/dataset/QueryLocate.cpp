// Query::LocateInStatement: the rows that match found by the database, the
// first of them in the list's order placed by its keys.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"
#include "platform/sql/Quoting.h"

namespace duvka::dataset {
namespace {

constexpr const char* kWanted = "DUVKA_PROCURADO";

// One text per key, its values apart, to tell keys of one list apart.
std::string KeyText(const Variant* key, std::size_t width) {
  std::string text;
  for (std::size_t column = 0; column < width; ++column) text += key[column].AsText() + '\x1f';
  return text;
}

// The condition on `column` of the rows whose `field` matches the bind
// kWanted as Locate matches it: a text's beginning (loPartialKey), in any
// case (loCaseInsensitive), else the value itself.
std::string MatchCondition(const Field& field, const std::string& column, LocateOptions options) {
  const bool text = !IsNumericType(field.DataType()) && !IsDateType(field.DataType());
  const bool anyCase = text && (options & loCaseInsensitive);
  const std::string wanted = std::string(":") + kWanted;
  std::string shown = column;
  if (text && (options & loPartialKey)) shown = "SUBSTR(" + column + ", 1, LENGTH(" + wanted + "))";
  return anyCase ? "UPPER(" + shown + ") = UPPER(" + wanted + ")" : shown + " = " + wanted;
}

}  // namespace

bool Query::LocateInStatement(std::string_view fieldName, const Variant& value, LocateOptions options) {
  CheckActive();
  const std::string name(fieldName);
  if (!keyset_ || keyset_->RestUnfit() || Filtered() || value.IsNull()) return Locate(name, {value}, options);
  const Field& field = FieldByName(name);
  const bool text = !IsNumericType(field.DataType()) && !IsDateType(field.DataType());
  const Variant wanted = text ? Variant::Text(value.AsText()) : ConvertedFor(field, value);
  std::string keys;
  for (const std::string& key : keysetKey_) keys += (keys.empty() ? "" : ", ") + key;
  sql::Statement matching = CheckConnection().Prepare("SELECT " + keys + " FROM (\n" + SQL.Text() + "\n) WHERE " +
                                                      MatchCondition(field, sql::QuoteName(field.FieldName()), options));
  for (const std::string& bind : matching.ParamNames()) {
    const Param* param = params_.FindParam(bind);
    matching.Bind(bind, param ? param->Value() : Variant{});
  }
  matching.Bind(kWanted, wanted);
  const std::size_t width = keysetKey_.size();
  std::unordered_set<std::string> matches;
  for (sql::Cursor rows = matching.Open(); rows.Next();) matches.insert(KeyText(rows.Row().data(), width));
  if (matches.empty()) return false;
  std::string keyFields;
  for (const std::string& key : keysetKey_) keyFields += (keyFields.empty() ? "" : ";") + key;
  for (std::size_t at = 0; keyset_ && keyset_->Reaches(at); ++at) {
    const Variant* key = keyset_->KeyAt(at);
    if (matches.count(KeyText(key, width)) && Locate(keyFields, std::vector<Variant>(key, key + width))) return true;
  }
  return false;
}

}  // namespace duvka::dataset
