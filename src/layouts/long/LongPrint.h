#pragma once
// How the long template puts a text on its device: at the line and the
// column plus the loop's column offset, always in font set 64 and the
// device's default colour.
#include <string>

#include "layouts/long/LongLayout.h"
#include "platform/report/textdevice/TRDprint.h"

namespace duvka::layouts {

inline void LongPrint(report::TRDprint& device, const LoopGeometry& loop, int line, int column,
                      const std::string& text) {
  device.ImpF(line, column + loop.columnOffset, text, report::kComp17, report::TRDprint::kCorPadrao);
}

}  // namespace duvka::layouts
