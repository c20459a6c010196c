#pragma once
// A dataset filter written as conditions joined by AND:
//   NOME = 'ABC' AND QUANTIDADE >= 10 AND DATA <> '05/03/2024'
// Operators = <> < > <= >=; a value is a quoted text (a quote inside doubled)
// or a number written with '.' or the decimal separator; NULL compares with
// = and <> only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dataset/FieldTypes.h"

namespace duvka::dataset {

class DataSet;
class Field;

class FilterExpression {
 public:
  FilterExpression() = default;
  // Raises EDatabaseError on text it cannot read.
  explicit FilterExpression(std::string_view text);

  bool Empty() const { return terms_.empty(); }
  bool Matches(const DataSet& dataSet) const;

 private:
  enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };
  struct Term {
    std::string field;
    Op op = Op::Equal;
    bool nullValue = false;
    bool textValue = false;
    std::string text;
    double number = 0;
  };
  static bool Holds(const Term& term, const Field& field);

  std::vector<Term> terms_;
};

// Compares two values of a field's type: negative, zero or positive.
int CompareFieldValues(const Field& field, const Variant& left, const Variant& right,
                       bool caseInsensitive);

}  // namespace duvka::dataset
