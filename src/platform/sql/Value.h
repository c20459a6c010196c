#pragma once
// A typed value as the server hands it over and takes it in.
//
//   Value v = Value::Integer(5);           Value::Text("abc"), Value::Float(1.5)
//   Value d = Value::Date(45000.5);        // day count since 1899-12-30, time as fraction
//   Value n;                               // null
//   if (!v.IsNull()) use(v.AsInteger());
//
// Dates live in the database as ISO text "YYYY-MM-DD HH:MM:SS"; DateFromIso and
// DateToIso convert between that text and the day count.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duvka::sql {

enum class ValueType { Null, Integer, Float, Text, Date, Blob };

using Bytes = std::vector<std::uint8_t>;

class Value {
 public:
  Value() = default;
  static Value Integer(std::int64_t v) { return Value(ValueType::Integer, v); }
  static Value Float(double v) { return Value(ValueType::Float, v); }
  static Value Text(std::string v) { return Value(ValueType::Text, std::move(v)); }
  static Value Date(double days) { return Value(ValueType::Date, days); }
  static Value Blob(Bytes v) { return Value(ValueType::Blob, std::move(v)); }

  ValueType Type() const { return type_; }
  bool IsNull() const { return type_ == ValueType::Null; }
  bool IsNumber() const { return type_ == ValueType::Integer || type_ == ValueType::Float; }

  // Conversions follow the server's rules: a number from its text, a text
  // from a number as TO_CHAR writes it, a date from ISO text; a value that
  // cannot be converted raises OracleError (ORA-01722 / ORA-01861).
  std::int64_t AsInteger() const;
  double AsFloat() const;
  std::string AsText() const;
  double AsDate() const;
  const Bytes& AsBlob() const;

  bool operator==(const Value& other) const = default;

 private:
  template <typename T>
  Value(ValueType type, T v) : type_(type), data_(std::move(v)) {}

  ValueType type_ = ValueType::Null;
  std::variant<std::monostate, std::int64_t, double, std::string, Bytes> data_;
};

// "YYYY-MM-DD[ HH:MM[:SS]]" to the day count since 1899-12-30.
std::optional<double> DateFromIso(std::string_view text);
// The day count as "YYYY-MM-DD HH:MM:SS" (rounded to the second).
std::string DateToIso(double days);
// The day count of a calendar date and time.
double DateFromParts(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);

struct DateParts {
  int year, month, day, hour, minute, second;
};
DateParts SplitDate(double days);

// The number as Oracle writes it without a format: "1.5", ".5", "-2", "10".
std::string NumberToText(double v);

}  // namespace duvka::sql
