/*
 * Reserves lines for an observation and consumes it slice by slice, both by character count.
 */
#include "layouts/common/Observation.h"

#include <QString>

#include "data/LayoutHelpers.h"

namespace duvka::layouts {

int ReservedLines(int length, int sliceWidth, int maxLines) {
  if (length <= 0 || length > sliceWidth * maxLines) return 0;
  // Rounds up: 121 characters in slices of 60 need 180 / 60 = 3 lines.
  return (length + sliceWidth - 1) / sliceWidth;
}

std::string TakeObservationSlice(std::string& observation, int sliceWidth) {
  // Cutting the QString keeps a multi-byte UTF-8 letter whole.
  const QString text = QString::fromStdString(observation);
  const std::string slice = text.left(sliceWidth).toStdString();
  observation = text.mid(sliceWidth).toStdString();
  return data::RemoveQuebrasLinha(nullptr, slice);
}

}  // namespace duvka::layouts
