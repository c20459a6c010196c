#pragma once
// The observation printed at the foot of an item area: its length, the lines
// reserved for it, and the slices it is printed in. Lengths count the
// characters of the text as the host's strings hold them (UTF-16 units).
#include <string>

namespace duvka::layouts {

int ObservationLength(const std::string& observation);
// The number of `sliceWidth`-character slices an observation of `length`
// characters needs (a length of 1 needs one); 0 for an empty observation
// and for one longer than `maxLines` slices, for which nothing is reserved.
int ReservedLines(int length, int sliceWidth, int maxLines);
// Removes the first `sliceWidth` characters from `observation` and returns
// them trimmed, their line breaks turned into blanks.
std::string TakeObservationSlice(std::string& observation, int sliceWidth);

}  // namespace duvka::layouts
