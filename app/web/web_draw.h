#pragma once
// Draws the display tree on the page's canvas. The C++ side walks the draw
// list and hands each item to the page with its transform already mapped to
// canvas pixels (the stage, 800 x 480, stretched over the whole canvas as
// on the desktop); the page keeps every browser object: the pictures
// rasterised from their SVG files, text set in the web fonts, pixel buffers
// and sprite sheets as canvases (site/fernhollow.js, `Painter`).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bitmap.h"
#include "engine/draw_list.h"

namespace fh::web {

class WebDraw {
 public:
  // Picture ids in the order of the art manifest the page loaded: the page
  // knows a picture by its index there.
  explicit WebDraw(std::vector<std::string> artIds);

  // Clears the canvas (width x height pixels) and draws the tree.
  void draw(const Clip& root, int width, int height);

  struct FrameStats {
    int items = 0;
    int missingArt = 0;  // pictures not rasterised yet (asked for, skipped this frame)
    int sprites = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }

  int artIndex(const std::string& id) const;

 private:
  void art(const DrawItem& item);
  void text(const DrawItem& item);
  void bitmap(const DrawItem& item);
  void batch(const DrawItem& item);
  int bufferKey(const PixelBuffer& buf, const std::shared_ptr<const PixelBuffer>* owner);

  std::unordered_map<std::string, int> artIndex_;
  double sx_ = 1, sy_ = 1;
  std::vector<DrawItem> items_;
  std::vector<float> spriteScratch_;
  std::vector<std::pair<const PixelBuffer*, int>> seen_;
  struct BufferSlot {
    std::weak_ptr<const PixelBuffer> owner;
    int key = 0;
  };
  std::unordered_map<const PixelBuffer*, BufferSlot> buffers_;
  int nextKey_ = 1;
  FrameStats stats_;
};

}  // namespace fh::web
