#pragma once
// Heights and widths of texts as they will print, measured on a fine reference device so
// that the layout is the same whatever the output.
#include <QString>

#include "platform/report/banded/FontSpec.h"

namespace duvka::report::banded {

// The height in millimetres `text` takes in `font` when its lines wrap at
// `widthMm` (breaking at spaces) or, without `wordWrap`, only at line breaks.
double TextHeightMm(const QString& text, const FontSpec& font, double widthMm, bool wordWrap);
// The width in millimetres of the widest line of `text` in `font`.
double TextWidthMm(const QString& text, const FontSpec& font);

}  // namespace duvka::report::banded
