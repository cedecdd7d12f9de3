#pragma once
// Draws the display tree with an SDL_Renderer: the stage (800 x 480) as
// large as fits the output in its own proportions, centred in a soft dark
// frame (or stretched over the whole output, when the player chooses so).
//
// Every item is a textured quad with its exact affine transform (two
// triangles through SDL_RenderGeometry, opacity as colour modulation):
// pictures from the ArtCache, text rendered by SDL2_ttf and cached, pixel
// buffers uploaded again when their version changes, sprite batches as one
// geometry call per buffer. Scissors become SDL clip rectangles. A glow is
// its picture's blurred, tinted halo drawn under it.
//
// On SDL's software renderer most of a frame is pictures that stay still
// under a few things that move (the snow over the title, a clock in a
// room): the items under the lowest one that moves are kept flattened into
// one picture the size of the output, in its own pixel format, made again
// only when those items, the output's size or rasters it lacked change. Such
// a frame is one opaque copy and the items from the moving one up, drawn as
// always, so its pixels are exactly those of the frame drawn item by item.
// What moves is what changed from one frame to the next (and every sprite
// batch); it reaches lower when something under it goes on changing, back
// up when that stops, and starts afresh when the list's length changes.
//
// Main thread only (the thread that owns the SDL_Renderer). Destroy it
// before the SDL_Renderer.
#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/art_cache.h"
#include "app/font_set.h"
#include "engine/stage_fit.h"
#include "engine/bitmap.h"
#include "engine/draw_list.h"
#include "engine/text_field.h"

namespace fh {

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, ArtCache& art, FontSet& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to the night colour and draws the tree under `root` over an
  // output of windowW x windowH pixels (it tells the art cache the size and
  // takes the rasters that are ready). Does not present.
  void draw(const Clip& root, int windowW, int windowH);
  // The same, unless the frame would show exactly what the last one drawn
  // showed: the same draw list (see drawListFingerprint) and output size,
  // and either every picture was drawn from its own raster or no raster has
  // landed since. Returns whether it drew; when it did not, the last frame
  // presented still stands.
  bool drawIfChanged(const Clip& root, int windowW, int windowH);

  struct FrameStats {
    size_t items = 0;          // drawn items
    size_t missingArt = 0;     // pictures with no raster yet (skipped this frame)
    size_t standIns = 0;       // pictures drawn from another raster than theirs
    size_t drawCalls = 0;      // quads and copies handed to SDL
  };
  const FrameStats& lastFrame() const { return stats_; }

  // The flattened layer on the software renderer (on by default; off draws
  // every item every frame, as other renderers do).
  void setComposeLayers(bool on) { compose_ = on; }
  // Whether the last frame drawn was drawn over the layer, and whether it
  // made the layer again for it.
  bool lastComposed() const { return composed_; }
  bool lastLayerMade() const { return layerMade_; }

  // Keep the stage's proportions (the default) or stretch it over the output.
  void setKeepProportions(bool keep) { keep_ = keep; }
  // Where the last frame put the stage in the output.
  const StageBox& stageBox() const { return box_; }

 private:
  struct TextKey {
    std::string text;
    int face = 0, pixelSize = 0, wrapPx = 0, maxHeightPx = 0, align = 0;
    uint32_t color = 0;
    auto tie() const { return std::tie(text, face, pixelSize, wrapPx, maxHeightPx, align, color); }
    bool operator<(const TextKey& o) const { return tie() < o.tie(); }
  };
  struct TextEntry {
    SDL_Texture* tex = nullptr;  // nullptr: nothing to draw
    int w = 0, h = 0;
    TileMap tiles;
    std::chrono::steady_clock::time_point lastUsed;
  };
  struct BufferEntry {
    std::weak_ptr<const PixelBuffer> owner;  // empty for sprite buffers
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    int x = 0, y = 0;   // sized sprites: where the kept part lies in the whole
    bool made = false;  // sized sprites: resampled (tex stays nullptr when all clear)
    uint64_t version = 0;
    std::chrono::steady_clock::time_point lastUsed;
  };

  void drawArt(const DrawItem& item);
  void drawText(const DrawItem& item);
  void drawBitmap(const DrawItem& item);
  void drawBatch(const DrawItem& item);
  // A quad covering `local` (item space) with the whole texture, its colour
  // multiplied by tint (0xRRGGBB) and alpha.
  void drawQuad(SDL_Texture* tex, const Matrix& m, const Rect& local, double alpha,
                uint32_t tint = 0xffffff);
  SDL_FPoint toWindow(const Matrix& m, double x, double y) const;
  // Copies a texture covering `local` as it is when it lands pixel for pixel
  // on a software renderer (no rotation, within half a pixel of its size):
  // only the pieces of `tiles` that show, when given, and without blending
  // where solid. Within `slack` of its size (a fraction) it is copied as it
  // is, the difference put anchorX of the way across. false (nothing drawn)
  // when it does not land so.
  bool copyPixelForPixel(SDL_Texture* tex, const TileMap* tiles, bool opaque, const Matrix& m,
                         const Rect& local, double alpha, double slack = 0, double anchorX = 0);
  // True when the quad a b c d (output pixels) misses the output entirely.
  bool offOutput(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d) const;
  TextEntry makeText(const TextKey& key, TTF_Font* font);
  SDL_Texture* bufferTexture(std::map<const PixelBuffer*, BufferEntry>& cache,
                             const PixelBuffer& buf,
                             const std::shared_ptr<const PixelBuffer>* owner);
  // A sprite buffer resampled to exactly w x h output pixels (software
  // renderer: an unscaled blend blit is several times cheaper than a
  // stretched one), cropped to the part that is not clear: the entry's x, y,
  // w, h place it in the whole, and tex is nullptr when all of it is clear.
  const BufferEntry* spriteAtSize(const PixelBuffer& buf, int w, int h);
  void sweep();
  // Output size, art uploads and the draw list; false for an empty output.
  bool prepare(const Clip& root, int windowW, int windowH);
  void paint();
  // Clears (unless the first item covers the stage) and frames the output,
  // then sets the stage's box as the viewport.
  void beginStage();
  void setStageViewport();
  // Items [begin, end) of the list, with their clip rectangles.
  void paintItems(size_t begin, size_t end);
  // The frame from layers; false when it is better drawn directly.
  bool composeFrame();
  // Where the moving part of the list starts, from what changed since the
  // last frame; false when there is nothing to keep.
  bool chooseMovingPart();
  // The items under the moving part, flattened; `print` is their fingerprint.
  bool makeLayer(uint64_t print);
  // Keeps the art cache told that the pictures in the layer are on screen.
  void touchArt(size_t begin, size_t end);
  void dropLayer();
  bool firstItemCoversTheStage();
  // Each item's fingerprint (prints_), and the whole list's.
  uint64_t fingerprintItems();
  void remember(uint64_t list, int windowW, int windowH);

  SDL_Renderer* r_;
  ArtCache& art_;
  FontSet& fonts_;
  double sx_ = 1, sy_ = 1;  // output pixels per stage pixel
  int outW_ = 0, outH_ = 0;  // the stage's box (the viewport drawn into)
  int fullW_ = 0, fullH_ = 0;  // the whole output
  bool keep_ = true;
  StageBox box_;
  // The frame around a stage kept in proportion (nothing when it fills the output).
  void paintFrame();
  std::chrono::steady_clock::time_point now_, lastSweep_;
  std::vector<DrawItem> items_;
  // What the last drawn frame showed, for drawIfChanged.
  struct Shown {
    uint64_t list = 0;
    int w = 0, h = 0;
    size_t uploads = 0;     // the art cache's count when it was drawn
    bool complete = false;  // every picture drawn from its own raster
    bool retry = false;     // stand-ins were left for the next frame
    bool any = false;
  } shown_;
  std::map<TextKey, TextEntry> texts_;
  std::map<const PixelBuffer*, BufferEntry> bitmaps_, sprites_;
  std::map<std::tuple<const PixelBuffer*, int, int>, BufferEntry> sizedSprites_;
  bool software_ = false;  // SDL's software renderer: sprites are blitted at their output size
  std::set<std::string> warned_;
  // Scratch for sprite batches, kept between frames.
  struct Group {
    const PixelBuffer* buffer;
    std::vector<SDL_Vertex> verts;
  };
  std::vector<Group> groups_;
  std::vector<int> quadIndices_;
  std::vector<uint32_t> scratch_;  // uploads' converted pixels
  FrameStats stats_;

  // The flattened layer (software renderer).
  struct Layer {
    SDL_Texture* tex = nullptr;  // a target in the output's format, the output's size
    int w = 0, h = 0;
    uint64_t print = 0;     // its items' fingerprint with the output's size and box
    size_t uploads = 0;     // the art cache's count when it was made
    bool complete = false;  // every picture drawn from its own raster
    bool retry = false;     // stand-ins were left for a later frame
    bool made = false;
  };
  bool compose_ = true;
  bool composed_ = false;
  bool layerMade_ = false;
  Layer under_;
  std::vector<uint64_t> prints_,
      lastPrints_;           // each item's fingerprint, this frame and the last drawn
  size_t moveFrom_ = 0;      // the moving part: items from here on
  bool moving_ = false;      // a moving part is chosen
  int belowRuns_ = 0;        // frames in a row with changes under it
  size_t recentLowest_ = 0;  // the lowest change over the last frames
  int recentFrames_ = 0;
  static constexpr int kNarrowAfterFrames = 30;
  Uint32 outputFormat_ = SDL_PIXELFORMAT_ARGB8888;
};

}  // namespace fh
