/*
 * Reads and writes one column on behalf of a dataset that holds the actual values; the field keeps
 * only its description. A typed read fetches the value by the field's index, tests it against the
 * field's type and the column's digits, and converts it only if it passes; otherwise the
 * application is told and the read gives an empty result. The typed setters meet in SetValue,
 * which converts to the field's own storage before handing the value to the dataset. Texts are
 * parsed and written by the date and number helpers.
 */
#include "platform/dataset/Field.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/MaskText.h"
#include "platform/sql/TypeRules.h"

namespace duvka::dataset {

bool IsNumericType(FieldType type) {
  switch (type) {
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Largeint:
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD:
      return true;
    default:
      return false;
  }
}

bool IsDateType(FieldType type) { return type == FieldType::Date || type == FieldType::DateTime; }

namespace {

// stoll stops quietly at the first character it cannot use, so the count of characters used is
// compared with the length: "12abc" is refused. A number too large for 64 bits ends in the same
// error.
std::int64_t IntegerFromText(const std::string& text) {
  std::size_t used = 0;
  std::int64_t value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) {
    throw EConvertError("'" + text + "' is not a valid integer value");
  }
  return value;
}

UnreadableValueHandler& UnreadableValues() {
  static UnreadableValueHandler handler;
  return handler;
}

}  // namespace

void SetUnreadableValueHandler(UnreadableValueHandler handler) { UnreadableValues() = std::move(handler); }

std::string UnreadableValueSentence(const std::string& caption, const std::string& stored, const std::string& expected) {
  return "O valor gravado no campo \"" + caption + "\" (\"" + stored + "\") não é " + expected + "; corrija-o.";
}

Field::Field(DataSet& dataSet, std::string name, FieldType type, int size, FieldKind kind)
    : dataSet_(dataSet), name_(std::move(name)), type_(type), size_(size), kind_(kind) {}

// Searches by identity, so the answer follows the field's present place in the dataset's list; -1
// when it is not there.
int Field::Index() const {
  const auto& fields = dataSet_.fields_;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// A closed dataset gives null instead of an error.
Variant Field::Value() const {
  if (!dataSet_.Active()) return {};
  return dataSet_.ActiveValue(Index());
}

bool Field::IsNull() const { return Value().IsNull(); }

bool Field::Unreadable() const { return UnreadableValue(Value()); }

// Finds out by trying: the text is parsed, the result thrown away, and EConvertError means
// unreadable. Only a text read as a number or date can fail here; everything else counts as
// readable.
bool UnreadableAs(FieldType type, const Variant& value) {
  if (value.Type() != sql::ValueType::Text || (!IsNumericType(type) && !IsDateType(type))) return false;
  try {
    if (IsDateType(type))
      StrToDateTime(value.AsText());
    else
      StrToFloat(value.AsText());
    return false;
  } catch (const EConvertError&) {
    return true;
  }
}

// The limit applies only when the column's precision is known, that is above 0, and only to
// numbers in numeric fields.
bool Field::BeyondColumn(const Variant& value) const {
  return precision_ > 0 && value.IsNumber() && IsNumericType(type_) &&
         !sql::FitNumber(value.AsFloat(), {sql::ColumnKind::Number, precision_, scale_, {}});
}

bool Field::UnreadableValue(const Variant& value) const { return UnreadableAs(type_, value) || BeyondColumn(value); }

std::string Field::Expected(const Variant& value, FieldType as) const {
  if (IsDateType(as)) return "uma data válida";
  if (!BeyondColumn(value)) return "um número válido";
  // NUMBER(5,2) leaves 3 digits before the separator, so the sentence says "até 3 dígitos"; a
  // single digit takes the singular.
  const int digits = precision_ - scale_;
  return "um número de até " + std::to_string(digits) + (digits == 1 ? " dígito" : " dígitos") + " antes da vírgula";
}

// Returns normally only when a handler is set; without one it raises. The dataset remembers what
// was already told, so a grid that repaints the same bad value does not tell it again.
void Field::TellUnreadable(const Variant& value, FieldType as) const {
  const std::string expected = Expected(value, as);
  if (!UnreadableValues()) throw EConvertError(UnreadableValueSentence(DisplayLabel(), TextOf(value), expected));
  if (dataSet_.FirstToldUnreadable(name_, TextOf(value), expected)) UnreadableValues()(*this, expected);
}

template <typename Read>
auto Field::ReadStored(const Variant& value, FieldType as, Read read) const -> decltype(read()) {
  // Two tests are needed: the value must suit the field's own type and column, and also the type
  // asked for, as when a text field is read as a number. The reader runs only after both.
  if (!UnreadableValue(value) && !UnreadableAs(as, value)) return read();
  TellUnreadable(value, as);
  // The empty value of whatever the reader returns: "", 0 or a null Variant.
  return {};
}

std::string Field::TextOf(const Variant& value) const {
  if (value.IsNull()) return "";
  if (value.Type() == sql::ValueType::Blob) {
    const auto& bytes = value.AsBlob();
    return std::string(bytes.begin(), bytes.end());
  }
  // A date field holds a text only when the stored value is no date (one
  // written past the server): it shows as it is stored.
  if (value.Type() == sql::ValueType::Text) return value.AsText();
  // The field's type is asked before the value's, so a Date field shows no time of day. A date
  // value in a field of another type gets the full date and time further down.
  if (type_ == FieldType::Date) return DateToStr(value.AsDate());
  if (type_ == FieldType::DateTime) return DateTimeToStr(value.AsDate());
  if (value.Type() == sql::ValueType::Integer) return std::to_string(value.AsInteger());
  if (value.Type() == sql::ValueType::Float) return FloatToStr(value.AsFloat());
  if (value.Type() == sql::ValueType::Date) return DateTimeToStr(value.AsDate());
  return value.AsText();
}

std::string Field::DisplayLabel() const {
  if (!displayLabel_.empty()) return displayLabel_;
  const std::string known = dataSet_.KnownCaption(name_);
  return known.empty() ? name_ : known;
}

std::string Field::AsString() const {
  const Variant v = Value();
  return ReadStored(v, type_, [&] { return TextOf(v); });
}

Variant Field::ReadableValue() const {
  const Variant v = Value();
  return ReadStored(v, type_, [&] { return v; });
}

std::int64_t Field::AsInteger() const {
  const Variant v = Value();
  // A date field is tested as a date, since its day count is what gets read; other fields are
  // tested as numbers.
  return ReadStored(v, IsDateType(type_) ? type_ : FieldType::Float, [&]() -> std::int64_t {
    // Returned directly because a double cannot hold every 64-bit integer exactly.
    if (v.Type() == sql::ValueType::Integer) return v.AsInteger();
    // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.IsNull() || v.IsNumber() || v.Type() == sql::ValueType::Date) return std::llround(v.AsFloat());
    return IntegerFromText(TextOf(v));
  });
}

double Field::AsFloat() const {
  const Variant v = Value();
  return ReadStored(v, IsDateType(type_) ? type_ : FieldType::Float, [&] {
    return v.IsNull() || v.IsNumber() || v.Type() == sql::ValueType::Date ? v.AsFloat() : StrToFloat(TextOf(v));
  });
}

TDateTime Field::AsDateTime() const {
  const Variant v = Value();
  // The mirror of the numeric reads: a number in a numeric field is taken as a day count, so 45356
  // reads as 2024-03-05.
  return ReadStored(v, IsNumericType(type_) ? type_ : FieldType::DateTime, [&]() -> TDateTime {
    return v.IsNull() || v.IsNumber() || v.Type() == sql::ValueType::Date ? v.AsFloat() : StrToDateTime(TextOf(v));
  });
}

// Does not pass through ReadStored: an unreadable value comes back as the bytes of its stored
// text, and nobody is told.
sql::Bytes Field::AsBytes() const {
  const Variant v = Value();
  if (v.Type() == sql::ValueType::Blob) return v.AsBlob();
  const std::string text = TextOf(v);
  return sql::Bytes(text.begin(), text.end());
}

// The value in the field's own kind of storage.
Variant Field::Converted(const Variant& value) const {
  if (value.IsNull()) return {};
  const bool text = value.Type() == sql::ValueType::Text;
  // Comes before the switch, so an empty text clears a number or date field instead of failing to
  // parse.
  if (text && value.AsText().empty()) return {};
  switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
      return Variant::Text(TextOf(value));
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Largeint:
      // A text that is no integer raises EConvertError here, before the dataset is touched.
      if (text) return Variant::Integer(IntegerFromText(value.AsText()));
      if (value.Type() == sql::ValueType::Integer) return value;
      // Fractions are rounded, not cut: 2.5 is stored as 3.
      return Variant::Integer(std::llround(value.AsFloat()));
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
      if (text) return Variant::Float(StrToFloat(value.AsText()));
      if (value.Type() == sql::ValueType::Integer) return Variant::Float(static_cast<double>(value.AsInteger()));
      return Variant::Float(value.AsFloat());
    case FieldType::Date:
    case FieldType::DateTime:
      if (text) return Variant::Date(StrToDateTime(value.AsText()));
      if (value.Type() == sql::ValueType::Integer) return Variant::Date(static_cast<double>(value.AsInteger()));
      return Variant::Date(value.AsFloat());
    case FieldType::Blob: {
      if (value.Type() == sql::ValueType::Blob) return value;
      // Anything but a blob is stored as the bytes of its text form, so a number becomes its
      // digits.
      const std::string bytes = TextOf(value);
      return Variant::Blob(sql::Bytes(bytes.begin(), bytes.end()));
    }
  }
  return value;
}

// The common way in for the setters, Clear and LoadFromFile, so ReadOnly covers them all. The
// conversion finishes before SetFieldValue is called, and if it raises, the stored value stays as
// it was.
void Field::SetValue(const Variant& value) {
  if (ReadOnly) dataSet_.Error("Field '" + DisplayLabel() + "' cannot be modified");
  dataSet_.SetFieldValue(*this, Converted(value));
}

void Field::SetAsString(std::string_view value) { SetValue(Variant::Text(std::string(value))); }
void Field::SetAsInteger(std::int64_t value) { SetValue(Variant::Integer(value)); }
void Field::SetAsFloat(double value) { SetValue(Variant::Float(value)); }
void Field::SetAsDateTime(TDateTime value) { SetValue(Variant::Date(value)); }
void Field::SetAsBytes(sql::Bytes value) { SetValue(Variant::Blob(std::move(value))); }
void Field::Clear() { SetValue(Variant{}); }

void Field::LoadFromFile(const std::string& path) {
  // Binary mode keeps line ends and other bytes as they are on disk. A file that cannot be opened
  // raises before the field is changed.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EDatabaseError("Cannot open file \"" + path + "\"");
  SetAsBytes(sql::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

Variant Field::OldValue() const { return dataSet_.OldValueOf(*this); }

bool Field::Modified() const { return dataSet_.BlobModified(*this); }

std::string Field::DisplayText() const {
  const Variant v = Value();
  if (v.IsNull()) return "";
  // Tested before formatting, so a bad value is told once and shown empty instead of appearing as
  // a formatted zero.
  if (UnreadableValue(v)) {
    TellUnreadable(v, type_);
    return {};
  }
  // Texts ignore DisplayFormat and go on to the mask.
  if (!DisplayFormat.empty()) {
    if (IsNumericType(type_)) return FormatFloat(DisplayFormat, AsFloat());
    if (IsDateType(type_)) return FormatDateTime(DisplayFormat, AsDateTime());
  }
  const std::string stored = AsString();
  // A stored text that does not fit the mask is shown as stored, so that none of it is lost or
  // shifted on screen.
  if (!EditMask.empty() && type_ == FieldType::String && FitsMask(EditMask, stored))
    return FormatMaskText(EditMask, stored);
  return stored;
}

}  // namespace duvka::dataset
