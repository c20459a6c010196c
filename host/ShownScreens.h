#pragma once
// The screens the library shows on its own (its non-modal lists), as the
// demo host deals with them: with a display it waits until the user has
// closed them all; without one it keeps a picture of them.
#include <filesystem>

namespace duvka::host {

// Runs the host's event loop while any top-level window is shown.
void WaitForShownScreens();
// Writes a PNG picture of the first screen shown to `pngFile`, and one of
// each further screen to `pngFile` with the screen's name added; an error
// when no screen is shown or a picture cannot be written.
void SaveShownScreens(const std::filesystem::path& pngFile);

}  // namespace duvka::host
