#pragma once
// The WHERE block a criteria filter places in a list query: the lines
// "/* Clausula WHERE */", "WHERE " and one condition line per criterion, and
// the values of the conditions as bound parameters (never in the text).
#include <string>
#include <vector>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Params.h"

namespace duvka::forms {

struct CriterionValue {
  std::string name;
  bool date = false;  // a date read from "dd/mm/yyyy", else a trimmed text
  bool number = false;  // a text the server is to read as a number
  std::string text;
  dataset::TDateTime when = 0;

  void BindTo(dataset::Param& param) const;
};

struct CriteriaClause {
  std::vector<std::string> lines;  // empty when there is no criterion
  std::vector<CriterionValue> values;
};

// A value typed for a date field that is no date "dd/mm/yyyy".
struct InvalidCriterionDate : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The clause for the rows of `criteria` (CONECTOR, CAMPO, OPERADOR, VALOR1,
// VALOR2), each value typed by the class of its field in `table`. Leaves
// `criteria` at its end.
CriteriaClause BuildCriteriaClause(dataset::DataSet& criteria, const dataset::DataSet& table);

}  // namespace duvka::forms
