#pragma once
// Screenshots without a window: the tree drawn by the same Renderer and
// ArtCache as the game window, on SDL's software renderer over an RGBA
// surface, saved as PNG. Needs no video driver. The art catalogue must be
// loaded (loadArtCatalog); pictures are rasterised as they are met, and kept
// for the next screenshot of the same size. Main thread only.
#include <string>

#include "engine/clip.h"

namespace fh {

// Draws the tree under `root` over w x h pixels, as the window does: the
// stage kept in its proportions inside the frame, or stretched over the whole
// picture when `keepProportions` is false. Writes it to `path` as PNG; false
// (and *err, when given, says why) on failure.
bool renderToPng(const Clip& root, int w, int h, const std::string& path, std::string* err,
                 bool keepProportions = true);

}  // namespace fh
