#pragma once
// The criteria of a criteria filter, one per row: connector ("E", "OU"),
// field, operator and one or two values, all text. The rows live in memory
// and never reach a table.
#include "platform/dataset/MemDataSet.h"

namespace duvka::forms {

class CriteriaSet : public dataset::MemDataSet {
 public:
  explicit CriteriaSet(std::string name);
};

// Empties `destination` and appends a copy of every row of `source`, field
// by position; `source` is left at its end.
void CopiaCriterios(dataset::DataSet& destination, dataset::DataSet& source);

}  // namespace duvka::forms
