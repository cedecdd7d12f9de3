#include "effects/snow_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <tuple>

#include "effects/flake_samples.h"
#include "effects/pixel_draw.h"
#include "engine/runtime.h"
#include "shell/player_prefs.h"

namespace fh {

namespace {

constexpr double kFrameRate = Runtime::kFrameRate;

// Truncation toward zero that cannot overflow: NaN gives 0, huge values the int limits.
int toInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return int(std::clamp(std::trunc(v), lo, hi));
}

std::shared_ptr<PixelBuffer> whiteBuffer(int w, int h) {
  auto b = std::make_shared<PixelBuffer>(w, h);
  std::fill(b->rgba.begin(), b->rgba.end(), uint8_t(255));
  return b;
}

uint64_t g_tickSerial = 0;

}  // namespace

SnowEffect::SnowEffect(const std::string& cls)
    : width_(kStageWidth),
      height_(kStageHeight),
      requestedWidth_(kStageWidth),
      requestedHeight_(kStageHeight),
      tickKey_("SnowEffect#" + std::to_string(++g_tickSerial)) {
  setClassName(cls);
  setScale(1);
  // Snow is scenery: taps fall through to whatever lies below it.
  setMouseEnabled(false);
  setMouseChildren(false);
}

SnowEffect::~SnowEffect() = default;

// ---- properties -------------------------------------------------------------

void SnowEffect::startEase(ValueEase& e, double current, double target) {
  e.start = current;
  e.target = target;
  e.left = wgTweenDur;
}

void SnowEffect::stepEase(ValueEase& e, double& value) {
  if (e.left <= 0) return;
  --e.left;
  const int k = wgTweenDur - e.left;
  // The last tick lands on the target itself, not on a rounded neighbour of it.
  value = e.left == 0 ? e.target : e.start + (double(k) / wgTweenDur) * (e.target - e.start);
}

// A wind or gravity that is not a finite number would turn every flake's
// position into NaN for good, so it is not taken.
void SnowEffect::setWind(double w) {
  if (std::isfinite(w)) startEase(windEase_, wind_, w);
}

void SnowEffect::setGravity(double g) {
  if (std::isfinite(g)) startEase(gravityEase_, gravity_, g);
}

void SnowEffect::setWidth(double w) {
  if (std::isfinite(w)) requestedWidth_ = w;
}

void SnowEffect::setHeight(double h) {
  if (std::isfinite(h)) requestedHeight_ = h;
}

void SnowEffect::setComponentInspectorSetting(bool inspecting) {
  if (!inspecting) build();
}

bool SnowEffect::flakesAttached() const { return flakes_ && flakes_->parent() == this; }

void SnowEffect::detachFlakes() {
  if (flakesAttached()) detachedFlakes_ = detachChild(flakes_);
}

Point SnowEffect::flakePosition(int d, size_t i) const {
  const Layer& l = layers_[size_t(d)];
  const Sprite& s = l.batch->sprites()[i];
  const size_t j = i % sampleCount_;
  return {double(s.x) - l.half[2 * j], double(s.y) - l.half[2 * j + 1]};
}

void SnowEffect::setFlakePosition(int d, size_t i, Point p) {
  Layer& l = layers_[size_t(d)];
  Sprite& s = l.batch->sprites()[i];
  const size_t j = i % sampleCount_;
  s.x = float(p.x + l.half[2 * j]);
  s.y = float(p.y + l.half[2 * j + 1]);
}

// ---- building ---------------------------------------------------------------

namespace {

// A drawn flake sample's picture is a pure function of its class, size and
// blur: built once and shared by every snow layer of the run (the loader's,
// each room's window), so entering a room costs no drawing of flakes.
std::shared_ptr<const PixelBuffer> flakePictureFor(const Clip& sample, const Rect& r, int w, int h,
                                                   double scale, double b) {
  auto draw = [&] {
    auto pic = std::make_shared<PixelBuffer>(w, h);
    // The sample is centred on its origin, so its origin goes to the middle of the padded box.
    renderFlakeSample(sample, *pic, b + r.w / 2, b + r.h / 2, scale);
    // Two box passes each reaching b / 2 spread the picture by b on every side.
    blurBufferFractional(*pic, b / 2, b / 2, 2);
    return std::shared_ptr<const PixelBuffer>(std::move(pic));
  };
  // Only the drawn samples are pure; a picture sample may change.
  if (!dynamic_cast<const FlakeSample*>(&sample)) return draw();
  using Key = std::tuple<std::string, int, int, double, double>;
  static std::map<Key, std::shared_ptr<const PixelBuffer>> cache;
  auto& slot = cache[Key{sample.className(), w, h, scale, b}];
  if (!slot) slot = draw();
  return slot;
}

}  // namespace

void SnowEffect::build() {
  if (built_) return;
  built_ = true;

  // The background holder goes underneath everything, with an empty snapshot in it.
  auto holder = std::make_unique<Clip>();
  holder->setName("backgrounds");
  snapshot_ = holder->add(std::make_unique<BitmapClip>());
  snapshot_->setName("snapshot");
  holder_ = addChildAt(std::move(holder), 0);

  // From here on numOfFlakes counts the flakes of one layer.
  numOfFlakes_ = std::max(0, 1 + numOfFlakes_ / kLayers);

  // Flake samples, from the last name to the first as the original list is
  // replaced in place; a name that gives nothing drawable is the white circle.
  std::vector<std::unique_ptr<Clip>> samples(std::max<size_t>(1, flakeSamples_.size()));
  for (size_t k = flakeSamples_.size(); k-- > 0;) {
    std::unique_ptr<Clip> c = Clip::create(flakeSamples_[k]);
    Rect unused;
    if (c && flakeSampleBounds(*c, unused)) samples[k] = std::move(c);
  }
  for (auto& s : samples)
    if (!s) s = std::make_unique<SnowFlakeRound>("SnowFlakeRound");
  sampleCount_ = samples.size();

  auto flakes = std::make_unique<Clip>();
  flakes->setName("flakes");
  flakes->setMouseEnabled(false);
  flakes->setMouseChildren(false);

  Random& rnd = rt().random();
  const size_t n = size_t(numOfFlakes_);
  layers_.resize(kLayers);
  flakeBmpd_.reserve(size_t(kLayers) * sampleCount_);
  for (int d = 0; d < kLayers; ++d) {
    Layer& l = layers_[size_t(d)];
    l.size = float(sizeFactor(d));
    l.batch = flakes->add(std::make_unique<SpriteBatchClip>());
    l.batch->setName("layer" + std::to_string(d));

    // A negative (or NaN) blur is no blur, as a blur filter would treat it.
    double b = blurRadius(d);
    if (!(b > 0)) b = 0;
    const double scale = sizeFactor(d) / 6;
    l.half.resize(2 * sampleCount_);
    for (size_t j = 0; j < sampleCount_; ++j) {
      Rect r;
      flakeSampleBounds(*samples[j], r);
      const int w = std::max(1, 1 + toInt(2 * b + r.w));
      const int h = std::max(1, 1 + toInt(2 * b + r.h));
      l.half[2 * j] = float(w) / 2;
      l.half[2 * j + 1] = float(h) / 2;
      flakeBmpd_.push_back(flakePictureFor(*samples[j], r, w, h, scale, b));
    }

    std::vector<Sprite>& sprites = l.batch->sprites();
    sprites.reserve(n);
    l.drift.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      const size_t j = i % sampleCount_;
      const double x = rnd.uniform() * width_;
      const double y = rnd.uniform() * height_;
      Sprite s;
      s.buffer = flakeBmpd_[size_t(d) * sampleCount_ + j].get();
      // Sprites are drawn centred; a flake's position is its picture's top-left corner.
      s.x = float(x + l.half[2 * j]);
      s.y = float(y + l.half[2 * j + 1]);
      sprites.push_back(s);
      l.drift.push_back(float(sizeFactor(d) * (2 * rnd.uniform() - 1)));
    }
  }
  flakes_ = addChild(std::move(flakes));
  rt().onTick(tickKey_, ref(), [this] { tick(); });
}

// ---- the per-tick update ----------------------------------------------------

void SnowEffect::moveLayer(Layer& l, float steps, float sx, float sy) {
  const float wx = float(double(l.size) * wind_);
  const float dy = float(double(l.size) * gravity_) * steps;
  const float w = float(width_), h = float(height_), edge = float(kWrapEdge);
  Sprite* sp = l.batch->sprites().data();
  const float* drift = l.drift.data();
  const float* half = l.half.data();
  const size_t n = l.drift.size(), ns = sampleCount_;
  // Sprites hold picture centres; the rules work on the pictures' corners.
  auto move = [&](Sprite& s, float v, float hw, float hh) {
    float x = s.x - hw + (v + wx) * steps;
    float y = s.y - hh + dy;
    y = y > h ? edge : y;
    x = x > w ? edge : (x < edge ? w : x);
    s.x = x * sx + hw;
    s.y = y * sy + hh;
  };
  if (ns == 1) {
    // One sample: every picture has the same size, and the loop vectorises.
    const float hw = half[0], hh = half[1];
    for (size_t i = 0; i < n; ++i) move(sp[i], drift[i], hw, hh);
    return;
  }
  size_t j = 0;
  for (size_t i = 0; i < n; ++i) {
    move(sp[i], drift[i], half[2 * j], half[2 * j + 1]);
    if (++j == ns) j = 0;
  }
}

void SnowEffect::tick() {
  if (!built_) return;
  stepEase(windEase_, wind_);
  stepEase(gravityEase_, gravity_);

  float sx = 1, sy = 1;
  if (requestedWidth_ != width_ || requestedHeight_ != height_) {
    // From a zero size there is nothing to scale from: positions stay as they are.
    if (width_ != 0) sx = float(requestedWidth_ / width_);
    if (height_ != 0) sy = float(requestedHeight_ / height_);
    width_ = requestedWidth_;
    height_ = requestedHeight_;
    fitLoader();
    if (transitionCnt_ >= 0 && snapshot_->buffer() && snapshot_->buffer()->width > 0) {
      snapshot_->setScaleX(width_ / snapshot_->buffer()->width);
      snapshot_->setScaleY(height_ / snapshot_->buffer()->height);
    }
    ticker_ = 0;  // every layer moves, and so is rescaled, on this tick
  }

  if (transitionCnt_ >= 0) {
    // A fade of no length shows the new picture at once.
    const double frames = kFrameRate * transitionDuration_;
    loader_->setAlpha(frames > 0 ? 1 - transitionCnt_ / frames : 1);
    --transitionCnt_;
  }

  if (!flakesAttached()) return;

  // With the player's reduced motion every other layer is hidden: half the
  // flakes, the same fall, the same timing.
  const bool thin = reducedMotion();
  for (int d = 0; d < kLayers; ++d) layers_[size_t(d)].batch->setVisible(!thin || d % 2 == 0);

  ticker_ = 1 - ticker_;
  for (int d = 0; d < kLayers; ++d) {
    if (d < kEveryTickLayers)
      moveLayer(layers_[size_t(d)], 1, sx, sy);
    else if (ticker_ == 1)
      moveLayer(layers_[size_t(d)], 2, sx, sy);
  }

  if (loadCnt_ < 0) {
    if (hasList_) load();
  } else {
    --loadCnt_;
  }
}

// ---- backgrounds ------------------------------------------------------------

void SnowEffect::load() {
  build();
  loadNext();
}

void SnowEffect::load(std::vector<SnowBackground> list) {
  build();
  backgrounds_ = std::move(list);
  hasList_ = true;
  loadNext();
}

bool SnowEffect::loadXml(std::string_view xml) {
  std::vector<SnowBackground> list;
  std::string err;
  if (!parseBackgroundList(xml, list, &err)) {
    std::fprintf(stderr, "fernhollow: snow background list not read: %s\n", err.c_str());
    return false;
  }
  load(std::move(list));
  return true;
}

void SnowEffect::loadNext() {
  if (!hasList_ || backgrounds_.empty()) return;
  // A new, shorter list may leave the position past its end: start it over.
  if (loadId_ < 0 || size_t(loadId_) >= backgrounds_.size()) loadId_ = 0;
  const SnowBackground entry = backgrounds_[size_t(loadId_)];
  loadId_ = size_t(loadId_) + 1 >= backgrounds_.size() ? 0 : loadId_ + 1;

  const std::optional<double> duration = backgroundNumber(entry.duration);
  const double seconds = duration && *duration > 3 ? *duration : 10;
  loadCnt_ = toInt(seconds * kFrameRate);
  if (auto w = backgroundNumber(entry.wind)) setWind(*w);
  if (auto g = backgroundNumber(entry.gravity)) setGravity(*g);

  if (loader_) {
    takeSnapshot();
  } else {
    auto loader = std::make_unique<BitmapClip>();
    loader->setName("loader");
    loader_ = holder_->add(std::move(loader));
  }

  // Decoding happens after the current handler has run, as a picture
  // arriving from a loader would; a later load supersedes this one.
  const uint64_t generation = ++loadGeneration_;
  const std::string url = entry.url.value_or("");
  rt().setTimeout(0, ref(), [this, generation, url] { pictureArrived(generation, url); });
}

void SnowEffect::takeSnapshot() {
  snapshot_->setBuffer(nullptr);
  snapshot_->setScale(1);
  const int w = std::max(0, toInt(width_)), h = std::max(0, toInt(height_));
  if (!snapshotPixels_ || snapshotPixels_->width != w || snapshotPixels_->height != h)
    snapshotPixels_ = whiteBuffer(w, h);
  // What was on screen: the outgoing picture as fitted, at its opacity of the
  // moment, over what the snapshot showed (which matters mid-fade).
  if (const auto& pic = loader_->buffer())
    drawScaled(*snapshotPixels_, *pic, loader_->x(), loader_->y(), loader_->scaleX(),
               loader_->scaleY(), loader_->alpha());
  ++snapshotPixels_->version;
  snapshot_->setBuffer(snapshotPixels_);
  loader_->setBuffer(nullptr);
}

void SnowEffect::pictureArrived(uint64_t generation, const std::string& url) {
  if (generation != loadGeneration_) return;
  std::string err;
  std::shared_ptr<PixelBuffer> pic;
  if (const std::optional<std::string> path = localPicturePath(url, &err)) {
    std::shared_ptr<PictureLoader> source = pictureLoader_ ? pictureLoader_ : PictureLoader::current();
    if (!source) {
      err = "no picture loader installed";
    } else {
      pic = source->load(*path, &err);
      if (pic && !wellFormed(*pic)) {
        pic = nullptr;
        err = "the picture has no pixels";
      }
      if (!pic && err.empty()) err = "the picture could not be read";
    }
  }
  if (!pic) {
    // The snapshot keeps showing the previous background; the countdown goes on.
    std::fprintf(stderr, "fernhollow: snow background \"%s\" not shown: %s\n", url.c_str(),
                 err.c_str());
    return;
  }
  if (!flakesAttached() && detachedFlakes_) addChild(std::move(detachedFlakes_));
  loader_->setBuffer(std::move(pic));
  loader_->setAlpha(0);
  transitionCnt_ = std::max(0, toInt(kFrameRate * transitionDuration_));
  fitLoader();
}

void SnowEffect::fitLoader() {
  if (!loader_ || !loader_->buffer()) return;
  const double bw = loader_->buffer()->width, bh = loader_->buffer()->height;
  if (bw <= 0 || bh <= 0) return;
  // Cover the whole area and centre: the overflow is cut evenly on both sides.
  const double scale = std::max(width_ / bw, height_ / bh);
  loader_->setScale(scale);
  loader_->setPos((width_ - bw * scale) / 2, (height_ - bh * scale) / 2);
}

const bool kRegistered = registerGameClip<SnowEffect>("SnowEffect");

}  // namespace fh
