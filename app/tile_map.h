// Which squares of a picture show nothing and which are solid, worked out
// once when it is rasterised. The software renderer then copies a picture as
// a few rectangles of its visible part: a window-sized overlay that is clear
// in the middle (the vignette, a panel's frame) costs only its edges, and the
// solid parts of a translucent picture are copied without blending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fh {

struct TileMap {
  static constexpr int kTile = 32;  // pixels on a side
  int w = 0, h = 0;                 // the raster's size
  // Rectangles (pixels of the raster) that together cover every pixel that
  // is not fully clear, none overlapping; solid ones need no blending.
  struct Run {
    int x = 0, y = 0, w = 0, h = 0;
    bool solid = false;
  };
  std::vector<Run> runs;
  // Worth drawing piece by piece: some of the picture is clear or solid.
  bool useful = false;
};

// argb: w x h pixels of 0xAARRGGBB, rows pitchBytes apart.
TileMap mapTiles(const uint32_t* argb, int w, int h, size_t pitchBytes);

}  // namespace fh
