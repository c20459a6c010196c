#pragma once
// A grid column of the purchase screens: field, title and width.
#include "platform/ui/grid/GridColumn.h"

namespace duvka::exportorder {

inline ui::GridColumn Coluna(const char* field, const char* title, int width = 0) {
  ui::GridColumn column;
  column.FieldName = field;
  column.Title = title;
  column.Width = width;
  return column;
}

}  // namespace duvka::exportorder
