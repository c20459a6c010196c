#pragma once
// Paints a prepared page with QPainter: the one drawing code of the preview,
// the printer, PDF files and page images.
#include <QPainter>

#include "platform/report/banded/PageContent.h"

namespace duvka::report::banded {

// Paints `page` with its top-left corner at the painter's origin, at
// `pixelsPerMm` device pixels per millimetre.
void PaintPage(QPainter& painter, const Page& page, double pixelsPerMm);

// Device pixels per millimetre of a paint device at its own resolution.
double PixelsPerMm(const QPaintDevice& device);

}  // namespace duvka::report::banded
