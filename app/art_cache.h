#pragma once
// Textures of the SVG art at the size it is drawn on the output.
//
// Each picture is rasterised (SDL2_image's nanosvg) to exactly the pixels it
// covers on the output at scale 1: its viewBox stretched by output/stage in
// each axis. Pictures drawn larger (an icon zoomed x2) get rasters of their
// own, the scale rounded up to a step of 0.5 (at most x4).
//
// Threads: with workers, rasterising runs on a pool and touches only file
// bytes and SDL_Surfaces; every texture is made, used and destroyed on the
// thread that owns the SDL_Renderer (all public calls come from there).
// Setting an output size queues the wanted pictures (see setWanted; at
// first the whole catalogue) for it, so the loader animation covers the
// work, and after them a small copy (a quarter of the size each way, at
// most a quarter of its size on the stage) of
// every picture. While a picture has no raster for the current size the
// nearest one it has (its small copy, an older output size, another zoom
// step) is drawn, scaled; the right one is queued at the front and replaces
// it in the first frame after it is done. The main thread never waits for a
// raster. Without workers (headless) a picture is rasterised on the calling
// thread when first asked for.
//
// Destroy the cache before its SDL_Renderer.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/tile_map.h"
#include "engine/clip.h"

namespace fh {

class ArtCache {
 public:
  // min(hardware threads - 1, 4), at least 1.
  static int defaultWorkerCount();
  // Pixels of finished rasters turned into textures per pump(): about one
  // screen at 1280 x 768.
  static constexpr size_t kDefaultUploadBudget = 1'000'000;
  // Pixels of stand-ins scaled up per frame (at least one picture).
  static constexpr size_t kStandInBudget = 1'000'000;

  // workers == 0: rasterise on the calling thread when asked (headless).
  ArtCache(SDL_Renderer* renderer, int workers);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  // Output size in pixels (the window's drawable size). A new size drops the
  // queued work for the old one and, with workers, queues every picture of
  // the catalogue for the new one. Old textures stay until replaced.
  void setOutputSize(int w, int h);
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }

  // The pictures worth keeping ready: the current screen and the screens one
  // tap away. They are rasterised ahead on the workers; other pictures'
  // textures go once unused for a while. Until this is called, the whole
  // catalogue counts as wanted.
  // The set wanted before it (one move back along the way the player came)
  // is kept too, as far as the budget holds it: pictures are dropped by how
  // many moves ago they were last wanted, farthest first (never wanted at
  // all before those), and by age only among equals.
  // `first` (a subset: the room views a move shows at once) is rasterised
  // ahead before the rest and goes after the rest of the wanted set.
  void setWanted(std::set<std::string> ids, std::set<std::string> first = {});

  // Once a frame, before drawing: turns finished rasters into textures, those
  // a draw asked for first, up to pixelBudget pixels (at least one picture).
  // Frees textures unused for a while or beyond the budget.
  void pump(size_t pixelBudget = kDefaultUploadBudget);

  // The texture for picture `id` drawn at `scale` (its own scale on the
  // stage, 1 = as laid out). Falls back to the nearest raster it has and
  // queues the right one; nullptr while it has none, or while its stand-in
  // waits for a later frame (stats().standInsDeferred). The texture covers the
  // picture's viewBox whatever its pixel size.
  // *found (when given) says whether every pixel of it is solid, so that
  // drawing it at full opacity needs no blending, and whether it is the
  // raster asked for or one standing in for it.
  // tiles (exact rasters that are partly clear or solid, else nullptr)
  // says which parts of it to copy; valid until the next pump().
  struct Found {
    bool opaque = false;
    bool exact = false;
    const TileMap* tiles = nullptr;
  };
  SDL_Texture* art(const std::string& id, double scale, Found* found = nullptr);

  // A white halo of picture `id` for glow `g` (tint it when drawing):
  // its blurred alpha times the strength. The texture covers the viewBox
  // grown by *padX / *padY local units on each side. nullptr until ready.
  SDL_Texture* glow(const std::string& id, double scale, const Glow& g, double* padX,
                    double* padY);

  // Bytes of texture the cache may hold. Beyond it the least recently used
  // pictures go (never one drawn in the last frame, and the small copies
  // last: see below), so the budget bounds memory however much of the house
  // has been visited. 0: no limit.
  void setBudget(size_t bytes) { budget_ = bytes; }
  // With the window's budget on, the budget is at least what the current
  // screen, every screen one tap away, the overlays and the small copies of
  // the whole catalogue take at the output size, plus a screen to spare, and
  // with them the screens wanted one move before, up to 28 window-sized
  // screens in all: a move between two neighbouring rooms (the landing and
  // the cellar) drops nothing either side shows, at any window size.
  void setWindowBudget(bool on);
  // The budget in force (see setWindowBudget).
  size_t budget() const {
    const size_t b = std::max(budget_, windowBudget_ ? neededBytes_ : 0);
    return windowBudget_ && windowCap_ ? std::min(b, windowCap_) : b;
  }
  // With the window's budget on, the textures held are also at most a cap
  // that follows from the memory the window may take at its output size
  // (see measureNeeded), whatever the configured budget and the wanted sets
  // ask: the rest of what is within reach is kept packed (below).
  size_t windowCap() const { return windowCap_; }
  // Screen-sized rasters the budget takes are kept packed, as runs of equal
  // pixels (a third to a hundredth of their size; on the software renderer,
  // whose textures can be read back): such a picture comes back from its
  // packed copy on a worker in a few milliseconds, never rasterised again
  // while the copy stays. Wanted pictures beyond the budget are rasterised
  // ahead into packed copies only. The packed copies are held within this
  // many bytes, farthest first (as the textures), the wanted ones' kept; 0
  // keeps none.
  void setPackedBudget(size_t bytes) { packedBudget_ = bytes; }
  size_t packedBudget() const { return packedBudget_; }
  // Pictures of at least this many pixels, and a sixteenth of the output, get packed copies.
  static constexpr size_t kPackMinPixels = 256 * 256;
  // Bytes of the wanted sets and small copies at the output size, before the cap.
  size_t neededBytes() const { return neededBytes_; }
  // Pixels of stand-ins made per frame (kStandInBudget; tests set it small).
  void setStandInBudget(size_t pixels) { standInBudget_ = pixels; }

  // Blocks until every queued raster is done, then uploads them all
  // (benchmarks, tests, headless).
  void finishAll();
  // Drops every texture and all queued work.
  void clear();

  struct Stats {
    size_t pendingJobs = 0;     // queued or being rasterised
    size_t waitingUploads = 0;  // rasterised, not yet a texture
    size_t textures = 0;
    size_t rasterised = 0;      // rasters made since start (not counting unpacked copies)
    size_t unpacked = 0;        // textures made again from packed copies since start
    size_t packedBytes = 0;     // bytes of the packed copies held
    size_t uploadedPixels = 0;  // by the last pump()
    size_t uploads = 0;         // textures made since start: the pictures drawn may differ
    size_t bytes = 0;           // pixels held in textures, 4 bytes each
    size_t standInsDeferred = 0;  // since the last pump(): pictures left for a later frame
  };
  Stats stats() const;

 private:
  struct Key {
    std::string id;
    int outW = 0, outH = 0;
    int step = 2;  // scale bucket in halves: 2 = x1, 3 = x1.5, ...; 0 small copy, -1 its stand-in
    int glowBlur = 0, glowStr = 0;  // quantised glow, 0/0 for plain art
    bool isGlow = false;
    auto tie() const { return std::tie(id, outW, outH, step, isGlow, glowBlur, glowStr); }
    bool operator<(const Key& o) const { return tie() < o.tie(); }
    bool operator==(const Key& o) const { return tie() == o.tie(); }
  };
  // A raster as runs of equal pixels: count, pixel, count, pixel, ... over
  // the rows one after another. What the raster's texture knew comes with it.
  struct Packed {
    std::vector<uint32_t> runs;
    int w = 0, h = 0;
    bool opaque = false;
    TileMap tiles;
    size_t bytes = 0;
  };
  using PackedPtr = std::shared_ptr<const Packed>;
  struct Job {
    Key key;
    PackedPtr unpack;       // set: make the raster from this copy instead
    bool packOnly = false;  // hand back only the packed copy (wanted beyond the budget)
    bool pack = false;      // make a packed copy too
    std::string path;
    int pxW = 0, pxH = 0;      // raster size of the art itself
    int padX = 0, padY = 0;    // glow: pixels added on each side
    int blurX = 0, blurY = 0;  // glow: box radius of each of the two passes
    double strength = 1;
    bool urgent = false;
    uint64_t generation = 0;
  };
  struct Result {
    Job job;
    SDL_Surface* surface = nullptr;  // nullptr: the picture failed
    bool opaque = false;             // every pixel solid or nearly
    TileMap tiles;
    PackedPtr packed;  // a packed-only job's copy
    std::string error;
  };
  struct Entry {
    Key key;
    SDL_Texture* tex = nullptr;
    int pxW = 0, pxH = 0;    // raster size of the art (without glow padding)
    int padX = 0, padY = 0;  // glow padding in pixels
    size_t bytes = 0;
    bool opaque = false;
    TileMap tiles;
    bool streaming = false;  // its pixels can be read back to pack it (software renderer)
    std::chrono::steady_clock::time_point lastUsed;
  };

  void workerLoop();
  static Result rasterise(Job job);
  static PackedPtr pack(const uint32_t* px, int w, int h, int pitch, bool opaque,
                        const TileMap& tiles);
  Key keyFor(const std::string& id, double scale, const Glow* g) const;
  Job makeJob(const Key& key, const Rect& box, const Glow* g) const;
  void request(Job job);
  void upload(Result& r);
  Entry* find(const Key& want, const Rect& box);
  void evictUnused();
  void evictOverBudget();
  void evictPacked();
  void dropPacked(std::map<Key, PackedPtr>::iterator it);
  // keepPacked: a current-size raster's packed copy stays in the packed store.
  void destroy(std::vector<Entry>& list, size_t i, bool keepPacked = true);
  Entry* standIn(Entry& small, const Key& want, const Rect& box);
  void queueWanted();

  SDL_Renderer* renderer_;
  int maxTexW_ = 8192, maxTexH_ = 8192;
  bool targets_ = false;  // the renderer can draw into textures
  bool software_ = false;  // SDL's software renderer: textures are surfaces in memory
  int outW_ = 0, outH_ = 0;
  // Textures by picture id: plain art and halos, every size that is kept.
  std::map<std::string, std::vector<Entry>> entries_;
  std::set<Key> requested_;          // queued, being rasterised or waiting to upload
  std::set<Key> promoted_;           // of those, wanted by a draw
  std::set<std::string> failed_;     // pictures that cannot be rasterised
  // Packed copies, made when the budget takes a texture (software renderer)
  // or rasterised ahead beyond it; held within packedBudget_. One that came
  // back as a texture stays, so the texture can go again at no cost.
  std::map<Key, PackedPtr> packed_;
  size_t packedBytes_ = 0, packedBudget_ = 0, unpacked_ = 0, windowCap_ = 0;
  size_t rasterised_ = 0, uploadedPixels_ = 0, uploads_ = 0;
  size_t bytes_ = 0, budget_ = 0, textures_ = 0;
  size_t standInPixels_ = 0, standInsDeferred_ = 0;  // this frame's
  size_t standInBudget_ = kStandInBudget;
  std::chrono::steady_clock::time_point lastPump_;  // drawn since then: in the current frame
  uint64_t generation_ = 0;          // bumped by clear(): older results are dropped
  std::chrono::steady_clock::time_point lastEviction_;
  std::set<std::string> wanted_, first_;
  std::vector<std::pair<double, std::string>> byArea_;  // the catalogue, largest first
  std::pair<int, int> smallFor_{0, 0};  // the output size the small copies were queued for
  bool hasWanted_ = false;
  // Moves so far (changes of the wanted set), and the move each picture was
  // last wanted on: what was wanted on an earlier move is that many moves away.
  uint64_t moves_ = 0;
  std::map<std::string, uint64_t> wantedOnMove_;
  bool windowBudget_ = false;
  size_t neededBytes_ = 0;
  void measureNeeded();
  uint64_t movesAway(const std::string& id) const;

  // Shared with the workers, under mu_.
  mutable std::mutex mu_;
  std::condition_variable workCv_, idleCv_;
  std::deque<Job> queue_;
  std::vector<Result> done_;
  size_t running_ = 0;
  size_t inFlightPx_ = 0;  // pixels of jobs taken and not yet uploaded
  size_t maxInFlightPx_ = std::numeric_limits<size_t>::max();
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace fh
