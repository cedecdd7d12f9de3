// Where the game shows snow: over the whole screen (loader, title, final
// screen) and behind the glass of the rooms' windows.
#include "effects/snow_effect.h"
#include "engine/stage.h"

namespace fh {

namespace {

std::unique_ptr<SnowEffect> makeSnow(int flakes, double w, double h) {
  auto snow = std::make_unique<SnowEffect>();
  snow->setNumOfFlakes(flakes);
  snow->setFlakeSamples({"SnowFlakeSoft", "SnowFlakeRound", "SnowFlakeStar"});
  snow->setSize(w, h);
  snow->setComponentInspectorSetting(false);
  return snow;
}

}  // namespace

// Snow over a whole screen, drifting a little to the left.
class ScreenSnow : public Clip {
 public:
  ScreenSnow() {
    setClassName("ScreenSnow");
    setMouseEnabled(false);
    setMouseChildren(false);
    SnowEffect* s = add(makeSnow(1000, kStageWidth, kStageHeight));
    s->setWind(-0.3);
  }
};
FH_REGISTER_CLIP(ScreenSnow);

// Snow behind a room's window glass: the glass of the plain room is
// 172 x 174 stage pixels; the snow is built four times as large and shown at
// a quarter, so the flakes look far away.
class WindowSnow : public Clip {
 public:
  static constexpr double kW = 172, kH = 174, kScale = 0.4;
  WindowSnow() {
    setClassName("WindowSnow");
    setMouseEnabled(false);
    setMouseChildren(false);
    SnowEffect* s = add(makeSnow(320, kW / kScale, kH / kScale));
    s->setScale(kScale);
    s->setAlpha(0.85);
    s->setMask(Rect{0, 0, kW, kH});
  }
};
FH_REGISTER_CLIP(WindowSnow);

}  // namespace fh
