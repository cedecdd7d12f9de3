#pragma once
// Drawing one pixel buffer into another, scaled, the way the snow layer
// needs it (flake pictures from bitmaps, snapshots of the background).
#include <vector>

#include "engine/bitmap.h"

namespace fh {

// Source-over of a straight colour (0..255 per channel) with coverage a
// (0..1) onto one straight-alpha pixel.
void blendOver(uint8_t* p, double r, double g, double b, double a);

// Draws `src` into `dst` with its top-left corner at (x, y) and scaled by
// (sx, sy), at opacity `alpha`, over what `dst` holds. Enlarged pictures are
// filtered bilinearly; shrunk ones average up to 4 x 4 samples per pixel.
// Non-positive or non-finite scales draw nothing.
void drawScaled(PixelBuffer& dst, const PixelBuffer& src, double x, double y, double sx, double sy,
                double alpha);

// True when the buffer has pixels and its store matches its size.
bool wellFormed(const PixelBuffer& b);

}  // namespace fh
