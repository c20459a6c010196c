/*
 * Holds the values given to a statement's named parameters and finds those names in its SQL text.
 * ParseParamNames scans the text, and ParamList::SetNames rebuilds the list from names such as
 * those while carrying over the entries that remain. The setters end in Param::Assign, which
 * stores value and type together. The scanner and the list both compare names through SameName, so
 * they agree on what counts as one parameter.
 */
#include "platform/dataset/Params.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <strings.h>

#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"

namespace duvka::dataset {

namespace {
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
// The cast matters where char is signed: isalnum is undefined for a negative value other than EOF,
// which a byte above 127 would become.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}
}  // namespace

std::string Param::AsString() const {
  switch (value_.Type()) {
    case sql::ValueType::Null: return "";
    case sql::ValueType::Integer: return std::to_string(value_.AsInteger());
    case sql::ValueType::Float: return FloatToStr(value_.AsFloat());
    case sql::ValueType::Date: return DateTimeToStr(value_.AsDate());
    case sql::ValueType::Blob: return std::string(value_.AsBlob().begin(), value_.AsBlob().end());
    case sql::ValueType::Text: return value_.AsText();
  }
  return "";
}

std::int64_t Param::AsInteger() const { return value_.IsNull() ? 0 : value_.AsInteger(); }
double Param::AsFloat() const { return value_.IsNull() ? 0 : value_.AsFloat(); }
TDateTime Param::AsDateTime() const { return value_.IsNull() ? 0 : value_.AsDate(); }

void Param::Assign(Variant value, FieldType type) {
  value_ = std::move(value);
  type_ = type;
}

void Param::SetValue(Variant value) {
  FieldType type = type_;
  if (type == FieldType::Unknown) {
    switch (value.Type()) {
      case sql::ValueType::Integer: type = FieldType::Integer; break;
      case sql::ValueType::Float: type = FieldType::Float; break;
      case sql::ValueType::Text: type = FieldType::String; break;
      case sql::ValueType::Date: type = FieldType::DateTime; break;
      case sql::ValueType::Blob: type = FieldType::Blob; break;
      // A null says nothing about the type, so the parameter stays Unknown and a later value can
      // still decide it.
      case sql::ValueType::Null: break;
    }
  }
  Assign(std::move(value), type);
}

void Param::SetAsString(std::string value) { Assign(Variant::Text(std::move(value)), FieldType::String); }
void Param::SetAsInteger(std::int64_t value) { Assign(Variant::Integer(value), FieldType::Integer); }
void Param::SetAsFloat(double value) { Assign(Variant::Float(value), FieldType::Float); }
void Param::SetAsCurrency(double value) { Assign(Variant::Float(value), FieldType::Currency); }
void Param::SetAsDate(TDateTime value) { Assign(Variant::Date(DateOf(value)), FieldType::Date); }
void Param::SetAsDateTime(TDateTime value) { Assign(Variant::Date(value), FieldType::DateTime); }
void Param::SetAsBlob(sql::Bytes value) { Assign(Variant::Blob(std::move(value)), FieldType::Blob); }

void Param::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EDatabaseError("Cannot open file \"" + path + "\"");
  SetAsBlob(sql::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

Param& ParamList::operator[](int index) {
  if (index < 0 || index >= Count()) throw EDataSetState("List index out of bounds (" + std::to_string(index) + ")");
  return params_[index];
}

Param* ParamList::FindParam(std::string_view name) {
  for (Param& param : params_) {
    if (SameName(param.Name(), name)) return &param;
  }
  return nullptr;
}

Param& ParamList::ParamByName(std::string_view name) {
  Param* param = FindParam(name);
  if (!param) throw EDataSetState("Parameter '" + std::string(name) + "' not found");
  return *param;
}

Param& ParamList::CreateParam(FieldType type, std::string name) {
  // Growing the vector can move its elements, so references and pointers got earlier from this
  // list must not be used afterwards. A name already present is not refused; FindParam then gives
  // the first of the two.
  params_.emplace_back(std::move(name), type);
  return params_.back();
}

void ParamList::SetNames(const std::vector<std::string>& names) {
  // Built beside the old list because FindParam still searches params_. A kept entry is copied
  // whole, with its type and its old spelling; pointers into the old list end with the final move.
  std::vector<Param> next;
  for (const std::string& name : names) {
    Param* kept = FindParam(name);
    next.push_back(kept ? *kept : Param(name));
  }
  params_ = std::move(next);
}

std::vector<std::string> ParseParamNames(std::string_view sql) {
  std::vector<std::string> names;
  std::size_t i = 0;
  // Moves i just past the next `end`, or to the end of the text when there is none, so an unclosed
  // quote or comment hides everything after it.
  auto skipTo = [&](std::string_view end) {
    const auto at = sql.find(end, i);
    i = at == std::string_view::npos ? sql.size() : at + end.size();
  };
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      // A doubled quote needs no case of its own: 'it''s :X' is read as two literals side by side,
      // and :X stays inside the second.
      ++i;
      skipTo(std::string_view(&c, 1));
    } else if (sql.substr(i, 2) == "--") {
      skipTo("\n");
    } else if (sql.substr(i, 2) == "/*") {
      i += 2;
      skipTo("*/");
    } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
      // Both colons are passed together; otherwise the second one in "A::B" would start a
      // parameter B.
      i += 2;
    } else if (c == ':' && i + 1 < sql.size() && IsNameChar(sql[i + 1])) {
      const std::size_t start = ++i;
      while (i < sql.size() && IsNameChar(sql[i])) ++i;
      const std::string name(sql.substr(start, i - start));
      bool known = false;
      // A repeated name is listed once, in its first spelling: ":Id or :ID" gives only "Id".
      for (const auto& n : names) known = known || SameName(n, name);
      if (!known) names.push_back(name);
    } else {
      ++i;
    }
  }
  return names;
}

}  // namespace duvka::dataset
