#pragma once
// The parameters of a statement, by name (":NAME" in the SQL, matched
// without regard to case). Their values stay when the statement is closed
// and reopened, and when the SQL changes but keeps the name.
//
//   q.ParamByName("SEQUENCIAL_PEDIDO").SetAsInteger(10);
//   q.ParamByName("ANEXO").LoadFromFile("/tmp/a.pdf");
#include <string>
#include <string_view>
#include <vector>

#include "platform/dataset/DateTime.h"
#include "platform/dataset/FieldTypes.h"

namespace duvka::dataset {

class Param {
 public:
  explicit Param(std::string name, FieldType type = FieldType::Unknown)
      : name_(std::move(name)), type_(type) {}

  const std::string& Name() const { return name_; }
  FieldType DataType() const { return type_; }
  const Variant& Value() const { return value_; }
  bool IsNull() const { return value_.IsNull(); }

  std::string AsString() const;
  std::int64_t AsInteger() const;
  double AsFloat() const;
  TDateTime AsDateTime() const;

  // Keeps the parameter's type once it has one; the typed setters set it.
  void SetValue(Variant value);
  void SetAsString(std::string value);
  void SetAsInteger(std::int64_t value);
  void SetAsFloat(double value);
  void SetAsCurrency(double value);
  void SetAsDate(TDateTime value);
  void SetAsDateTime(TDateTime value);
  void SetAsBlob(sql::Bytes value);
  // The file's bytes as a blob; EDatabaseError when it cannot be read.
  void LoadFromFile(const std::string& path);
  void Clear() { value_ = Variant{}; }

 private:
  void Assign(Variant value, FieldType type);

  std::string name_;
  FieldType type_ = FieldType::Unknown;
  Variant value_;
};

class ParamList {
 public:
  int Count() const { return static_cast<int>(params_.size()); }
  Param& operator[](int index);
  Param* FindParam(std::string_view name);
  Param& ParamByName(std::string_view name);
  // Adds a parameter of that type (a list built by hand, e.g. a row's values).
  Param& CreateParam(FieldType type, std::string name);
  // Makes the list these names, keeping the values of the names it had.
  void SetNames(const std::vector<std::string>& names);

 private:
  std::vector<Param> params_;
};

// The distinct parameter names of a statement in order of appearance,
// leaving out text in quotes and comments, "::" and ":=".
std::vector<std::string> ParseParamNames(std::string_view sql);

}  // namespace duvka::dataset
