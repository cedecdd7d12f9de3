#pragma once
// Flake pictures for the snow layer. The snow pre-renders every sample into
// pixel buffers once, so a sample only needs its bounds and a way to draw
// itself at a given scale. Samples are centred on their own origin.
//
// Registered classes (usable as names in SnowEffect's flakeSamples), each
// built with its class name and, drawn by code, with no layout:
//   SnowFlakeRound  a filled white circle of radius 5 (also the default flake)
//   SnowFlakeSoft   a round flake of radius 6 with a soft edge, snow-light blue-white
//   SnowFlakeStar   a six-armed crystal with side branches, radius 7
#include <cstdint>
#include <string>

#include "engine/bitmap.h"
#include "engine/clip.h"

namespace fh {

class FlakeSample : public Clip {
 public:
  explicit FlakeSample(const std::string& cls) { setClassName(cls); }
  // The sample's bounds in its own, unscaled coordinates.
  virtual Rect sampleBounds() const = 0;
  // Draws the sample over what `buf` holds, its origin at pixel position
  // (ox, oy), scaled by `scale`; pixels outside the sample stay as they are.
  virtual void renderInto(PixelBuffer& buf, double ox, double oy, double scale) const;

 protected:
  // How much of the local point (x, y) the sample covers, 0 to 1.
  virtual double coverageAt(double x, double y) const = 0;
  virtual uint32_t color() const { return 0xffffff; }  // 0xRRGGBB
};

class SnowFlakeRound : public FlakeSample {
 public:
  using FlakeSample::FlakeSample;
  Rect sampleBounds() const override { return {-5, -5, 10, 10}; }

 protected:
  double coverageAt(double x, double y) const override;
};

class SnowFlakeSoft : public FlakeSample {
 public:
  using FlakeSample::FlakeSample;
  Rect sampleBounds() const override { return {-6, -6, 12, 12}; }

 protected:
  double coverageAt(double x, double y) const override;
  uint32_t color() const override { return 0xe9f1f7; }
};

class SnowFlakeStar : public FlakeSample {
 public:
  using FlakeSample::FlakeSample;
  Rect sampleBounds() const override { return {-7.5, -7.5, 15, 15}; }

 protected:
  double coverageAt(double x, double y) const override;
  uint32_t color() const override { return 0xf4f8fb; }
};

// Bounds of anything usable as a flake: a FlakeSample, or a BitmapClip with a
// buffer (its picture, placed by its offset). False for any other clip.
bool flakeSampleBounds(const Clip& sample, Rect& out);
// Draws such a clip as FlakeSample::renderInto does; false if it cannot be drawn.
bool renderFlakeSample(const Clip& sample, PixelBuffer& buf, double ox, double oy, double scale);

}  // namespace fh
