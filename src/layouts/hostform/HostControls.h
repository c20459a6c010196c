#pragma once
// Stand-ins for the controls of the host's certificate forms: they hold what
// the user entered, as the layouts read it. The host fills them; the layouts
// read them and write a few (the observation memo).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "layouts/hostform/MemoLines.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DateTime.h"

namespace duvka::hostform {

class TEdit {
 public:
  TEdit() = default;
  explicit TEdit(std::string text, bool upperCase = false) : upperCase_(upperCase) { SetText(std::move(text)); }

  const std::string& Text() const { return text_; }
  // An upper-case edit keeps its letters (ASCII ones; accented ones as typed) in upper case.
  void SetText(std::string text) {
    if (upperCase_)
      std::transform(text.begin(), text.end(), text.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    text_ = std::move(text);
  }

 private:
  bool upperCase_ = false;
  std::string text_;
};

// A numeric edit without decimals.
struct TNumEdit {
  double Value = 0;
  std::string Text() const { return std::to_string(std::llround(Value)); }
};

struct TCheckBox {
  std::string Caption;
  bool Checked = false;
};

struct TcxRadioGroup {
  std::vector<std::string> Items;
  int ItemIndex = -1;  // -1: none chosen
};

// A time edit of hours and minutes: the time of day as a fraction of a day; 0 is "not set".
struct TcxTimeEdit {
  dataset::TDateTime Time = 0;
};

// A date edit: 0 or less means that no date was entered.
struct TcxDateEdit {
  dataset::TDateTime Date = 0;
};

// A memo that wraps its text at WrapWidth characters: its text, and the
// lines it shows.
class TMemo {
 public:
  explicit TMemo(int wrapWidth = 0) : WrapWidth(wrapWidth) {}

  int WrapWidth;  // 0: lines break at line breaks only

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  void Clear() { text_.clear(); }

  int LinesCount() const { return static_cast<int>(WrapMemoText(text_, WrapWidth).size()); }
  // Shown line `index`, counted from 0.
  std::string Lines(int index) const {
    const MemoLine line = WrapMemoText(text_, WrapWidth).at(static_cast<std::size_t>(index));
    return text_.substr(line.begin, line.end - line.begin);
  }
  // Removes shown line `index` with its separator (the last line: with the one before it).
  void DeleteLine(int index) {
    const std::vector<MemoLine> lines = WrapMemoText(text_, WrapWidth);
    const auto i = static_cast<std::size_t>(index);
    const MemoLine& line = lines.at(i);
    if (i + 1 == lines.size() && i > 0)
      text_.erase(lines[i - 1].end, line.end - lines[i - 1].end);
    else
      text_.erase(line.begin, line.next - line.begin);
  }

 private:
  std::string text_;
};

// A data grid over a dataset that lets the user select several rows.
struct TDBGrid {
  dataset::DataSet* DataSet = nullptr;
  std::vector<dataset::Bookmark> SelectedRows;

  // Adds the dataset's current row to the selection.
  void SelectCurrentRow() {
    const dataset::Bookmark row = DataSet->GetBookmark();
    if (std::find(SelectedRows.begin(), SelectedRows.end(), row) == SelectedRows.end()) SelectedRows.push_back(row);
  }
};

}  // namespace duvka::hostform
