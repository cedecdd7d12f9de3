#pragma once
// What a backend draws for one frame: the visible tree flattened bottom to
// top, each item with its transform to stage space and its final opacity.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"

namespace fh {

class TextField;
class BitmapClip;

struct DrawItem {
  enum class Kind { Art, Text, Bitmap, Batch } kind = Kind::Art;
  Matrix m;                    // local to stage
  double alpha = 1;            // product of the chain's opacities
  const Clip* clip = nullptr;  // valid only while the tree is unchanged
  std::optional<Rect> scissor; // stage-space clip rectangle, if any
  std::optional<Glow> glow;
};

// Flattens the visible part of the tree under `root`.
void buildDrawList(const Clip& root, std::vector<DrawItem>& out);

// A hash of everything a draw list shows: each item's kind, transform,
// opacity, scissor and glow, and what it draws (the picture, the text and its
// style and box, the pixel buffer and its version, every sprite). Two lists
// with the same fingerprint draw the same pixels, so a window can skip a
// frame whose list did not change.
uint64_t drawListFingerprint(const std::vector<DrawItem>& items);
// The same for `count` items from `items` on (a part of a list).
uint64_t drawListFingerprint(const DrawItem* items, size_t count);

}  // namespace fh
