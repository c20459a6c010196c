#pragma once
// While a grid reads the records of a dataset it moves the cursor; nobody
// else is to hear of it: the scroll events and the other controls are held
// back, and the cursor goes back where it was.
#include <optional>
#include <utility>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/EventDispatch.h"

namespace duvka::ui {

class QuietWalk {
 public:
  explicit QuietWalk(dataset::DataSet& dataSet)
      : dataSet_(dataSet),
        before_(std::exchange(dataSet.BeforeScroll, {})),
        after_(std::exchange(dataSet.AfterScroll, {})),
        kept_(dataSet.GetBookmark()) {
    dataSet_.DisableControls();
  }
  ~QuietWalk() {
    dataset::CleanUp([this] {
      if (dataSet_.BookmarkValid(kept_)) dataSet_.GotoBookmark(kept_);
    });
    dataSet_.BeforeScroll = std::move(before_);
    dataSet_.AfterScroll = std::move(after_);
    dataset::CleanUp([this] { dataSet_.EnableControls(); });
  }
  QuietWalk(const QuietWalk&) = delete;
  QuietWalk& operator=(const QuietWalk&) = delete;

 private:
  dataset::DataSet& dataSet_;
  dataset::DataSet::Event before_;
  dataset::DataSet::Event after_;
  dataset::Bookmark kept_;
};

// Nulls first, numbers and dates by value, texts by text.
bool VariantLess(const dataset::Variant& a, const dataset::Variant& b);

// What a value adds to a column's sum: a null adds nothing; a text that is no
// number (one stored past the server) makes the sum unknown (nothing), so no
// wrong total is shown.
std::optional<double> Summand(const dataset::Variant& value);

}  // namespace duvka::ui
