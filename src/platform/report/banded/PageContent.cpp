/*
 * Moves a placed item by changing its geometry in place, with one overload for each kind in the
 * variant; a kind added to PageItem needs one here too, or the visit does not compile.
 */
#include "platform/report/banded/PageContent.h"

namespace duvka::report::banded {
namespace {

struct Shift {
  QPointF offset;
  void operator()(TextItem& item) const { item.box.translate(offset); }
  void operator()(LineItem& item) const { item.line.translate(offset); }
  void operator()(FillItem& item) const { item.box.translate(offset); }
  void operator()(ImageItem& item) const { item.box.translate(offset); }
};

}  // namespace

void Translate(PageItem& item, QPointF offset) { std::visit(Shift{offset}, item); }

}  // namespace duvka::report::banded
