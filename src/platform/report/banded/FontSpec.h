#pragma once
// A printable's font as the report keeps it: family, size in points, style.
#include <QFont>
#include <QString>

namespace duvka::report::banded {

struct FontSpec {
  QString family = "Liberation Sans";
  double pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  // The font at `pointSize` scaled by `scale` (for zoomed drawing), without
  // hinting so that measured and drawn lines break alike on every device.
  QFont ToQFont(double scale = 1.0) const;
  bool operator==(const FontSpec&) const = default;
};

}  // namespace duvka::report::banded
