#pragma once
// Where the 800 x 480 stage lands in an output of any size. Kept in
// proportion it is as large as fits and centred, the rest of the output a
// frame around it (round buttons stay round on a 16:9 or 19.5:9 screen);
// stretched it covers the whole output, as a player may choose.
#include <cstdint>

#include "engine/stage.h"

namespace fh {

struct StageBox {
  int x = 0, y = 0, w = 1, h = 1;  // output pixels
  bool operator==(const StageBox&) const = default;
  // Output pixel (px, py) to stage pixels (outside the box lands outside 0..800 x 0..480).
  double stageX(double px) const { return (px - x) * kStageWidth / w; }
  double stageY(double py) const { return (py - y) * kStageHeight / h; }
};

inline StageBox fitStage(int outW, int outH, bool keepProportions) {
  if (outW < 1) outW = 1;
  if (outH < 1) outH = 1;
  if (!keepProportions) return {0, 0, outW, outH};
  StageBox b;
  // Width over height against 5:3, in whole numbers so that a 5:3 output is exact.
  if (int64_t(outW) * int64_t(kStageHeight) > int64_t(outH) * int64_t(kStageWidth)) {
    b.h = outH;
    b.w = int((int64_t(outH) * int64_t(kStageWidth) + int64_t(kStageHeight) / 2) / int64_t(kStageHeight));
  } else {
    b.w = outW;
    b.h = int((int64_t(outW) * int64_t(kStageHeight) + int64_t(kStageWidth) / 2) / int64_t(kStageWidth));
  }
  if (b.w < 1) b.w = 1;
  if (b.h < 1) b.h = 1;
  b.x = (outW - b.w) / 2;
  b.y = (outH - b.h) / 2;
  return b;
}

}  // namespace fh
