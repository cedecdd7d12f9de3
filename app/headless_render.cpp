#include "app/headless_render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "app/art_cache.h"
#include "app/font_set.h"
#include "app/renderer.h"

namespace fh {

namespace {

void fail(std::string* err, const std::string& what) {
  if (err) *err = what + ": " + SDL_GetError();
}

// One drawing context, kept for the next screenshot of the same size so the
// pictures it has rasterised are not rasterised again. Never destroyed: it
// would have to outlive every static that might still take a screenshot.
struct Headless {
  int w = 0, h = 0;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sr = nullptr;
  std::unique_ptr<ArtCache> art;
  std::unique_ptr<Renderer> renderer;

  void release() {
    renderer.reset();
    art.reset();
    if (sr) SDL_DestroyRenderer(sr);
    if (surface) SDL_FreeSurface(surface);
    sr = nullptr;
    surface = nullptr;
    w = h = 0;
  }
};

Headless& headless() {
  static Headless* ctx = [] {
    IMG_Init(IMG_INIT_PNG);
    return new Headless();
  }();
  return *ctx;
}

FontSet& headlessFonts() {
  static FontSet* fonts = new FontSet();
  return *fonts;
}

}  // namespace

bool renderToPng(const Clip& root, int w, int h, const std::string& path, std::string* err,
                 bool keepProportions) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    if (err) *err = "bad picture size " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  Headless& ctx = headless();
  if (ctx.w != w || ctx.h != h || !ctx.renderer) {
    ctx.release();
    ctx.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!ctx.surface) {
      fail(err, "no surface");
      return false;
    }
    ctx.sr = SDL_CreateSoftwareRenderer(ctx.surface);
    if (!ctx.sr) {
      fail(err, "no software renderer");
      ctx.release();
      return false;
    }
    // Without workers the cache rasterises each picture as the draw meets it.
    ctx.art = std::make_unique<ArtCache>(ctx.sr, 0);
    ctx.renderer = std::make_unique<Renderer>(ctx.sr, *ctx.art, headlessFonts());
    ctx.w = w;
    ctx.h = h;
  }
  ctx.renderer->setKeepProportions(keepProportions);
  ctx.renderer->draw(root, w, h);
  SDL_RenderFlush(ctx.sr);
  if (IMG_SavePNG(ctx.surface, path.c_str()) != 0) {
    if (err) *err = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace fh
