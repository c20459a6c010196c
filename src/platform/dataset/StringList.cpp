/*
 * Edits a vector of lines and reports each edit through OnChange. An index is checked before the
 * vector is touched, so a bad one throws with the list unchanged and no call made; otherwise the
 * callback runs last and sees the finished list.
 */
#include "platform/dataset/StringList.h"

#include <strings.h>

#include "platform/dataset/Errors.h"

namespace duvka::dataset {

namespace {
void CheckIndex(int index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) >= size) {
    throw EDataSetState("List index out of bounds (" + std::to_string(index) + ")");
  }
}
}  // namespace

const std::string& StringList::operator[](int index) const {
  CheckIndex(index, lines_.size());
  return lines_[index];
}

void StringList::Set(int index, std::string line) {
  CheckIndex(index, lines_.size());
  lines_[index] = std::move(line);
  Changed();
}

void StringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  Changed();
}

void StringList::Insert(int index, std::string line) {
  // One past the end is allowed here: with 3 lines, index 3 appends.
  CheckIndex(index, lines_.size() + 1);
  lines_.insert(lines_.begin() + index, std::move(line));
  Changed();
}

void StringList::Delete(int index) {
  CheckIndex(index, lines_.size());
  lines_.erase(lines_.begin() + index);
  Changed();
}

void StringList::Clear() {
  lines_.clear();
  Changed();
}

int StringList::IndexOf(std::string_view line) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Sizes are compared first, or "SELECT" would match the start of a longer line.
    if (lines_[i].size() == line.size() &&
        strncasecmp(lines_[i].data(), line.data(), line.size()) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string StringList::Text() const {
  std::string text;
  for (const auto& line : lines_) text += line + "\n";
  return text;
}

void StringList::SetText(std::string_view text) {
  lines_.clear();
  // "a\r\nb\n" gives "a" and "b": a final line break starts no further line, so what Text()
  // returns reads back without an extra empty one.
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  Changed();
}

void StringList::Changed() {
  if (OnChange) OnChange();
}

}  // namespace duvka::dataset
