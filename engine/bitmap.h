#pragma once
// Off-screen pixel buffers and a clip that draws one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/clip.h"

namespace fh {

// Straight (non-premultiplied) RGBA, 8 bits per channel, row-major.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 0;  // bump after changing pixels so backends re-upload

  PixelBuffer() = default;
  PixelBuffer(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
  uint8_t* at(int px, int py) { return &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4]; }
  const uint8_t* at(int px, int py) const {
    return &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
  }
};

// Box blur of the buffer in place, `passes` times, radius in pixels per axis.
void blurBuffer(PixelBuffer& b, int radiusX, int radiusY, int passes);
// The same with fractional radii: the box reaches `radius` pixels either side,
// its outermost taps weighted by the fraction (0.4 blurs a little, 0 not at
// all). Pixels beyond the edges count as transparent; colours are blurred
// premultiplied, so transparent pixels never darken the edges.
void blurBufferFractional(PixelBuffer& b, double radiusX, double radiusY, int passes);

class BitmapClip : public Clip {
 public:
  BitmapClip() { setClassName("Bitmap"); }
  explicit BitmapClip(std::shared_ptr<const PixelBuffer> b) : buffer_(std::move(b)) {
    setClassName("Bitmap");
  }
  const std::shared_ptr<const PixelBuffer>& buffer() const { return buffer_; }
  void setBuffer(std::shared_ptr<const PixelBuffer> b) { buffer_ = std::move(b); }
  // Where the buffer's top-left corner sits in local space.
  void setOffset(double ox, double oy) { ox_ = ox; oy_ = oy; }
  double offsetX() const { return ox_; }
  double offsetY() const { return oy_; }
  std::optional<Rect> ownArea() const override {
    if (!buffer_) return std::nullopt;
    return Rect{ox_, oy_, double(buffer_->width), double(buffer_->height)};
  }

 private:
  std::shared_ptr<const PixelBuffer> buffer_;
  double ox_ = 0, oy_ = 0;
};

}  // namespace fh

namespace fh {

// Many small copies of pixel buffers drawn in one go (a particle layer).
// Each sprite is a buffer drawn centred at (x, y) in the clip's local space.
struct Sprite {
  const PixelBuffer* buffer = nullptr;  // owned elsewhere; must outlive the batch's use of it
  float x = 0, y = 0;
  float scale = 1;
  float alpha = 1;
};

class SpriteBatchClip : public Clip {
 public:
  SpriteBatchClip() { setClassName("SpriteBatch"); }
  std::vector<Sprite>& sprites() { return sprites_; }
  const std::vector<Sprite>& sprites() const { return sprites_; }
  // Sprites never take pointer input.
  std::optional<Rect> ownArea() const override { return std::nullopt; }

 private:
  std::vector<Sprite> sprites_;
};

}  // namespace fh
