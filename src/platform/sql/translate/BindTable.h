#pragma once
// Numbers the binds of a statement: each distinct name once, in order of
// first appearance, so ":ID" used twice is one parameter.
#include <string>
#include <vector>

namespace duvka::sql {

class BindTable {
 public:
  // "?n" for the bind.
  std::string Placeholder(const std::string& name) {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == name) return "?" + std::to_string(i + 1);
    names_.push_back(name);
    return "?" + std::to_string(names_.size());
  }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace duvka::sql
