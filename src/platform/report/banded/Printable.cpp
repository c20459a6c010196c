/*
 * Places a printable on a page: the band's origin shifts its box, `top` replaces the designed top
 * and the printed height the designed one. Content is added before the frame edges, so the edges
 * are painted over it and enclose the stretched height.
 */
#include "platform/report/banded/Printable.h"

namespace duvka::report::banded {

void Printable::Print(const PrintContext& context, QPointF bandOrigin, double top, Page& page) const {
  QRectF placed = box.translated(bandOrigin);
  placed.moveTop(bandOrigin.y() + top);
  placed.setHeight(PrintHeight(context));
  PrintContent(context, placed, page);
  if (!frame.Any()) return;
  const auto edge = [&](QPointF from, QPointF to) {
    page.items.push_back(LineItem{QLineF(from, to), frame.widthMm, Qt::SolidLine, frame.color});
  };
  if (frame.left) edge(placed.topLeft(), placed.bottomLeft());
  if (frame.top) edge(placed.topLeft(), placed.topRight());
  if (frame.right) edge(placed.topRight(), placed.bottomRight());
  if (frame.bottom) edge(placed.bottomLeft(), placed.bottomRight());
}

}  // namespace duvka::report::banded
