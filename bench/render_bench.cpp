// Drawing on SDL's software renderer at 1280 x 768: a busy screen through
// the Renderer next to bare SDL_RenderCopy blits of the same textures, the
// rasterisation of the whole art catalogue on the worker pool, and frame
// times while scenes change (the goal: no frame over 33 ms).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "app/art_cache.h"
#include "app/art_catalog_loader.h"
#include "app/font_set.h"
#include "app/renderer.h"
#include "engine/art_catalog.h"
#include "engine/stage.h"
#include "engine/text_field.h"

namespace fh {
namespace {

constexpr int kW = 1280, kH = 768;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A full-screen picture of `shapes` gradient-filled, outlined polygons.
std::string heavyPicture(int shapes, unsigned seed) {
  // A fixed seed makes the picture repeat from run to run with the same standard library, so
  // timings stay comparable.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> x(0, 800), y(0, 480), r(10, 90);
  std::uniform_int_distribution<int> c(0, 255), n(5, 11);
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 800 480\" width=\"800\" "
       "height=\"480\"><defs>";
  // Eight gradients, g0 to g7, matched by the i % 8 in the shapes' fill below; changing one count
  // means changing the other.
  for (int g = 0; g < 8; ++g)
    s << "<linearGradient id=\"g" << g << "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
      << "stop-color=\"rgb(" << c(rng) << "," << c(rng) << "," << c(rng) << ")\"/><stop offset=\"1\" "
      << "stop-color=\"rgb(" << c(rng) << "," << c(rng) << "," << c(rng) << ")\"/></linearGradient>";
  s << "</defs><rect width=\"800\" height=\"480\" fill=\"url(#g0)\"/>";
  for (int i = 0; i < shapes; ++i) {
    const double cx = x(rng), cy = y(rng), rad = r(rng);
    const int k = n(rng);
    s << "<path fill=\"url(#g" << (i % 8) << ")\" stroke=\"#3b2618\" stroke-width=\"2\" d=\"";
    for (int j = 0; j < k; ++j) {
      // The angle goes once round the centre in k equal steps, while the sine moves the radius
      // between 0.2 and 1.0 of rad. With k = 5 and rad = 50 the corners are 72 degrees apart and
      // 10 to 50 units out, which gives uneven, often concave outlines.
      const double a = 2 * M_PI * j / k, rr = rad * (0.6 + 0.4 * std::sin(j * 1.7 + i));
      s << (j ? " L" : "M") << cx + rr * std::cos(a) << " " << cy + rr * std::sin(a);
    }
    s << " Z\"/>";
  }
  s << "</svg>";
  return s.str();
}

// Catalogue ids sorted by size: scenes cover the whole stage, icons are at most 200 units each
// way. Pictures in between go in neither list.
struct Art {
  std::vector<std::string> scenes, icons;
};

// The game's art, plus synthetic heavy pictures while the game has few.
const Art& benchArt() {
  // The static initialiser runs once, on the first call, and also fills the art catalogue; later
  // calls return the same lists.
  static const Art art = [] {
    loadArtCatalog(FH_ASSET_DIR "/art");
    auto collect = [](Art& a) {
      // Emptied first because collect may run twice, and the second pass walks the whole catalogue
      // again.
      a = {};
      for (const auto& [id, box] : ArtCatalog::instance().all()) {
        if (box.w >= kStageWidth && box.h >= kStageHeight) a.scenes.push_back(id);
        else if (box.w <= 200 && box.h <= 200) a.icons.push_back(id);
      }
    };
    Art a;
    collect(a);
    if (a.scenes.size() < 3 || a.icons.size() < 5) {
      const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fh_bench_art";
      std::filesystem::create_directories(dir);
      // Seeds 7, 8 and 9 give three different pictures. Each temporary stream closes at the end of
      // its statement, so the files are complete before loadArtCatalog reads the directory.
      for (int i = 0; i < 3; ++i)
        std::ofstream(dir / ("bench_scene_" + std::to_string(i) + ".svg")) << heavyPicture(300, 7 + i);
      // The bar is turned by 0, 20, up to 140 degrees, so the eight icons differ. Their 44 x 44
      // box is well within the icon limit.
      for (int i = 0; i < 8; ++i)
        std::ofstream(dir / ("bench_icon_" + std::to_string(i) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-22 -22 44 44\"><circle r=\"21\" "
               "fill=\"#f2efe6\" stroke=\"#6b4428\" stroke-width=\"2\"/><rect x=\"-10\" y=\"-4\" "
               "width=\"20\" height=\"8\" fill=\"#c9a227\" transform=\"rotate("
            << i * 20 << ")\"/></svg>";
      loadArtCatalog(dir.string());
      collect(a);
    }
    return a;
  }();
  return art;
}

// A full-screen picture, 40 icons in a grid (some zoomed, some faded) and a few texts.
std::unique_ptr<Clip> busyScreen(const std::string& scene, int shift) {
  const Art& art = benchArt();
  auto root = std::make_unique<Clip>();
  auto bg = std::make_unique<Clip>();
  bg->setArt(scene);
  root->addChild(std::move(bg));
  for (int i = 0; i < 40; ++i) {
    auto icon = std::make_unique<Clip>();
    // shift moves every icon along the list by that many places, wrapping round. The list must not
    // be empty, or the modulo divides by zero.
    icon->setArt(art.icons[size_t(i + shift) % art.icons.size()]);
    // Ten columns by four rows: i = 23 lands in column 3, row 2, at (285, 240).
    icon->setPos(60 + (i % 10) * 75, 60 + (i / 10) * 90);
    if (i % 7 == 0) icon->setAlpha(0.6);
    root->addChild(std::move(icon));
  }
  const char* texts[] = {"Score 1260", "00:03:00", "A note in a careful hand: four, two, nine."};
  for (int i = 0; i < 3; ++i) {
    TextStyle st;
    st.size = i == 2 ? 22 : 28;
    st.font = i == 2 ? Font::Serif : Font::Sans;
    auto t = std::make_unique<TextField>(i == 2 ? 300 : 200, 80, st);
    t->setText(texts[i]);
    t->setPos(20 + i * 260, 420);
    root->addChild(std::move(t));
  }
  return root;
}

// A software renderer over a 1280 x 768 RGBA surface.
struct Target {
  explicit Target(int workers) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    sr = SDL_CreateSoftwareRenderer(surface);
    art = std::make_unique<ArtCache>(sr, workers);
    fonts = std::make_unique<FontSet>();
    renderer = std::make_unique<Renderer>(sr, *art, *fonts);
  }
  // Order matters: the renderer holds references to the cache and the fonts, so it goes first. The
  // cache's textures belong to sr, so the cache must go before SDL_DestroyRenderer, and the
  // surface goes last because sr draws into it. Member destructors would run too late for this,
  // hence the explicit resets.
  ~Target() {
    renderer.reset();
    fonts.reset();
    art.reset();
    SDL_DestroyRenderer(sr);
    SDL_FreeSurface(surface);
  }
  void frame(const Clip& root) {
    renderer->draw(root, kW, kH);
    // SDL may queue draw commands; flushing makes the drawing itself fall inside the measured
    // time.
    SDL_RenderFlush(sr);
  }
  SDL_Surface* surface;
  SDL_Renderer* sr;
  std::unique_ptr<ArtCache> art;
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<Renderer> renderer;
};

// The busy screen through the Renderer (the reported time), and the same
// pictures and equivalent text textures blitted with SDL_RenderCopy at the
// same places and sizes.
void BM_BusyScreenRendererVsBlit(benchmark::State& state) {
  Target t(ArtCache::defaultWorkerCount());
  const auto root = busyScreen(benchArt().scenes.front(), 0);
  // Drawn once before and once after finishAll, so that first-time work stays out of the timed
  // loop.
  t.frame(*root);
  t.art->finishAll();
  t.frame(*root);

  struct Blit {
    SDL_Texture* tex;
    SDL_Rect dst;
    Uint8 alpha;
  };
  std::vector<Blit> blits;
  // Text textures made here and destroyed after the loop. The art textures in blits come from the
  // cache and must not be destroyed with them.
  std::vector<SDL_Texture*> own;
  std::vector<DrawItem> items;
  buildDrawList(*root, items);
  const double sx = kW / kStageWidth, sy = kH / kStageHeight;
  for (const DrawItem& it : items) {
    if (it.kind == DrawItem::Kind::Art) {
      // Only the corner goes through the item's matrix; width and height get just the
      // stage-to-window scale. That fits busyScreen, whose clips are moved but never scaled or
      // rotated.
      const Rect b = *ArtCatalog::instance().bounds(it.clip->art());
      const Point p = it.m.apply({b.x, b.y});
      blits.push_back({t.art->art(it.clip->art(), 1.0),
                       SDL_Rect{int(std::lround(p.x * sx)), int(std::lround(p.y * sy)),
                                int(std::lround(b.w * sx)), int(std::lround(b.h * sy))},
                       Uint8(std::lround(it.alpha * 255))});
    } else if (it.kind == DrawItem::Kind::Text) {
      const auto& tf = static_cast<const TextField&>(*it.clip);
      // The font is opened at window pixel size, so the text is blitted at its own s->w by s->h
      // without scaling. Using tf.x() and tf.y() directly works because the fields are direct
      // children of an unmoved root.
      TTF_Font* f = t.fonts->get(tf.style().font, false, int(std::lround(tf.style().size * sy)));
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, tf.text().c_str(), SDL_Color{59, 38, 24, 255});
      SDL_Texture* tex = SDL_CreateTextureFromSurface(t.sr, s);
      own.push_back(tex);
      blits.push_back({tex, SDL_Rect{int((tf.x() + 2) * sx), int((tf.y() + 2) * sy), s->w, s->h}, 255});
      SDL_FreeSurface(s);
    }
  }

  double rendererMs = 0, blitMs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    t.frame(*root);
    const double r = msSince(t0);
    t0 = Clock::now();
    SDL_SetRenderDrawColor(t.sr, 0x1d, 0x2a, 0x3a, 0xff);
    SDL_RenderClear(t.sr);
    for (const Blit& b : blits) {
      SDL_SetTextureAlphaMod(b.tex, b.alpha);
      SDL_RenderCopy(t.sr, b.tex, nullptr, &b.dst);
      // The alpha setting stays with the texture, and icons can share one. Resetting it keeps a
      // faded blit (0.6 becomes 153) from dimming the Renderer's next frame.
      SDL_SetTextureAlphaMod(b.tex, 255);
    }
    SDL_RenderFlush(t.sr);
    const double bl = msSince(t0);
    rendererMs += r;
    blitMs += bl;
    // Manual time is given in seconds, and only the Renderer's share is reported; the blit time
    // appears in the counters.
    state.SetIterationTime(r / 1000.0);
  }
  // Must happen while t is alive, since its destructor destroys the renderer these textures belong
  // to.
  for (SDL_Texture* tex : own) SDL_DestroyTexture(tex);
  const double n = double(state.iterations());
  state.counters["renderer_ms"] = rendererMs / n;
  state.counters["blit_ms"] = blitMs / n;
  // Above 1 the Renderer is slower than bare blits: 6 ms against 4 ms gives 1.5.
  state.counters["ratio"] = blitMs > 0 ? rendererMs / blitMs : 0;
  state.counters["items"] = double(items.size());
}
BENCHMARK(BM_BusyScreenRendererVsBlit)->UseManualTime()->Unit(benchmark::kMillisecond);

// The loader's work: every picture of the catalogue at 1280 x 768 on
// `workers` threads, through to textures.
void BM_RasteriseCatalogue(benchmark::State& state) {
  // An argument of 0 stands for the default worker count; 1 gives the single-worker figure to
  // compare it with.
  const int workers = state.range(0) ? int(state.range(0)) : ArtCache::defaultWorkerCount();
  // Called for its side effect: the catalogue is loaded here, outside the timed loop.
  benchArt();
  size_t pictures = 0;
  for (auto _ : state) {
    // A new Target each pass starts with a new cache, so no pass profits from the one before. Its
    // set-up and teardown are part of the measured time.
    Target t(workers);
    t.art->setOutputSize(kW, kH);
    t.art->finishAll();
    pictures = t.art->stats().rasterised;
  }
  state.counters["pictures"] = double(pictures);
  state.counters["workers"] = workers;
}
BENCHMARK(BM_RasteriseCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frame times: first while the loader's rasterisation is still running
// (uploads limited per frame), then with the cache warm while the scene
// changes every 10 frames and the icons move along.
void BM_FrameTimes(benchmark::State& state) {
  const Art& art = benchArt();
  const int frames = int(state.range(0));
  double worstLoader = 0, worst = 0, total = 0;
  int loaderFrames = 0;
  for (auto _ : state) {
    Target t(ArtCache::defaultWorkerCount());
    t.art->setOutputSize(kW, kH);
    const auto loader = busyScreen(art.scenes.front(), 0);
    for (;;) {
      const ArtCache::Stats s = t.art->stats();
      // Both counts must be zero, because a picture whose job has finished may still be waiting to
      // become a texture.
      if (s.pendingJobs == 0 && s.waitingUploads == 0) break;
      const auto t0 = Clock::now();
      t.frame(*loader);
      worstLoader = std::max(worstLoader, msSince(t0));
      ++loaderFrames;
      // Gives the workers time between frames; the pause lies outside the span measured for
      // worstLoader.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    t.frame(*loader);  // the last uploads
    std::unique_ptr<Clip> screen;
    for (int f = 0; f < frames; ++f) {
      // f / 10 picks both the scene and the icon shift. With three scenes, frame 30 returns to
      // scene 0 but with shift 3, so the screen still differs. Building it happens before t0 and
      // is not counted.
      if (f % 10 == 0) screen = busyScreen(art.scenes[size_t(f / 10) % art.scenes.size()], f / 10);
      const auto t0 = Clock::now();
      t.frame(*screen);
      const double ms = msSince(t0);
      worst = std::max(worst, ms);
      total += ms;
    }
  }
  state.counters["worst_ms"] = worst;
  // Averages the scene-changing frames only; loader frames have their own worst time and count.
  state.counters["mean_ms"] = total / (double(frames) * double(state.iterations()));
  state.counters["worst_loader_ms"] = worstLoader;
  state.counters["loader_frames"] = loaderFrames;
}
BENCHMARK(BM_FrameTimes)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace fh
