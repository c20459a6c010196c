#pragma once
// The observation printed at the foot of an item area: the lines reserved for
// it (its length counted with Length of layouts/common/LayoutText.h) and the
// slices it is printed in.
#include <string>

namespace duvka::layouts {

// The number of `sliceWidth`-character slices an observation of `length`
// characters needs (a length of 1 needs one); 0 for an empty observation
// and for one longer than `maxLines` slices, for which nothing is reserved.
int ReservedLines(int length, int sliceWidth, int maxLines);
// Removes the first `sliceWidth` characters from `observation` and returns
// them trimmed, their line breaks turned into blanks.
std::string TakeObservationSlice(std::string& observation, int sliceWidth);

}  // namespace duvka::layouts
