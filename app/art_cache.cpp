#include "app/art_cache.h"

#include <SDL_image.h>
#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

#include "app/art_catalog_loader.h"
#include "engine/art_catalog.h"
#include "engine/stage.h"

namespace fh {

namespace {

using Clock = std::chrono::steady_clock;

// Zoom textures, halos and rasters of an old output size go when unused this long.
constexpr auto kUnusedLifetime = std::chrono::seconds(10);
constexpr int kMaxStep = 8;  // x4
constexpr double kWayBackScreens = 28;  // see measureNeeded()
// The small copy: a quarter of the x1 raster each way, at most a quarter of
// the picture's size on the stage (so on a large window the small copies of
// the whole catalogue take no more memory than on the stage's own 800 x 480).
constexpr int kSmallStep = 0;
constexpr int kStandInStep = -1;  // the small copy scaled up to x1, until the raster lands

double stepScale(int step) {
  if (step == kSmallStep) return 0.25;
  if (step == kStandInStep) return 1;
  return step / 2.0;
}

int stepFor(double scale) {
  if (!(scale > 1.0 + 1e-6)) return 2;
  return std::min(kMaxStep, int(std::ceil(scale * 2.0 - 1e-6)));
}

bool readFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = std::move(ss).str();
  return true;
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

// Box blur of a float plane along one axis, outside counting as zero.
void boxBlur(std::vector<float>& v, std::vector<float>& tmp, int w, int h, int r, bool horizontal) {
  if (r <= 0) return;
  const int n = horizontal ? w : h, lines = horizontal ? h : w;
  const size_t stride = horizontal ? 1 : size_t(w), lineStep = horizontal ? size_t(w) : 1;
  const float inv = 1.0f / float(2 * r + 1);
  tmp.resize(size_t(n));
  for (int l = 0; l < lines; ++l) {
    float* line = v.data() + size_t(l) * lineStep;
    for (int i = 0; i < n; ++i) tmp[size_t(i)] = line[size_t(i) * stride];
    float sum = 0;
    for (int i = 0; i <= r && i < n; ++i) sum += tmp[size_t(i)];
    for (int i = 0; i < n; ++i) {
      line[size_t(i) * stride] = sum * inv;
      if (i + r + 1 < n) sum += tmp[size_t(i + r + 1)];
      if (i - r >= 0) sum -= tmp[size_t(i - r)];
    }
  }
}

// White halo: the art's alpha, padded, blurred twice each way, times strength.
SDL_Surface* makeHalo(SDL_Surface* art, int padX, int padY, int rx, int ry, double strength) {
  const int w = art->w + 2 * padX, h = art->h + 2 * padY;
  std::vector<float> a(size_t(w) * size_t(h), 0.0f), tmp;
  for (int y = 0; y < art->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(art->pixels) +
                                                      size_t(y) * size_t(art->pitch));
    float* dst = a.data() + size_t(y + padY) * size_t(w) + size_t(padX);
    for (int x = 0; x < art->w; ++x) dst[x] = float(row[x] >> 24);
  }
  for (int pass = 0; pass < 2; ++pass) {
    boxBlur(a, tmp, w, h, rx, true);
    boxBlur(a, tmp, w, h, ry, false);
  }
  SDL_Surface* halo = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!halo) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(halo->pixels) +
                                          size_t(y) * size_t(halo->pitch));
    const float* src = a.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      const double v = std::min(255.0, double(src[x]) * strength);
      row[x] = (Uint32(v + 0.5) << 24) | 0x00ffffffu;
    }
  }
  return halo;
}

// The window's memory at its output size, from what it takes beyond the art
// (about 37 MB and 5 bytes a pixel of screen: the frame, stand-ins, rasters
// being made) and what it may take in all (150 MB at 1280 x 768, 200 MB at
// 1920 x 1080): textures and packed copies share the difference.
constexpr double kCapFixedMB = 50, kCapPerScreen = 3;        // textures
constexpr double kPackedFixedMB = 12, kPackedPerScreen = 3;  // packed copies

}  // namespace

int ArtCache::defaultWorkerCount() {
  // The cores this process may run on (a container or taskset may allow
  // fewer than the machine has), one left for the game's own thread.
  int cores = int(std::thread::hardware_concurrency());
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) cores = CPU_COUNT(&set);
#endif
  return std::max(1, std::min(cores - 1, 4));
}

ArtCache::ArtCache(SDL_Renderer* renderer, int workers) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) maxTexW_ = info.max_texture_width;
    if (info.max_texture_height > 0) maxTexH_ = info.max_texture_height;
  }
  lastEviction_ = Clock::now();
  targets_ = renderer_ && SDL_RenderTargetSupported(renderer_);
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE);
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

ArtCache::~ArtCache() {
  {
    std::lock_guard lk(mu_);
    stop_ = true;
    queue_.clear();
  }
  workCv_.notify_all();
  for (auto& t : workers_) t.join();
  for (auto& r : done_) SDL_FreeSurface(r.surface);
  for (auto& [id, list] : entries_)
    for (auto& e : list) SDL_DestroyTexture(e.tex);
}

void ArtCache::workerLoop() {
#ifdef __linux__
  // Rasterising ahead is background work: on a machine with few cores the
  // game's thread, which draws the frames, goes first.
  setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 5);
#endif
  for (;;) {
    Job job;
    {
      std::unique_lock lk(mu_);
      // Rasters being made or waiting to be uploaded are at most a couple of
      // window-sized screens of pixels (each takes twice its size while it is
      // converted): a burst of large pictures must not raise the peak memory.
      auto fits = [&] {
        const Job& j = queue_.front();
        const size_t px = size_t(j.pxW + 2 * j.padX) * size_t(j.pxH + 2 * j.padY);
        return inFlightPx_ == 0 || inFlightPx_ + px <= maxInFlightPx_;
      };
      workCv_.wait(lk, [&] { return stop_ || (!queue_.empty() && fits()); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      inFlightPx_ += size_t(job.pxW + 2 * job.padX) * size_t(job.pxH + 2 * job.padY);
      ++running_;
    }
    Result r = rasterise(std::move(job));
    {
      std::lock_guard lk(mu_);
      done_.push_back(std::move(r));
      --running_;
    }
    idleCv_.notify_all();
  }
}

// Runs of equal pixels: flat fills pack tightly, gradients less so.
ArtCache::PackedPtr ArtCache::pack(const uint32_t* px, int w, int h, int pitch, bool opaque,
                                   const TileMap& tiles) {
  if (pitch != w * 4) return nullptr;
  thread_local std::vector<uint32_t> runs;
  runs.clear();
  const size_t n = size_t(w) * size_t(h);
  for (size_t i = 0; i < n;) {
    size_t k = i + 1;
    while (k < n && px[k] == px[i] && k - i < 0xffffffffu) ++k;
    runs.push_back(uint32_t(k - i));
    runs.push_back(px[i]);
    i = k;
  }
  auto p = std::make_shared<Packed>();
  p->runs.assign(runs.begin(), runs.end());
  p->w = w;
  p->h = h;
  p->opaque = opaque;
  p->tiles = tiles;
  p->bytes = p->runs.size() * 4 + p->tiles.runs.size() * sizeof(TileMap::Run) + sizeof(Packed);
  if (runs.capacity() > (size_t(4) << 20)) runs = {};  // give a large scratch back
  return p;
}

// Runs on a worker: file bytes and surfaces only, never the renderer.
ArtCache::Result ArtCache::rasterise(Job job) {
  Result r;
  r.job = std::move(job);
  const Job& j = r.job;
  if (j.unpack) {
    // Back from the packed copy: each run filled in turn.
    const Packed& p = *j.unpack;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s || s->pitch != p.w * 4) {
      SDL_FreeSurface(s);
      r.error = "out of memory for " + j.path;
      return r;
    }
    auto* px = static_cast<uint32_t*>(s->pixels);
    const size_t n = size_t(p.w) * size_t(p.h);
    size_t at = 0;
    for (size_t i = 0; i + 1 < p.runs.size() && at < n; i += 2) {
      const size_t count = std::min(size_t(p.runs[i]), n - at);
      std::fill_n(px + at, count, p.runs[i + 1]);
      at += count;
    }
    r.surface = s;
    r.opaque = p.opaque;
    r.tiles = p.tiles;
    return r;
  }
  std::string bytes;
  if (!readFile(j.path, &bytes)) {
    r.error = "cannot read " + j.path;
    return r;
  }
  // Ask for exactly the pixels the picture covers on the output, stretched
  // like the stage if need be: nanosvg maps the viewBox onto width x height.
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size())) {
    r.error = "not XML: " + j.path;
    return r;
  }
  pugi::xml_node svg = doc.document_element();
  auto set = [&](const char* name, const std::string& value) {
    pugi::xml_attribute a = svg.attribute(name);
    if (!a) a = svg.append_attribute(name);
    a.set_value(value.c_str());
  };
  set("width", std::to_string(j.pxW));
  set("height", std::to_string(j.pxH));
  set("preserveAspectRatio", "none");
  StringWriter out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);

  SDL_RWops* rw = SDL_RWFromConstMem(out.text.data(), int(out.text.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, j.pxW, j.pxH) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) {
    r.error = std::string("cannot rasterise ") + j.path + ": " + IMG_GetError();
    return r;
  }
  // Textures take ARGB8888 on every renderer; converting here keeps the
  // upload on the main thread a plain copy.
  SDL_Surface* art = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!art) {
    r.error = std::string("cannot convert ") + j.path + ": " + SDL_GetError();
    return r;
  }
  if (j.key.isGlow) {
    r.surface = makeHalo(art, j.padX, j.padY, j.blurX, j.blurY, j.strength);
    SDL_FreeSurface(art);
    if (!r.surface) r.error = "out of memory for a halo";
  } else {
    r.surface = art;
    // Solid enough to copy without blending: the seams nanosvg leaves where
    // two shapes meet (a pixel here and there at 75 % or more) are better drawn
    // solid than showing the night through.
    r.opaque = true;
    for (int y = 0; y < art->h && r.opaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(art->pixels) +
                                                        size_t(y) * size_t(art->pitch));
      for (int x = 0; x < art->w; ++x)
        if ((row[x] >> 24) < 0xc0) {
          r.opaque = false;
          break;
        }
    }
    if (!r.opaque) {
      r.tiles = mapTiles(static_cast<const uint32_t*>(art->pixels), art->w, art->h,
                         size_t(art->pitch));
      if (!r.tiles.useful) r.tiles = {};
    }
    if (j.packOnly && j.pack) {
      r.packed = pack(static_cast<const uint32_t*>(art->pixels), art->w, art->h, art->pitch,
                      r.opaque, r.tiles);
      if (r.packed) {
        SDL_FreeSurface(r.surface);
        r.surface = nullptr;
      }
    }
  }
  return r;
}

ArtCache::Key ArtCache::keyFor(const std::string& id, double scale, const Glow* g) const {
  Key k;
  k.id = id;
  k.outW = outW_;
  k.outH = outH_;
  k.step = stepFor(scale);
  if (g) {
    k.isGlow = true;
    k.glowBlur = int(std::lround(std::max(0.0, g->blur) * 4));
    k.glowStr = int(std::lround(std::max(0.0, g->strength) * 16));
  }
  return k;
}

ArtCache::Job ArtCache::makeJob(const Key& key, const Rect& box, const Glow* g) const {
  Job j;
  j.key = key;
  j.path = artFilePath(key.id);
  j.generation = generation_;
  const double k = stepScale(key.step);
  double sx = double(key.outW) / kStageWidth * k, sy = double(key.outH) / kStageHeight * k;
  if (key.step == kSmallStep) {
    sx = std::min(sx, k);
    sy = std::min(sy, k);
  }
  if (g) {
    // Two box passes of radius r reach 2r: the blur amount in pixels.
    const double blur = key.glowBlur / 4.0;
    j.blurX = std::max(1, int(std::lround(blur * sx / 2)));
    j.blurY = std::max(1, int(std::lround(blur * sy / 2)));
    j.padX = 2 * j.blurX;
    j.padY = 2 * j.blurY;
    j.strength = key.glowStr / 16.0;
  }
  j.pxW = std::clamp(int(std::lround(box.w * sx)), 1, std::max(1, maxTexW_ - 2 * j.padX));
  j.pxH = std::clamp(int(std::lround(box.h * sy)), 1, std::max(1, maxTexH_ - 2 * j.padY));
  j.pack = packedBudget_ > 0 && !g && key.step == 2 &&
           size_t(j.pxW) * size_t(j.pxH) >=
               std::max(kPackMinPixels, size_t(key.outW) * size_t(key.outH) / 16);
  return j;
}

void ArtCache::request(Job job) {
  if (auto it = packed_.find(job.key); it != packed_.end() && !job.key.isGlow) {
    job.unpack = it->second;  // no need to rasterise it again
    job.packOnly = false;
  }
  requested_.insert(job.key);
  if (job.urgent) promoted_.insert(job.key);
  if (workers_.empty()) {
    Result r = rasterise(std::move(job));
    upload(r);
    return;
  }
  {
    std::lock_guard lk(mu_);
    if (job.urgent)
      queue_.push_front(std::move(job));
    else
      queue_.push_back(std::move(job));
  }
  workCv_.notify_one();
}

void ArtCache::setOutputSize(int w, int h) {
  if (w == outW_ && h == outH_) return;
  outW_ = w;
  outH_ = h;
  {
    std::lock_guard lk(mu_);
    maxInFlightPx_ = std::max<size_t>(2 * size_t(w) * size_t(h), size_t(1) << 20);
  }
  workCv_.notify_all();
  for (auto it = packed_.begin(); it != packed_.end();) {
    auto next = std::next(it);
    if (it->first.outW != w || it->first.outH != h) dropPacked(it);
    it = next;
  }
  measureNeeded();
  if (workers_.empty()) return;
  {
    std::lock_guard lk(mu_);
    // Queued work for an old size is pointless now; what is already being
    // rasterised still serves as a fallback when it lands.
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (it->key.outW != w || it->key.outH != h) {
        requested_.erase(it->key);
        promoted_.erase(it->key);
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
  }
  queueWanted();
}

void ArtCache::setWanted(std::set<std::string> ids, std::set<std::string> first) {
  if (hasWanted_ && ids == wanted_) return;
  wanted_ = std::move(ids);
  first_ = std::move(first);
  hasWanted_ = true;
  ++moves_;
  for (const std::string& id : wanted_) wantedOnMove_[id] = moves_;
  measureNeeded();
  if (!workers_.empty() && outW_ > 0) queueWanted();
}

void ArtCache::setWindowBudget(bool on) {
  windowBudget_ = on;
  measureNeeded();
}

uint64_t ArtCache::movesAway(const std::string& id) const {
  if (!hasWanted_) return 0;
  const auto it = wantedOnMove_.find(id);
  // Never wanted: beyond anything that was.
  return it == wantedOnMove_.end() ? std::numeric_limits<uint64_t>::max() : moves_ - it->second;
}

void ArtCache::measureNeeded() {
  neededBytes_ = 0;
  if (outW_ <= 0 || outH_ <= 0) return;
  const double pxPerUnit = double(outW_) / kStageWidth * double(outH_) / kStageHeight;
  const double smallPerUnit = std::min(1.0, double(outW_) / kStageWidth) *
                              std::min(1.0, double(outH_) / kStageHeight) / pxPerUnit;
  double here = 0, wayBack = 0, smallArea = 0;
  for (const auto& [id, box] : ArtCatalog::instance().all()) {
    const double a = box.w * box.h;
    smallArea += a / 16 * smallPerUnit;
    const uint64_t away = hasWanted_ ? movesAway(id) : 0;
    if (away == 0) here += a;
    else if (away == 1) wayBack += a;
  }
  // The way back is kept up to kWayBackScreens window-sized screens in all:
  // enough for two neighbouring rooms such as the landing and the cellar;
  // the hall and the parlour together (about 45) would hold far more memory
  // than the window's worth.
  const double screen = double(kStageWidth) * kStageHeight;
  const double fixed = smallArea + screen;  // the small copies and a screen to spare
  const double area = std::max(here + fixed, std::min(here + wayBack + fixed, kWayBackScreens * screen));
  neededBytes_ = size_t(area * pxPerUnit * 4);
  if (windowBudget_) {
    const double screenMB = double(outW_) * outH_ * 4 / double(1 << 20);
    windowCap_ = size_t((kCapFixedMB + kCapPerScreen * screenMB) * (1 << 20));
    packedBudget_ = size_t((kPackedFixedMB + kPackedPerScreen * screenMB) * (1 << 20));
  }
}

void ArtCache::queueWanted() {
  // Largest first: the long rasters start early and the pool ends evenly.
  // Whatever a frame draws meanwhile jumps the queue (see art()). The wanted
  // pictures come first, as far as the budget holds them, then the small
  // copies of the whole catalogue.
  // The catalogue by size is worked out once (it is fixed once loaded); the
  // room views a move shows at once come before the rest.
  const auto& all = ArtCatalog::instance().all();
  if (byArea_.size() != all.size()) {
    byArea_.clear();
    for (const auto& [id, box] : all) byArea_.emplace_back(box.w * box.h, id);
    std::stable_sort(byArea_.begin(), byArea_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  std::vector<const std::pair<double, std::string>*> order;
  order.reserve(byArea_.size());
  for (const bool views : {true, false})
    for (const auto& p : byArea_)
      if (bool(first_.count(p.second)) == views) order.push_back(&p);
  auto held = [&](const Key& k) {
    auto it = entries_.find(k.id);
    return it != entries_.end() && std::any_of(it->second.begin(), it->second.end(),
                                               [&](const Entry& e) { return e.key == k; });
  };
  const double pxPerUnit = double(outW_) / kStageWidth * double(outH_) / kStageHeight;
  double smallBytes = 0;
  const double smallPxPerUnit = std::min(1.0, double(outW_) / kStageWidth) *
                                std::min(1.0, double(outH_) / kStageHeight);
  for (const auto* p : order) smallBytes += p->first * smallPxPerUnit * 4 / 16;
  double wantedBytes = smallBytes;
  for (const auto* p : order) {
    const auto& [area, id] = *p;
    if (hasWanted_ && !wanted_.count(id)) continue;
    if (failed_.count(id) || artFilePath(id).empty()) continue;
    wantedBytes += area * pxPerUnit * 4;
    const Key k = keyFor(id, 1.0, nullptr);
    // A packed one comes back when it is drawn, in a few milliseconds: made
    // ahead it would push out another that is wanted as much.
    if (requested_.count(k) || held(k) || packed_.count(k)) continue;
    if (!budget() || wantedBytes <= double(budget())) {
      request(makeJob(k, *ArtCatalog::instance().bounds(id), nullptr));
      continue;
    }
    // Beyond the budget: a packed copy of each screen-sized one, ready to
    // come back in a few milliseconds when it is shown.
    if (!packedBudget_) break;
    Job j = makeJob(k, *ArtCatalog::instance().bounds(id), nullptr);
    if (!j.pack || packed_.count(k)) continue;
    j.packOnly = true;
    request(std::move(j));
  }
  // The small copies, once for each output size (they never go for the budget).
  if (smallFor_ == std::make_pair(outW_, outH_)) return;
  smallFor_ = {outW_, outH_};
  for (auto it = byArea_.rbegin(); it != byArea_.rend(); ++it) {
    if (failed_.count(it->second) || artFilePath(it->second).empty()) continue;
    Key k = keyFor(it->second, 1.0, nullptr);
    k.step = kSmallStep;
    if (!requested_.count(k) && !held(k))
      request(makeJob(k, *ArtCatalog::instance().bounds(it->second), nullptr));
  }
}

void ArtCache::upload(Result& r) {
  const Key& key = r.job.key;
  if (r.job.generation != generation_) {
    SDL_FreeSurface(r.surface);
    return;
  }
  requested_.erase(key);
  promoted_.erase(key);
  if (!r.surface && r.packed) {
    // Rasterised ahead beyond the budget: only its packed copy is kept.
    ++rasterised_;
    auto it = entries_.find(key.id);
    const bool held =
        it != entries_.end() && std::any_of(it->second.begin(), it->second.end(),
                                            [&](const Entry& e) { return e.key == key; });
    if (!held && key.outW == outW_ && key.outH == outH_ && packed_.emplace(key, r.packed).second)
      packedBytes_ += r.packed->bytes;
    return;
    return;
  }
  if (!r.surface) {
    if (failed_.insert(key.id).second) std::fprintf(stderr, "art: %s\n", r.error.c_str());
    return;
  }
  if (r.job.unpack) ++unpacked_;
  else ++rasterised_;
  std::vector<Entry>& list = entries_[key.id];
  const bool current = key.outW == outW_ && key.outH == outH_;
  auto sameKind = [&](const Entry& e) {
    return e.key.isGlow == key.isGlow && e.key.glowBlur == key.glowBlur &&
           e.key.glowStr == key.glowStr && e.key.step == key.step;
  };
  if (!current && std::any_of(list.begin(), list.end(), [&](const Entry& e) {
        return sameKind(e) && e.key.outW == outW_ && e.key.outH == outH_;
      })) {
    SDL_FreeSurface(r.surface);  // late raster of an old size: the new one is here
    return;
  }
  // On the software renderer a picture that may be packed later is made
  // streaming: its pixels can be read when the budget takes it (the same
  // memory and the same copy as any other texture there).
  const bool streaming = software_ && r.job.pack && current;
  SDL_Texture* tex = nullptr;
  if (streaming) {
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                            r.surface->w, r.surface->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, r.surface->pixels, r.surface->pitch) != 0) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
  }
  if (!tex) tex = SDL_CreateTextureFromSurface(renderer_, r.surface);
  const size_t pixels = size_t(r.surface->w) * size_t(r.surface->h);
  uploadedPixels_ += pixels;
  SDL_FreeSurface(r.surface);
  r.surface = nullptr;
  if (!tex) {
    std::fprintf(stderr, "art: no texture for %s: %s\n", key.id.c_str(), SDL_GetError());
    return;
  }
  ++uploads_;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  // The swap: the raster for the current size replaces those of old sizes.
  for (size_t i = list.size(); i-- > 0;) {
    const Entry& e = list[i];
    const bool standInDone = e.key.step == kStandInStep && key.step == 2 && !key.isGlow;
    if (e.key == key || (current && sameKind(e)) || standInDone) destroy(list, i, false);
  }
  Entry e;
  e.key = key;
  e.tex = tex;
  e.pxW = r.job.pxW;
  e.pxH = r.job.pxH;
  e.padX = r.job.padX;
  e.padY = r.job.padY;
  e.bytes = pixels * 4;
  e.opaque = r.opaque;
  e.tiles = std::move(r.tiles);
  e.streaming = streaming;
  e.lastUsed = Clock::now();
  bytes_ += e.bytes;
  ++textures_;
  list.push_back(std::move(e));
}

void ArtCache::destroy(std::vector<Entry>& list, size_t i, bool keepPacked) {
  Entry& e = list[i];
  if (keepPacked && e.streaming && packedBudget_ > 0 && e.key.outW == outW_ &&
      e.key.outH == outH_ && !packed_.count(e.key)) {
    // The texture goes, a packed copy of it stays.
    void* px = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(e.tex, nullptr, &px, &pitch) == 0) {
      if (PackedPtr p =
              pack(static_cast<const uint32_t*>(px), e.pxW, e.pxH, pitch, e.opaque, e.tiles)) {
        packedBytes_ += p->bytes;
        packed_.emplace(e.key, std::move(p));
      }
      SDL_UnlockTexture(e.tex);
    }
  }
  SDL_DestroyTexture(e.tex);
  bytes_ -= e.bytes;
  --textures_;
  list.erase(list.begin() + long(i));
}

void ArtCache::dropPacked(std::map<Key, PackedPtr>::iterator it) {
  packedBytes_ -= it->second->bytes;
  packed_.erase(it);
}

void ArtCache::evictPacked() {
  // Farthest first, as the textures: never wanted, then wanted the most
  // moves ago. The wanted ones stay: made again they would be rasterised
  // again on every move.
  if (packedBytes_ <= packedBudget_) return;
  std::vector<std::pair<uint64_t, Key>> c;
  for (const auto& [key, p] : packed_)
    if (const uint64_t away = movesAway(key.id); away > 0) c.emplace_back(away, key);
  std::stable_sort(c.begin(), c.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [away, key] : c) {
    if (packedBytes_ <= packedBudget_) break;
    dropPacked(packed_.find(key));
  }
}

void ArtCache::pump(size_t pixelBudget) {
  standInPixels_ = 0;
  standInsDeferred_ = 0;
  std::vector<Result> take;
  {
    // What a frame waits for first, then the prewarm, up to pixelBudget
    // pixels between them (at least one picture): making a texture copies
    // every pixel, and a burst of finished rasters must not make one frame
    // long. What is left waits for the next frame, its stand-in drawn meanwhile.
    std::lock_guard lk(mu_);
    size_t pixels = 0;
    for (const bool urgentPass : {true, false}) {
      for (auto it = done_.begin(); it != done_.end();) {
        const bool urgent = it->job.urgent || promoted_.count(it->job.key);
        const size_t px = it->surface ? size_t(it->surface->w) * size_t(it->surface->h) : 0;
        if (urgent == urgentPass && (take.empty() || pixels + px <= pixelBudget)) {
          pixels += px;
          inFlightPx_ -=
              size_t(it->job.pxW + 2 * it->job.padX) * size_t(it->job.pxH + 2 * it->job.padY);
          take.push_back(std::move(*it));
          it = done_.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  if (!take.empty()) workCv_.notify_all();
  uploadedPixels_ = 0;
  for (auto& r : take) upload(r);
  if (Clock::now() - lastEviction_ > std::chrono::seconds(1)) evictUnused();
  if (budget() && bytes_ > budget()) evictOverBudget();
  evictPacked();
  lastPump_ = Clock::now();
}

void ArtCache::evictOverBudget() {
  // Farthest first: what was last wanted the most moves ago (what never was
  // before that), the wanted pictures after all others, least recently used
  // first among equals, and the small copies last of all. What the last
  // frame drew stays.
  struct Candidate {
    bool small;
    uint64_t near;  // the larger, the nearer: moves away, counted down
    bool first;     // a room view of the wanted set
    bool noCopy;    // no packed copy: it would have to be rasterised again
    Clock::time_point used;
    Key key;
  };
  std::vector<Candidate> c;
  for (const auto& [id, list] : entries_) {
    const uint64_t near = std::numeric_limits<uint64_t>::max() - movesAway(id);
    const bool first = near == std::numeric_limits<uint64_t>::max() && first_.count(id);
    for (const Entry& e : list)
      if (e.lastUsed < lastPump_ && e.key.step != kSmallStep)
        c.push_back({false, near, first, !e.streaming && !packed_.count(e.key), e.lastUsed, e.key});
  }
  std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.small, a.near, a.first, a.noCopy, a.used) <
           std::tie(b.small, b.near, b.first, b.noCopy, b.used);
  });
  const size_t limit = budget();
  for (const Candidate& k : c) {
    if (bytes_ <= limit) break;
    std::vector<Entry>& list = entries_[k.key.id];
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].key == k.key) {
        destroy(list, i);
        break;
      }
  }
}

void ArtCache::evictUnused() {
  const auto now = Clock::now();
  lastEviction_ = now;
  for (auto& [id, list] : entries_) {
    for (size_t i = list.size(); i-- > 0;) {
      const Entry& e = list[i];
      // Plain rasters and small copies of the current size stay (the budget
      // sees to them); zoom steps, halos and old sizes go once unused a while.
      const bool kept = (e.key.step == 2 || e.key.step == kSmallStep) && !e.key.isGlow &&
                        e.key.outW == outW_ && e.key.outH == outH_;
      if (!kept && now - e.lastUsed > kUnusedLifetime) destroy(list, i);
    }
  }
}

// Scaling the small copy up on every frame it stands in costs a blend and a
// stretch of the whole picture each time (10 ms and more for a room on the
// software renderer); scaled up once into a texture of the raster's size it
// is a plain blit until the raster lands and replaces it.
ArtCache::Entry* ArtCache::standIn(Entry& small, const Key& want, const Rect& box) {
  if (!targets_) return &small;
  Key k = want;
  k.step = kStandInStep;
  std::vector<Entry>& list = entries_[want.id];
  for (Entry& e : list)
    if (e.key == k) return &e;
  const Job j = makeJob(want, box, nullptr);
  // A few screens' worth a frame: on a screen whose pictures are all new, the
  // rest are left out of this frame and made in the next ones.
  const size_t px = size_t(j.pxW) * size_t(j.pxH);
  if (standInPixels_ > 0 && standInPixels_ + px > standInBudget_) {
    ++standInsDeferred_;
    small.lastUsed = Clock::now();  // wanted now: the budget must not take it
    return nullptr;
  }
  standInPixels_ += px;
  SDL_Texture* tex =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, j.pxW, j.pxH);
  if (!tex) return &small;
  SDL_Texture* was = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, tex);
  SDL_SetTextureBlendMode(small.tex, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, small.tex, nullptr, nullptr);
  SDL_SetTextureBlendMode(small.tex, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, was);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Entry e;
  e.key = k;
  e.tex = tex;
  e.pxW = j.pxW;
  e.pxH = j.pxH;
  e.bytes = size_t(j.pxW) * size_t(j.pxH) * 4;
  e.opaque = small.opaque;
  e.lastUsed = Clock::now();
  bytes_ += e.bytes;
  ++textures_;
  list.push_back(std::move(e));  // `small` lives in this list: not used past here
  return &list.back();
}

ArtCache::Entry* ArtCache::find(const Key& want, const Rect& box) {
  auto it = entries_.find(want.id);
  if (it == entries_.end()) return nullptr;
  const double k = stepScale(want.step);
  const double wantW = std::max(1.0, box.w * want.outW / kStageWidth * k);
  const double wantH = std::max(1.0, box.h * want.outH / kStageHeight * k);
  Entry* bestEntry = nullptr;
  double bestScore = std::numeric_limits<double>::infinity();
  for (Entry& e : it->second) {
    if (e.key.isGlow != want.isGlow || e.key.glowBlur != want.glowBlur ||
        e.key.glowStr != want.glowStr)
      continue;
    if (e.key == want) return &e;
    const double score =
        std::abs(std::log(e.pxW / wantW)) + std::abs(std::log(e.pxH / wantH));
    if (score < bestScore) {
      bestScore = score;
      bestEntry = &e;
    }
  }
  return bestEntry;
}

SDL_Texture* ArtCache::art(const std::string& id, double scale, Found* found) {
  const std::optional<Rect> box = ArtCatalog::instance().bounds(id);
  if (!box) return nullptr;
  const Key want = keyFor(id, scale, nullptr);
  Entry* e = find(want, *box);
  const bool exact = e && e->key == want;
  if (!exact && !failed_.count(id)) {
    if (!requested_.count(want)) {
      if (artFilePath(id).empty()) {
        failed_.insert(id);
        std::fprintf(stderr, "art: no file for picture %s\n", id.c_str());
      } else {
        Job j = makeJob(want, *box, nullptr);
        j.urgent = true;
        request(std::move(j));
        e = find(want, *box);  // without workers it is there now
      }
    } else if (!promoted_.count(want)) {
      // Queued by the prewarm but needed now: move it to the front.
      promoted_.insert(want);
      std::lock_guard lk(mu_);
      for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->key == want) {
          Job j = std::move(*it);
          queue_.erase(it);
          j.urgent = true;
          j.packOnly = false;
          queue_.push_front(std::move(j));
          break;
        }
      }
    }
  }
  if (!e) return nullptr;
  if (e->key.step == kSmallStep && want.step == 2) e = standIn(*e, want, *box);
  if (!e) return nullptr;
  e->lastUsed = Clock::now();
  if (found)
    *found = {e->opaque, e->key == want,
              e->key == want && e->tiles.useful ? &e->tiles : nullptr};
  return e->tex;
}

SDL_Texture* ArtCache::glow(const std::string& id, double scale, const Glow& g, double* padX,
                            double* padY) {
  const std::optional<Rect> box = ArtCatalog::instance().bounds(id);
  if (!box) return nullptr;
  const Key want = keyFor(id, scale, &g);
  Entry* e = find(want, *box);
  const bool exact = e && e->key == want;
  if (!exact && !failed_.count(id) && !requested_.count(want) && !artFilePath(id).empty()) {
    Job j = makeJob(want, *box, &g);
    j.urgent = true;
    request(std::move(j));
    e = find(want, *box);
  }
  if (!e) return nullptr;
  e->lastUsed = Clock::now();
  *padX = e->padX * box->w / e->pxW;
  *padY = e->padY * box->h / e->pxH;
  return e->tex;
}

void ArtCache::finishAll() {
  // Workers held back by the rasters waiting to be uploaded go on once a
  // pump has taken them.
  while (!workers_.empty()) {
    {
      std::unique_lock lk(mu_);
      idleCv_.wait(lk, [&] { return running_ == 0 && (queue_.empty() || !done_.empty()); });
      if (queue_.empty()) break;
    }
    pump(std::numeric_limits<size_t>::max());
  }
  pump(std::numeric_limits<size_t>::max());
}

void ArtCache::clear() {
  {
    std::lock_guard lk(mu_);
    queue_.clear();
    for (auto& r : done_) {
      SDL_FreeSurface(r.surface);
      inFlightPx_ -= size_t(r.job.pxW + 2 * r.job.padX) * size_t(r.job.pxH + 2 * r.job.padY);
    }
    done_.clear();
  }
  ++generation_;  // what is being rasterised now is dropped when it lands
  requested_.clear();
  promoted_.clear();
  failed_.clear();
  for (auto& [id, list] : entries_)
    for (auto& e : list) SDL_DestroyTexture(e.tex);
  entries_.clear();
  packed_.clear();
  smallFor_ = {0, 0};
  bytes_ = 0;
  packedBytes_ = 0;
  textures_ = 0;
  outW_ = outH_ = 0;
}

ArtCache::Stats ArtCache::stats() const {
  Stats s;
  {
    std::lock_guard lk(mu_);
    s.pendingJobs = queue_.size() + running_;
    s.waitingUploads = done_.size();
  }
  s.textures = textures_;
  s.rasterised = rasterised_;
  s.unpacked = unpacked_;
  s.packedBytes = packedBytes_;
  s.uploadedPixels = uploadedPixels_;
  s.uploads = uploads_;
  s.standInsDeferred = standInsDeferred_;
  s.bytes = bytes_;
  return s;
}

}  // namespace fh
