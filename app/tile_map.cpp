/*
 * Splits a raster into square tiles, classes each by its alpha and joins equal neighbours into
 * rectangles. mapTiles() calls kindOf() per tile, merges along a row, then extends a run from the
 * row above when it lines up exactly. Clear tiles leave no run, so only visible parts reach the
 * list.
 */
#include "app/tile_map.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace fh {

namespace {

enum Kind : uint8_t { kClear, kSolid, kMixed };

// The early return waits for the end of a row; having met both clear and solid pixels, or a
// partial alpha, settles the tile as mixed.
Kind kindOf(const uint32_t* argb, size_t pitchBytes, int x0, int y0, int x1, int y1) {
  bool clear = true, solid = true;
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(argb) +
                                                        size_t(y) * pitchBytes);
    for (int x = x0; x < x1; ++x) {
      const uint32_t a = row[x] >> 24;
      clear = clear && a == 0;
      solid = solid && a == 0xff;
    }
    if (!clear && !solid) return kMixed;
  }
  return clear ? kClear : (solid ? kSolid : kMixed);
}

}  // namespace

TileMap mapTiles(const uint32_t* argb, int w, int h, size_t pitchBytes) {
  TileMap m;
  m.w = std::max(0, w);
  m.h = std::max(0, h);
  if (!argb || m.w == 0 || m.h == 0) return m;
  const int T = TileMap::kTile;
  // Rounded up, so a 70 by 40 picture gets 3 by 2 tiles; the edge tiles are cut to the picture.
  const int cols = (m.w + T - 1) / T, rows = (m.h + T - 1) / T;
  bool anyClear = false, anySolid = false;
  // Runs of one kind along each row of tiles; a run whose columns and kind
  // match one ending on the row above grows down instead of starting anew.
  std::map<std::tuple<int, int, bool>, size_t> open;  // (x, w, solid) -> run, for the last row
  for (int r = 0; r < rows; ++r) {
    const int y0 = r * T, y1 = std::min(m.h, y0 + T);
    std::map<std::tuple<int, int, bool>, size_t> next;
    std::vector<Kind> kinds(size_t(cols), kClear);
    for (int i = 0; i < cols; ++i)
      kinds[size_t(i)] = kindOf(argb, pitchBytes, i * T, y0, std::min(m.w, i * T + T), y1);
    int c = 0;
    while (c < cols) {
      const Kind k = kinds[size_t(c)];
      int e = c + 1;
      while (e < cols && kinds[size_t(e)] == k) ++e;
      const int x0 = c * T, x1 = std::min(m.w, e * T);
      c = e;
      if (k == kClear) {
        anyClear = true;
        continue;
      }
      anySolid = anySolid || k == kSolid;
      const auto key = std::make_tuple(x0, x1 - x0, k == kSolid);
      const auto above = open.find(key);
      if (above != open.end()) {
        m.runs[above->second].h = y1 - m.runs[above->second].y;
        next[key] = above->second;
      } else {
        m.runs.push_back({x0, y0, x1 - x0, y1 - y0, k == kSolid});
        next[key] = m.runs.size() - 1;
      }
    }
    // Only runs touching this row stay open, so a run interrupted by a gap is never resumed lower
    // down.
    open = std::move(next);
  }
  m.useful = anyClear || anySolid;
  return m;
}

}  // namespace fh
