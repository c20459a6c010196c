#pragma once
// The grid printer of the lists on the second connection: it previews what
// the linked grid shows as a listing titled with the list's caption, in the
// maximized preview window of these screens. The base links no grid; a
// descendant sets Grid.
#include <QWidget>

#include "platform/ui/grid/DBGrid.h"

namespace duvka::forms {

class TGridPrinter {
 public:
  explicit TGridPrinter(QWidget* owner) : owner_(owner) {}

  // Shows the preview modally; nothing without a linked grid.
  void Preview();

  ui::DBGrid* Grid = nullptr;

 private:
  QWidget* owner_;
};

}  // namespace duvka::forms
