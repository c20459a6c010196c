/*
 * Returns the larger of the chosen width and the title's need: designed 40, hint 55 gives 55.
 */
#include "platform/ui/grid/ColumnWidth.h"

#include <QHeaderView>
#include <algorithm>

namespace duvka::ui {

int ColumnWidth(const QHeaderView& header, int section, int designed) {
  return std::max(designed > 0 ? designed : header.sectionSize(section), header.sectionSizeHint(section));
}

}  // namespace duvka::ui
