#pragma once
// The game's flake pictures, drawn once per process instead of on every
// snow build. Every screen of the game that snows builds its flakes anew,
// and drawing the crystals with their supersampling is most of the cost of
// starting a game headless; a fuzzer starts one game per input.
//
// While a FastFlakes lives, the classes SnowFlakeRound, SnowFlakeSoft and
// SnowFlakeStar make a stand-in that draws exactly what the real sample
// draws, copied from the first drawing at the same size, place and scale.
// Its end puts the real classes back, so the rest of a test binary never
// sees the stand-ins.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "effects/flake_samples.h"

namespace fh::fuzz {

template <class Real>
class RememberedFlake : public FlakeSample {
 public:
  explicit RememberedFlake(const std::string& cls)
      : FlakeSample(cls), real_(std::make_unique<Real>(cls)) {}
  Rect sampleBounds() const override { return real_->sampleBounds(); }
  void renderInto(PixelBuffer& buf, double ox, double oy, double scale) const override {
    // Only a drawing onto nothing can be copied: the real one blends over what is there.
    if (!std::all_of(buf.rgba.begin(), buf.rgba.end(), [](uint8_t v) { return v == 0; })) {
      real_->renderInto(buf, ox, oy, scale);
      return;
    }
    static std::map<std::tuple<int, int, double, double, double>, std::vector<uint8_t>> drawn;
    const auto key = std::make_tuple(buf.width, buf.height, ox, oy, scale);
    auto it = drawn.find(key);
    if (it == drawn.end()) {
      real_->renderInto(buf, ox, oy, scale);
      drawn.emplace(key, buf.rgba);
      return;
    }
    buf.rgba = it->second;
    ++buf.version;
  }

 protected:
  double coverageAt(double, double) const override { return 0; }  // renderInto never asks

 private:
  std::unique_ptr<Real> real_;
};

class FastFlakes {
 public:
  FastFlakes() {
    use<RememberedFlake<SnowFlakeRound>>("SnowFlakeRound");
    use<RememberedFlake<SnowFlakeSoft>>("SnowFlakeSoft");
    use<RememberedFlake<SnowFlakeStar>>("SnowFlakeStar");
  }
  ~FastFlakes() {
    use<SnowFlakeRound>("SnowFlakeRound");
    use<SnowFlakeSoft>("SnowFlakeSoft");
    use<SnowFlakeStar>("SnowFlakeStar");
  }
  FastFlakes(const FastFlakes&) = delete;
  FastFlakes& operator=(const FastFlakes&) = delete;

 private:
  // Registers T under the name, as the game registers its classes.
  template <class T>
  static void use(const char* cls) {
    registerGameClip<T>(cls);
  }
};

}  // namespace fh::fuzz
