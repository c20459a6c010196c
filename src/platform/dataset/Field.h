#pragma once
// One column of a dataset's current record, read and written through typed
// accessors:
//
//   q.FieldByName("PESO").AsFloat();
//   q.FieldByName("NOME").SetAsString("x");       // the dataset must be editing
//   q.FieldByName("DATA").DisplayText();          // through DisplayFormat
//
// A null reads as "" / 0; an empty text written to any field makes it null.
// Calculated fields are filled by the dataset's OnCalcFields.
//
// A number or date field can find in its column a value it cannot read (one
// written past the server, by hand or by an import): a text, or a number
// beyond the digits its column holds. It reads and shows as empty (the typed
// accessors, AsString, DisplayText), the application is told which field
// holds it (SetUnreadableValueHandler), and Value() keeps it as stored, so
// the record stays open, a save leaves it as stored until it is corrected.
#include <functional>
#include <string>
#include <string_view>

#include "platform/dataset/DateTime.h"
#include "platform/dataset/FieldTypes.h"

namespace duvka::dataset {

class DataSet;

class Field {
 public:
  Field(DataSet& dataSet, std::string name, FieldType type, int size, FieldKind kind);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  DataSet& GetDataSet() const { return dataSet_; }
  const std::string& FieldName() const { return name_; }
  FieldType DataType() const { return type_; }
  FieldKind Kind() const { return kind_; }
  int Size() const { return size_; }
  // The digits a number's column holds, NUMBER(p,s): p in all, s of them
  // after the decimal separator; a precision of 0 for no limit.
  int Precision() const { return precision_; }
  int Scale() const { return scale_; }
  int Index() const;

  bool IsNull() const;
  // The stored value is one this number or date field cannot read: a text,
  // or a number its column cannot hold.
  bool Unreadable() const;
  // Whether `value` (this field's, as read or as posted) is such a value.
  bool UnreadableValue(const Variant& value) const;
  Variant Value() const;
  // The value to compute with or to copy to another field: Value(), or null
  // for a stored value this field cannot read (told as a typed read is).
  Variant ReadableValue() const;
  std::string AsString() const;
  std::int64_t AsInteger() const;
  double AsFloat() const;
  double AsCurrency() const { return AsFloat(); }
  TDateTime AsDateTime() const;
  sql::Bytes AsBytes() const;

  void SetValue(const Variant& value);
  void SetAsString(std::string_view value);
  void SetAsInteger(std::int64_t value);
  void SetAsFloat(double value);
  void SetAsCurrency(double value) { SetAsFloat(value); }
  void SetAsDateTime(TDateTime value);
  void SetAsBytes(sql::Bytes value);
  void LoadFromFile(const std::string& path);
  void Clear();

  // The value as the server last gave it (or as it was before this edit),
  // and the value being edited.
  Variant OldValue() const;
  Variant NewValue() const { return Value(); }
  // A blob (or memo) written during the current edit.
  bool Modified() const;

  // The value as shown: DisplayFormat for numbers and dates, EditMask for texts.
  std::string DisplayText() const;
  // The text of `value` (another record's value of this field) as stored.
  std::string TextOf(const Variant& value) const;
  // What the sentence on an unreadable `value`, read as `as`, says the field
  // should hold.
  std::string Expected(const Variant& value, FieldType as) const;

  bool Required = false;
  bool ReadOnly = false;
  bool Visible = true;
  std::string DisplayFormat;
  std::string EditMask;
  ProviderFlags Flags = pfInUpdate | pfInWhere;
  // Its own label, else the caption a screen shows it under, else its name.
  std::string DisplayLabel() const;
  void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }

  // Runs before a new value is stored (raise to refuse it) and after.
  std::function<void(Field&)> OnValidate;
  std::function<void(Field&)> OnChange;

 private:
  friend class DataSet;
  Variant Converted(const Variant& value) const;
  // `read` of a stored value as `as` (a number or a date may be read from a
  // text field); one that cannot be read so is told and reads as empty.
  template <typename Read>
  auto ReadStored(const Variant& value, FieldType as, Read read) const -> decltype(read());
  void TellUnreadable(const Variant& value, FieldType as) const;
  // A number this field's column, NUMBER(p,s), cannot hold.
  bool BeyondColumn(const Variant& value) const;

  DataSet& dataSet_;
  std::string name_;
  FieldType type_;
  int size_;
  int precision_ = 0;
  int scale_ = 0;
  FieldKind kind_;
  std::string displayLabel_;
  bool persistent_ = false;
};

// Whether `value` is a text a number or date of `type` cannot be read from.
bool UnreadableAs(FieldType type, const Variant& value);

// Told the first time a field reads a stored value it cannot read (once a
// dataset, field, value and what it should hold), with what it should hold (Field::Expected);
// with none set, reading one raises EConvertError with UnreadableValueSentence.
using UnreadableValueHandler = std::function<void(const Field& field, const std::string& expected)>;
void SetUnreadableValueHandler(UnreadableValueHandler handler);
// The sentence that tells the user: the field by `caption`, its stored text,
// and what it should hold (Field::Expected).
std::string UnreadableValueSentence(const std::string& caption, const std::string& stored, const std::string& expected);

}  // namespace duvka::dataset
