#pragma once
// A list of text lines (a statement's SQL, an update object's statements)
// that tells its owner when it changes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace duvka::dataset {

class StringList {
 public:
  StringList() = default;
  StringList(std::initializer_list<std::string> lines) : lines_(lines) {}

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const;
  void Set(int index, std::string line);
  void Add(std::string line);
  void Insert(int index, std::string line);
  void Delete(int index);
  void Clear();
  // The first line equal to `line` (without regard to case), -1 when none.
  int IndexOf(std::string_view line) const;
  // The lines joined, each followed by a line break.
  std::string Text() const;
  // Replaces every line by the lines of `text`.
  void SetText(std::string_view text);
  const std::vector<std::string>& Lines() const { return lines_; }

  // Called after every change.
  std::function<void()> OnChange;

 private:
  void Changed();
  std::vector<std::string> lines_;
};

}  // namespace duvka::dataset
