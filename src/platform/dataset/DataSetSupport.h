#pragma once
// Helpers shared by the parts of the dataset's implementation.
#include <string_view>
#include <strings.h>
#include <vector>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/FieldTypes.h"

namespace duvka::dataset::detail {

inline bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

inline bool Editing(DataSetState state) { return state == DataSetState::Edit || state == DataSetState::Insert; }

// Reads (and writes, to a row being filled) go to the values given while
// the object lives.
class ValuesOverride {
 public:
  ValuesOverride(ValuesInPlace& slot, std::vector<Variant>& values) : slot_(slot), saved_(slot) {
    slot_ = ValuesInPlace{&values, nullptr};
  }
  ValuesOverride(ValuesInPlace& slot, const PackedRow& values) : slot_(slot), saved_(slot) {
    slot_ = ValuesInPlace{nullptr, &values};
  }
  ~ValuesOverride() { slot_ = saved_; }
  ValuesOverride(const ValuesOverride&) = delete;
  ValuesOverride& operator=(const ValuesOverride&) = delete;

 private:
  ValuesInPlace& slot_;
  ValuesInPlace saved_;
};

}  // namespace duvka::dataset::detail
