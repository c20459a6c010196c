/*
 * Turns the stored family, size and style into a QFont, kerned and with fractional point sizes
 * kept.
 */
#include "platform/report/banded/FontSpec.h"

namespace duvka::report::banded {

QFont FontSpec::ToQFont(double scale) const {
  QFont font(family);
  font.setPointSizeF(pointSize * scale);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}

}  // namespace duvka::report::banded
