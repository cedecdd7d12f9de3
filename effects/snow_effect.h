#pragma once
// SnowEffect: falling snow seen in depth, optionally over a cycle of
// background pictures that cross-fade into each other.
//
// 32 layers of pre-rendered flakes: layer 0 (drawn lowest) has the largest,
// most blurred and fastest flakes, layer 31 (on top) the smallest and
// slowest. Every flake drifts with a common wind and gravity. Layers 0 to 7
// move on every tick; layers 8 to 31 move on every other tick by a double
// step, which halves their cost.
//
// It is configured like an editor component: write the settings, then say
// that configuration is over, which builds it:
//
//   auto* snow = parent.add(std::make_unique<SnowEffect>());  // or a layout child of cls "SnowEffect"
//   snow->setNumOfFlakes(600);                         // total wanted, default 1000
//   snow->setFlakeSamples({"SnowFlakeSoft", "SnowFlakeStar"});  // default: white circles
//   snow->setSize(400, 300);                           // default: the whole stage
//   snow->setComponentInspectorSetting(false);         // builds; the snow starts falling
//   snow->setWind(-0.8);                               // eases to the new wind over 72 ticks
//
// The snow never takes pointer input: taps go to whatever lies below it.
// Per-tick work moves pictures only: no allocation, no drawing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/snow_backgrounds.h"
#include "engine/bitmap.h"
#include "engine/clip.h"
#include "engine/picture_loader.h"

namespace fh {

class SnowEffect : public Clip {
 public:
  static constexpr int kLayers = 32;
  static constexpr int kEveryTickLayers = 8;  // layers 0..7 move on every tick
  static constexpr int wgTweenDur = 72;       // ticks of a wind or gravity change
  static constexpr double kWrapEdge = -16;    // where wrapped flakes reappear (top, left)

  // Size: the stage's. Scale 1. The snow is drawn by code, as a text box or
  // a bitmap is: it takes no layout (its children are the pixels its build
  // makes), and a layout places it as a child of cls "SnowEffect".
  explicit SnowEffect(const std::string& cls = "SnowEffect");
  ~SnowEffect() override;

  // ---- settings: write them before the build ------------------------------
  // Total flakes wanted (default 1000). The build replaces it with the count
  // per layer, 1 + numOfFlakes / 32 (so the default gives 32 in each layer).
  int numOfFlakes() const { return numOfFlakes_; }
  void setNumOfFlakes(int n) { if (!built_) numOfFlakes_ = n; }
  // Scale of the flakes' blur radius (default 0.4).
  double blurCoeff() const { return blurCoeff_; }
  void setBlurCoeff(double c) { if (!built_) blurCoeff_ = c; }
  // Seconds a new background takes to fade in (default 2).
  double transitionDuration() const { return transitionDuration_; }
  void setTransitionDuration(double s) { transitionDuration_ = s; }
  // Class names of the flake pictures (default none: white circles of radius
  // 5). A name that names no registered FlakeSample or BitmapClip class gives
  // the white circle.
  const std::vector<std::string>& flakeSamples() const { return flakeSamples_; }
  void setFlakeSamples(std::vector<std::string> names) { if (!built_) flakeSamples_ = std::move(names); }

  // ---- properties ---------------------------------------------------------
  // Sideways step per tick, scaled by the layer's size factor (default 0).
  // Setting it eases from the current value to the new one over 72 ticks.
  double wind() const { return wind_; }
  void setWind(double w);
  // Downward step per tick before scaling by the layer's size factor (default
  // 0.4). Setting it eases over 72 ticks; the wind's own easing is untouched.
  double gravity() const { return gravity_; }
  void setGravity(double g);
  // The area the snow covers, in its own pixels from its origin. A new size
  // is recorded and takes effect on the next tick, which rescales every
  // flake's position and fits the background again. Values that are not
  // finite numbers are ignored.
  double width() const { return width_; }
  double height() const { return height_; }
  void setWidth(double w);
  void setHeight(double h);
  void setSize(double w, double h) { setWidth(w); setHeight(h); }
  // false builds the component (once); true does nothing.
  void setComponentInspectorSetting(bool inspecting);
  bool built() const { return built_; }

  // ---- backgrounds --------------------------------------------------------
  // Builds first if need be, then shows the next background of the list. With
  // a list, it becomes the background list (the position in it is kept; past
  // the end of a shorter list it starts again from the first entry). Each
  // background shows for its "duration" seconds (10 when that is not a number
  // or is 3 or less), then the next is loaded and faded in over the old one.
  // A "url" is a local file path or a file: address; anything else, a
  // missing file or a picture that cannot be decoded leaves the previous
  // background showing (one line on stderr) and the cycle goes on.
  void load();
  void load(std::vector<SnowBackground> list);
  // The list as XML (see parseBackgroundList). Text that is not well-formed
  // is refused with one line on stderr: list, background and cycle stay as
  // they were. Otherwise the same as load(list).
  bool loadXml(std::string_view xml);
  const std::vector<SnowBackground>& backgrounds() const { return backgrounds_; }
  bool hasBackgroundList() const { return hasList_; }
  // Where pictures come from; default PictureLoader::current() at load time.
  void setPictureLoader(std::shared_ptr<PictureLoader> l) { pictureLoader_ = std::move(l); }

  // Takes the flakes out of the component: no flake moves and the background
  // countdown halts until the next background finishes loading, which puts
  // the flakes back on top.
  void detachFlakes();
  bool flakesAttached() const;

  // ---- the per-tick update ------------------------------------------------
  // Runs once per displayed frame from the build on (the runtime calls it).
  void tick();

  // ---- inspection ---------------------------------------------------------
  // Size factor of layer d: 330 / (55 + 20 d), 6 for layer 0.
  static double sizeFactor(int d) { return 330.0 / (55.0 + 20.0 * d); }
  // Blur radius of layer d in pixels: blurCoeff (14 - 2d) up to layer 6, then 2 blurCoeff.
  double blurRadius(int d) const { return d <= 6 ? blurCoeff_ * (14 - 2 * d) : 2 * blurCoeff_; }
  int ticker() const { return ticker_; }
  int loadId() const { return loadId_; }
  int loadCnt() const { return loadCnt_; }
  int transitionCnt() const { return transitionCnt_; }
  size_t sampleCount() const { return sampleCount_; }
  // Pre-rendered flake picture of sample j for layer d (entry d * sampleCount + j).
  const PixelBuffer& flakePicture(int d, size_t j) const { return *flakeBmpd_[size_t(d) * sampleCount_ + j]; }
  size_t flakesPerLayer() const { return layers_.empty() ? 0 : layers_[0].drift.size(); }
  SpriteBatchClip* layer(int d) const { return layers_[size_t(d)].batch; }
  Clip* flakeContainer() const { return flakes_; }
  Clip* backgroundHolder() const { return holder_; }
  BitmapClip* snapshot() const { return snapshot_; }
  BitmapClip* backgroundLoader() const { return loader_; }  // nullptr before the first background
  // A flake's position: the top-left corner of its picture.
  Point flakePosition(int d, size_t i) const;
  void setFlakePosition(int d, size_t i, Point p);
  // A flake's own sideways drift per tick, in [-sizeFactor(d), sizeFactor(d)).
  double flakeDrift(int d, size_t i) const { return layers_[size_t(d)].drift[i]; }

 private:
  struct ValueEase {
    double start = 0, target = 0;
    int left = 0;  // ticks left
  };
  struct Layer {
    SpriteBatchClip* batch = nullptr;
    std::vector<float> drift;  // flakeInfo: per flake, in sprite order
    std::vector<float> half;   // per sample: half width, half height of its picture
    float size = 1;            // sizeFactor
  };

  void build();
  void startEase(ValueEase& e, double current, double target);
  static void stepEase(ValueEase& e, double& value);
  void moveLayer(Layer& l, float steps, float sx, float sy);
  void loadNext();
  void takeSnapshot();
  void pictureArrived(uint64_t generation, const std::string& url);
  void fitLoader();

  // settings
  int numOfFlakes_ = 1000;
  double blurCoeff_ = 0.4;
  double transitionDuration_ = 2;
  std::vector<std::string> flakeSamples_;

  // state
  bool built_ = false;
  double width_, height_, requestedWidth_, requestedHeight_;
  double wind_ = 0, gravity_ = 0.4;
  ValueEase windEase_, gravityEase_;
  int ticker_ = 0;
  std::vector<Layer> layers_;
  std::vector<std::shared_ptr<const PixelBuffer>> flakeBmpd_;  // shared between layers
  size_t sampleCount_ = 0;
  std::vector<SnowBackground> backgrounds_;
  bool hasList_ = false;
  int loadId_ = 0, loadCnt_ = 0, transitionCnt_ = -1;
  uint64_t loadGeneration_ = 0;
  std::shared_ptr<PictureLoader> pictureLoader_;
  std::string tickKey_;

  // children (owned by the tree, or by detachedFlakes_ while detached)
  Clip* holder_ = nullptr;
  BitmapClip* snapshot_ = nullptr;
  BitmapClip* loader_ = nullptr;
  Clip* flakes_ = nullptr;
  std::unique_ptr<Clip> detachedFlakes_;
  std::shared_ptr<PixelBuffer> snapshotPixels_;
};

}  // namespace fh
