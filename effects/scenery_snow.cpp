// Where the game shows snow: over the whole screen (loader, title, final
// screen) and behind the glass of the rooms' windows. Each holds its snow
// `snow` from its layout (assets/layouts/effects.json) and builds it on its
// first frame.
#include "effects/snow_effect.h"
#include "engine/stage.h"

namespace fh {

namespace {

SnowEffect& buildSnow(SnowEffect& snow, int flakes, double w, double h) {
  snow.setNumOfFlakes(flakes);
  snow.setFlakeSamples({"SnowFlakeSoft", "SnowFlakeRound", "SnowFlakeStar"});
  snow.setSize(w, h);
  snow.setComponentInspectorSetting(false);
  return snow;
}

// Snow over a whole screen, drifting a little to the left.
class ScreenSnow : public Clip {
 public:
  explicit ScreenSnow(const std::string& cls) : Clip(cls) {
    setMouseEnabled(false);
    setMouseChildren(false);
    frame(1, [this] {
      buildSnow(needAs<SnowEffect>("snow"), 1000, kStageWidth, kStageHeight).setWind(-0.3);
    });
  }
};

// Snow behind a room's window glass: the glass of the plain room is
// 172 x 174 stage pixels; the snow is built four times as large and shown at
// a quarter, so the flakes look far away.
class WindowSnow : public Clip {
 public:
  static constexpr double kW = 172, kH = 174, kScale = 0.4;
  explicit WindowSnow(const std::string& cls) : Clip(cls) {
    setMouseEnabled(false);
    setMouseChildren(false);
    frame(1, [this] {
      SnowEffect& s = buildSnow(needAs<SnowEffect>("snow"), 320, kW / kScale, kH / kScale);
      s.setScale(kScale);
      s.setAlpha(0.85);
      s.setMask(Rect{0, 0, kW, kH});
    });
  }
};

}  // namespace

const bool kRegistered = [] {
  registerGameClip<ScreenSnow>("ScreenSnow");
  registerGameClip<WindowSnow>("WindowSnow");
  return true;
}();

}  // namespace fh
