#pragma once
// Paper, orientation and margins of a report, in millimetres.
#include <QSizeF>

namespace duvka::report::banded {

enum class Orientation { Portrait, Landscape };

struct Margins {
  double left = 10;
  double top = 10;
  double right = 10;
  double bottom = 10;
};

struct PageSetup {
  // A4 as it stands in portrait.
  QSizeF paper{210, 297};
  Orientation orientation = Orientation::Portrait;
  Margins margins;

  QSizeF PageSize() const {
    return orientation == Orientation::Portrait ? paper : paper.transposed();
  }
  // The width the bands have: the page between the left and right margins.
  double PrintableWidth() const { return PageSize().width() - margins.left - margins.right; }
};

// Lengths given in screen pixels at 96 per inch, as layouts are often drawn.
constexpr double MillimetresFromPixels96(double pixels) { return pixels * 25.4 / 96.0; }

}  // namespace duvka::report::banded
