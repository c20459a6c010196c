/*
 * Measures and prints a region through its inner band. The box is the least height: in one of 12
 * mm, a lowest printed bottom at 15 mm gives 15, and one at 9 mm still gives 12.
 */
#include "platform/report/banded/Region.h"

#include <algorithm>

namespace duvka::report::banded {

double Region::PrintHeight(const PrintContext& context) const {
  double needed = box.height();
  for (const Band::Placement& placement : content_.Place(context))
    needed = std::max(needed, placement.top + placement.height);
  return needed;
}

void Region::PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const {
  content_.PrintOn(context, placed.topLeft(), page);
}

}  // namespace duvka::report::banded
