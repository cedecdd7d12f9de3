#include "app/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "effects/pixel_draw.h"
#include "engine/art_catalog.h"
#include "engine/stage.h"

namespace fh {

namespace {

using Clock = std::chrono::steady_clock;

// Text boxes keep a 2 stage pixel margin on every side, so text never
// touches the box edge.
constexpr double kGutter = 2;
// Text, bitmap and sprite textures not drawn for this long are freed.
constexpr double kUnusedSeconds = 3;

double scaleOf(const Matrix& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// Our pixel buffers are RGBA bytes; textures hold ARGB8888, the layout of
// the window's own pixels, so that a software blend is the renderer's fast
// copy and never a conversion per pixel.
void uploadRgba(SDL_Texture* tex, const SDL_Rect* area, const uint8_t* rgba, int w, int h,
                int pitchBytes, std::vector<uint32_t>& scratch) {
  scratch.resize(size_t(w) * size_t(h));
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, pitchBytes, SDL_PIXELFORMAT_ARGB8888,
                    scratch.data(), w * 4);
  SDL_UpdateTexture(tex, area, scratch.data(), w * 4);
}

// FNV-1a over plain values.
struct Fingerprint {
  uint64_t h = 1469598103934665603ull;
  template <class T>
  void add(const T& v) {
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
};

Uint8 alphaByte(double a) { return Uint8(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

// Splits text into lines no wider than wrapPx: at '\n' (or '\r', or both),
// and greedily between words. A word wider than the box stays whole.
std::vector<std::string> wrapLines(TTF_Font* font, const std::string& text, int wrapPx) {
  std::vector<std::string> lines;
  auto width = [&](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string para = text.substr(start, end - start);
    std::string line;
    size_t p = 0;
    while (p < para.size()) {
      size_t q = para.find(' ', p);
      if (q == std::string::npos) q = para.size();
      const std::string word = para.substr(p, q - p);
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && width(candidate) > wrapPx) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      p = q + 1;
    }
    lines.push_back(line);
    if (end >= text.size()) break;
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, ArtCache& art, FontSet& fonts)
    : r_(renderer), art_(art), fonts_(fonts), lastSweep_(Clock::now()) {
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE);
  // A window's software renderer draws into the window's own surface.
  if (SDL_Window* win = software_ ? SDL_RenderGetWindow(renderer) : nullptr)
    if (SDL_Surface* s = SDL_GetWindowSurface(win)) outputFormat_ = s->format->format;
}

Renderer::~Renderer() {
  dropLayer();
  for (auto& [k, e] : texts_) SDL_DestroyTexture(e.tex);
  for (auto& [k, e] : bitmaps_) SDL_DestroyTexture(e.tex);
  for (auto& [k, e] : sprites_) SDL_DestroyTexture(e.tex);
  for (auto& [k, e] : sizedSprites_) SDL_DestroyTexture(e.tex);
}

SDL_FPoint Renderer::toWindow(const Matrix& m, double x, double y) const {
  const Point p = m.apply({x, y});
  return {float(p.x * sx_), float(p.y * sy_)};
}

void Renderer::drawQuad(SDL_Texture* tex, const Matrix& m, const Rect& local, double alpha,
                        uint32_t tint) {
  const SDL_Color c{Uint8(tint >> 16), Uint8(tint >> 8), Uint8(tint), alphaByte(alpha)};
  SDL_Vertex v[4];
  v[0] = {toWindow(m, local.x, local.y), c, {0, 0}};
  v[1] = {toWindow(m, local.x + local.w, local.y), c, {1, 0}};
  v[2] = {toWindow(m, local.x + local.w, local.y + local.h), c, {1, 1}};
  v[3] = {toWindow(m, local.x, local.y + local.h), c, {0, 1}};
  if (offOutput(v[0].position, v[1].position, v[2].position, v[3].position)) return;
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, tex, v, 4, kIdx, 6);
  ++stats_.drawCalls;
}

bool Renderer::prepare(const Clip& root, int windowW, int windowH) {
  stats_ = {};
  // A minimised window may report no pixels; rasterising for that size would
  // replace every good raster with a dot.
  if (windowW <= 0 || windowH <= 0) return false;
  now_ = Clock::now();
  box_ = fitStage(windowW, windowH, keep_);
  fullW_ = windowW;
  fullH_ = windowH;
  art_.setOutputSize(box_.w, box_.h);
  art_.pump();
  outW_ = box_.w;
  outH_ = box_.h;
  sx_ = box_.w / kStageWidth;
  sy_ = box_.h / kStageHeight;
  buildDrawList(root, items_);
  return true;
}

uint64_t Renderer::fingerprintItems() {
  prints_.resize(items_.size());
  Fingerprint f;
  f.add(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    prints_[i] = drawListFingerprint(&items_[i], 1);
    f.add(prints_[i]);
  }
  return f.h;
}

void Renderer::draw(const Clip& root, int windowW, int windowH) {
  if (!prepare(root, windowW, windowH)) return;
  const uint64_t list = fingerprintItems();
  paint();
  remember(list, windowW, windowH);
}

bool Renderer::drawIfChanged(const Clip& root, int windowW, int windowH) {
  if (!prepare(root, windowW, windowH)) return false;
  // A frame that had every picture it wanted stays right whatever lands
  // later; one that made do without some is drawn again when rasters land.
  const uint64_t list = fingerprintItems();
  const bool same = shown_.any && shown_.list == list &&
                    shown_.w == windowW && shown_.h == windowH &&
                    !shown_.retry &&
                    (shown_.complete || shown_.uploads == art_.stats().uploads);
  if (same) {
    items_.clear();
    if (now_ - lastSweep_ > std::chrono::seconds(1)) sweep();
    return false;
  }
  paint();
  remember(list, windowW, windowH);
  return true;
}

void Renderer::remember(uint64_t list, int windowW, int windowH) {
  // After painting: a picture rasterised meanwhile (headless) is in this frame.
  shown_.list = list;
  shown_.w = windowW;
  shown_.h = windowH;
  shown_.uploads = art_.stats().uploads;
  shown_.complete = stats_.missingArt == 0 && stats_.standIns == 0;
  shown_.retry = art_.stats().standInsDeferred > 0;  // the next frame makes them
  shown_.any = true;
  // What the next frame's changes are measured against.
  lastPrints_.swap(prints_);
  // The list points into the tree, which may change before the next frame.
  items_.clear();
}

bool Renderer::firstItemCoversTheStage() {
  if (items_.empty()) return false;
  const DrawItem& it = items_.front();
  if (it.kind != DrawItem::Kind::Art || it.scissor || it.glow || it.alpha < 1) return false;
  if (it.m.b != 0 || it.m.c != 0 || it.m.a < 1 || it.m.d < 1) return false;
  const std::optional<Rect> box = ArtCatalog::instance().bounds(it.clip->art());
  if (!box) return false;
  const Point a = it.m.apply({box->x, box->y}), b = it.m.apply({box->x + box->w, box->y + box->h});
  if (a.x > 0 || a.y > 0 || b.x < kStageWidth || b.y < kStageHeight) return false;
  ArtCache::Found found;
  return art_.art(it.clip->art(), scaleOf(it.m), &found) && found.opaque;
}

void Renderer::paintFrame() {
  if (box_.w >= fullW_ && box_.h >= fullH_) return;
  // A deep night blue, darkening towards the stage's edge like a shadow the
  // stage casts, so the picture sits in the frame rather than beside bars.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0x16, 0x20, 0x2d, 0xff);
  const bool sides = box_.w < fullW_;
  const SDL_Rect a = sides ? SDL_Rect{0, 0, box_.x, fullH_} : SDL_Rect{0, 0, fullW_, box_.y};
  const SDL_Rect b = sides ? SDL_Rect{box_.x + box_.w, 0, fullW_ - box_.x - box_.w, fullH_}
                           : SDL_Rect{0, box_.y + box_.h, fullW_, fullH_ - box_.y - box_.h};
  SDL_RenderFillRect(r_, &a);
  SDL_RenderFillRect(r_, &b);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  const int reach = std::max(2, int(std::lround(18 * sy_)));
  const int bands = std::min(reach, 12);
  for (int i = 0; i < bands; ++i) {
    // Band i lies (i .. i+1) / bands of the reach away from the stage.
    const int from = reach * i / bands, to = reach * (i + 1) / bands;
    if (to <= from) continue;
    const double t = 1.0 - (i + 0.5) / bands;
    SDL_SetRenderDrawColor(r_, 0x05, 0x08, 0x0d, Uint8(std::lround(150 * t * t)));
    SDL_Rect l, r;
    if (sides) {
      l = {box_.x - to, 0, to - from, fullH_};
      r = {box_.x + box_.w + from, 0, to - from, fullH_};
    } else {
      l = {0, box_.y - to, fullW_, to - from};
      r = {0, box_.y + box_.h + from, fullW_, to - from};
    }
    SDL_RenderFillRect(r_, &l);
    SDL_RenderFillRect(r_, &r);
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
}

void Renderer::beginStage() {
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  // A solid picture over the whole stage (the title, a room) is drawn first
  // anyway: clearing under it would fill every pixel once more for nothing.
  if (!firstItemCoversTheStage()) {
    SDL_SetRenderDrawColor(r_, 0x1d, 0x2a, 0x3a, 0xff);
    SDL_RenderClear(r_);
  }
  paintFrame();
}

void Renderer::setStageViewport() {
  // Everything below is drawn in the stage's box: positions and clip
  // rectangles are relative to it.
  if (box_.w < fullW_ || box_.h < fullH_) {
    const SDL_Rect vp{box_.x, box_.y, box_.w, box_.h};
    SDL_RenderSetViewport(r_, &vp);
  }
}

void Renderer::paintItems(size_t begin, size_t end) {
  bool clipping = false;
  SDL_Rect clip{};
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = items_[i];
    if (item.scissor) {
      const Rect& s = *item.scissor;
      const int x0 = int(std::lround(s.x * sx_)), y0 = int(std::lround(s.y * sy_));
      const int x1 = int(std::lround((s.x + s.w) * sx_)), y1 = int(std::lround((s.y + s.h) * sy_));
      if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
      const SDL_Rect want{x0, y0, x1 - x0, y1 - y0};
      if (!clipping || !SDL_RectEquals(&want, &clip)) {
        clip = want;
        clipping = true;
        SDL_RenderSetClipRect(r_, &clip);
      }
    } else if (clipping) {
      clipping = false;
      SDL_RenderSetClipRect(r_, nullptr);
    }
    switch (item.kind) {
      case DrawItem::Kind::Art: drawArt(item); break;
      case DrawItem::Kind::Text: drawText(item); break;
      case DrawItem::Kind::Bitmap: drawBitmap(item); break;
      case DrawItem::Kind::Batch: drawBatch(item); break;
    }
  }
  if (clipping) SDL_RenderSetClipRect(r_, nullptr);
}

void Renderer::paint() {
  if (!composeFrame()) {
    beginStage();
    setStageViewport();
    paintItems(0, items_.size());
  }
  // Read-backs and anything drawn after see the whole output again.
  SDL_RenderSetViewport(r_, nullptr);
  if (now_ - lastSweep_ > std::chrono::seconds(1)) sweep();
}

bool Renderer::chooseMovingPart() {
  const size_t n = items_.size();
  if (lastPrints_.size() != n || n == 0) {
    // Another list (another screen, a panel opened): drawn as it is; the
    // next frame shows what moves on it.
    moving_ = false;
    return false;
  }
  size_t lowest = n;  // the lowest item that changed since the last frame
  for (size_t i = 0; i < n && lowest == n; ++i)
    // Sprite batches move whether or not they did this once (the snow's
    // far flakes move every other frame).
    if (prints_[i] != lastPrints_[i] || items_[i].kind == DrawItem::Kind::Batch) lowest = i;
  if (!moving_) {
    if (lowest == n) return false;  // drawn again as it was (a repaint)
    moving_ = true;
    moveFrom_ = lowest;
    belowRuns_ = 0;
    recentLowest_ = lowest;
    recentFrames_ = 0;
    return true;
  }
  if (lowest < moveFrom_) {
    // Something under the moving part changed: the layer is made again.
    // When it goes on changing it joins the moving part.
    if (++belowRuns_ >= 2) {
      moveFrom_ = lowest;
      belowRuns_ = 0;
    }
  } else {
    belowRuns_ = 0;
  }
  // A part that has stopped moving (a panel that slid in and stays) goes
  // back into the layer: the moving part starts at what changed lately.
  recentLowest_ = std::min(recentLowest_, lowest);
  if (++recentFrames_ >= kNarrowAfterFrames) {
    if (recentLowest_ < n && recentLowest_ > moveFrom_) moveFrom_ = recentLowest_;
    recentLowest_ = n;
    recentFrames_ = 0;
  }
  return true;
}

void Renderer::dropLayer() {
  if (under_.tex) SDL_DestroyTexture(under_.tex);
  under_ = Layer{};
}

bool Renderer::makeLayer(uint64_t print) {
  Layer& l = under_;
  l.made = false;
  if (l.tex && (l.w != fullW_ || l.h != fullH_)) {
    SDL_DestroyTexture(l.tex);
    l.tex = nullptr;
  }
  if (!l.tex) {
    // In the output's own format: the copy of it each frame is a plain copy
    // of rows, and everything drawn into it blends as it would on the output.
    l.tex = SDL_CreateTexture(r_, outputFormat_, SDL_TEXTUREACCESS_TARGET, fullW_, fullH_);
    if (!l.tex) return false;
    l.w = fullW_;
    l.h = fullH_;
  }
  if (SDL_SetRenderTarget(r_, l.tex) != 0) return false;
  const FrameStats before = stats_;
  const size_t deferred = art_.stats().standInsDeferred;
  beginStage();
  setStageViewport();
  paintItems(0, moveFrom_);
  SDL_SetRenderTarget(r_, nullptr);
  l.complete = stats_.missingArt == before.missingArt && stats_.standIns == before.standIns;
  l.retry = art_.stats().standInsDeferred > deferred;
  l.uploads = art_.stats().uploads;
  l.print = print;
  l.made = true;
  return true;
}

void Renderer::touchArt(size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = items_[i];
    if (item.kind != DrawItem::Kind::Art) continue;
    const double scale = scaleOf(item.m);
    if (item.glow && item.glow->alpha > 0) {
      double px = 0, py = 0;
      art_.glow(item.clip->art(), scale, *item.glow, &px, &py);
    }
    art_.art(item.clip->art(), scale);
  }
}

bool Renderer::composeFrame() {
  composed_ = false;
  layerMade_ = false;
  if (!compose_ || !software_ || !SDL_RenderTargetSupported(r_)) {
    dropLayer();
    return false;
  }
  if (!chooseMovingPart() || moveFrom_ == 0) return false;
  Fingerprint f;
  for (size_t i = 0; i < moveFrom_; ++i) f.add(prints_[i]);
  for (int v : {fullW_, fullH_, box_.x, box_.y, box_.w, box_.h}) f.add(v);
  const Layer& l = under_;
  const bool stands =
      l.made && l.print == f.h && !l.retry && (l.complete || l.uploads == art_.stats().uploads);
  if (stands) {
    touchArt(0, moveFrom_);
    // A layer that lacked a picture keeps the frame from counting as whole.
    if (!l.complete) ++stats_.missingArt;
  } else {
    if (!makeLayer(f.h)) return false;
    layerMade_ = true;
  }
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetTextureBlendMode(l.tex, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r_, l.tex, nullptr, nullptr);
  ++stats_.drawCalls;
  setStageViewport();
  paintItems(moveFrom_, items_.size());
  composed_ = true;
  return true;
}

void Renderer::drawArt(const DrawItem& item) {
  const std::string& id = item.clip->art();
  const std::optional<Rect> box = ArtCatalog::instance().bounds(id);
  if (!box) {
    if (warned_.insert(id).second) std::fprintf(stderr, "art: no picture named %s\n", id.c_str());
    return;
  }
  const double scale = scaleOf(item.m);
  if (item.glow && item.glow->alpha > 0) {
    double px = 0, py = 0;
    if (SDL_Texture* halo = art_.glow(id, scale, *item.glow, &px, &py)) {
      // The vertex colour tints the white halo (texture colour mod is not
      // applied to geometry by every SDL renderer).
      drawQuad(halo, item.m, Rect{box->x - px, box->y - py, box->w + 2 * px, box->h + 2 * py},
               item.alpha * item.glow->alpha, item.glow->color & 0xffffff);
    } else {
      ++stats_.missingArt;
    }
  }
  if (offOutput(toWindow(item.m, box->x, box->y), toWindow(item.m, box->x + box->w, box->y),
                toWindow(item.m, box->x, box->y + box->h),
                toWindow(item.m, box->x + box->w, box->y + box->h)))
    return;  // a parked panel: its picture is not even asked for
  ArtCache::Found found;
  SDL_Texture* tex = art_.art(id, scale, &found);
  if (!tex) {
    ++stats_.missingArt;
    return;
  }
  if (!found.exact) ++stats_.standIns;
  ++stats_.items;
  if (copyPixelForPixel(tex, found.tiles, found.opaque, item.m, *box, item.alpha)) return;
  // A solid picture at full opacity is a plain copy: no blending per pixel.
  SDL_SetTextureBlendMode(tex, found.opaque && item.alpha >= 1 ? SDL_BLENDMODE_NONE
                                                               : SDL_BLENDMODE_BLEND);
  drawQuad(tex, item.m, *box, item.alpha);
}

bool Renderer::offOutput(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d) const {
  // A panel waiting above the stage, a text scrolled away: nothing of it
  // would land, and the software renderer would still prepare the copy.
  const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return x1 <= 0 || y1 <= 0 || x0 >= float(outW_) || y0 >= float(outH_);
}

bool Renderer::copyPixelForPixel(SDL_Texture* tex, const TileMap* tiles, bool opaque,
                                 const Matrix& m, const Rect& local, double alpha,
                                 double slack, double anchorX) {
  // The software renderer copies a quad that is a rectangle, but truncates
  // its corners to whole pixels: a quad a hair narrower than its texture
  // would be stretched, several times slower than a copy. Others draw quads
  // as fast as copies.
  if (!software_ || m.b != 0 || m.c != 0) return false;
  int texW = 0, texH = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) return false;
  const SDL_FPoint a = toWindow(m, local.x, local.y);
  const SDL_FPoint b = toWindow(m, local.x + local.w, local.y + local.h);
  const float dw = (b.x - a.x) - float(texW), dh = (b.y - a.y) - float(texH);
  if (std::abs(dw) > std::max(0.5, slack * texW) || std::abs(dh) > std::max(0.5, slack * texH))
    return false;
  if (offOutput(a, b, a, b)) return true;
  const int x0 = int(std::lround(a.x + dw * anchorX)), y0 = int(std::lround(a.y));
  const Uint8 alphaMod = alphaByte(alpha);
  SDL_SetTextureAlphaMod(tex, alphaMod);
  auto copy = [&](const SDL_Rect& src, bool solid) {
    SDL_SetTextureBlendMode(tex, solid && alphaMod == 255 ? SDL_BLENDMODE_NONE
                                                          : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{x0 + src.x, y0 + src.y, src.w, src.h};
    SDL_RenderCopy(r_, tex, &src, &dst);
    ++stats_.drawCalls;
  };
  if (tiles && tiles->w == texW && tiles->h == texH) {
    // Only the pieces that show; the solid ones without blending.
    for (const TileMap::Run& run : tiles->runs) copy({run.x, run.y, run.w, run.h}, run.solid);
  } else {
    copy({0, 0, texW, texH}, opaque);
  }
  // Each copy took its modulation when queued; quads carry their own.
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

void Renderer::drawText(const DrawItem& item) {
  const auto& tf = static_cast<const TextField&>(*item.clip);
  if (tf.text().empty()) return;
  const TextStyle& st = tf.style();
  if (!(st.size > 0)) return;
  // Glyphs are rendered at the pixel size they cover vertically on the
  // output; the quad stretches them like the stage horizontally.
  const double k = sy_ * std::hypot(item.m.c, item.m.d);
  const int px = int(std::lround(std::min(st.size * k, 1000.0)));
  if (px < 1) return;
  const double perLocal = px / st.size;  // font pixels per local unit
  TextKey key;
  key.text = tf.text();
  key.face = (st.font == Font::Serif ? 2 : 0) + (st.bold ? 1 : 0);
  key.pixelSize = px;
  key.wrapPx = std::max(1, int(std::lround((tf.width() - 2 * kGutter) * perLocal)));
  key.maxHeightPx = int(std::lround((tf.height() - kGutter) * perLocal));
  key.align = int(st.align);
  key.color = st.color & 0xffffff;
  if (key.maxHeightPx < 1) return;

  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = fonts_.get(st.font, st.bold, px);
    if (!font) return;
    it = texts_.emplace(key, makeText(key, font)).first;
  }
  TextEntry& e = it->second;
  e.lastUsed = now_;
  if (!e.tex) return;
  ++stats_.items;
  const Rect box{kGutter, kGutter, e.w / perLocal, e.h / perLocal};
  // Glyphs come in whole pixel sizes, a hair off the stage's scale: copied
  // as they are (at most 3 % off, held at their alignment) they stay sharp
  // and cost a copy instead of a stretch.
  const double anchor = st.align == Align::Center ? 0.5 : st.align == Align::Right ? 1 : 0;
  if (copyPixelForPixel(e.tex, &e.tiles, false, item.m, box, item.alpha, 0.03, anchor)) return;
  drawQuad(e.tex, item.m, box, item.alpha);
}

// One texture of the whole box width: lines rendered one by one, placed by
// the alignment, their coverage merged, in the text colour.
Renderer::TextEntry Renderer::makeText(const TextKey& key, TTF_Font* font) {
  TextEntry e;
  const std::vector<std::string> lines = wrapLines(font, key.text, key.wrapPx);
  const int skip = std::max(1, TTF_FontLineSkip(font));
  const int w = key.wrapPx;
  const int h = int(std::min<long>(long(lines.size()) * skip, key.maxHeightPx));
  if (h <= 0) return e;
  std::vector<Uint8> cover(size_t(w) * size_t(h), 0);
  bool any = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) continue;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) continue;
    const int x0 = key.align == int(Align::Center) ? (w - s->w) / 2
                   : key.align == int(Align::Right) ? w - s->w
                                                     : 0;
    const int y0 = int(i) * skip;
    for (int y = std::max(0, -y0); y < s->h && y0 + y < h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                        size_t(y) * size_t(s->pitch));
      Uint8* dst = cover.data() + size_t(y0 + y) * size_t(w);
      for (int x = std::max(0, -x0); x < s->w && x0 + x < w; ++x) {
        const Uint8 a = Uint8(row[x] >> 24);
        Uint8& d = dst[x0 + x];
        if (a > d) {
          d = a;
          any = true;
        }
      }
    }
    SDL_FreeSurface(s);
  }
  if (!any) return e;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return e;
  const Uint32 rgb = key.color & 0xffffff;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                          size_t(y) * size_t(out->pitch));
    const Uint8* src = cover.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) row[x] = (Uint32(src[x]) << 24) | rgb;
  }
  e.tiles = mapTiles(static_cast<const uint32_t*>(out->pixels), w, h, size_t(out->pitch));
  e.tex = SDL_CreateTextureFromSurface(r_, out);
  SDL_FreeSurface(out);
  if (!e.tex) return e;
  SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
  e.w = w;
  e.h = h;
  return e;
}

SDL_Texture* Renderer::bufferTexture(std::map<const PixelBuffer*, BufferEntry>& cache,
                                     const PixelBuffer& buf,
                                     const std::shared_ptr<const PixelBuffer>* owner) {
  if (buf.width <= 0 || buf.height <= 0 ||
      buf.rgba.size() < size_t(buf.width) * size_t(buf.height) * 4)
    return nullptr;  // a buffer shorter than its size says: uploading it would read past its end
  BufferEntry& e = cache[&buf];
  // Another buffer may have been made where a freed one was.
  if (e.tex && owner && e.owner.lock().get() != owner->get()) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
  if (e.tex && (e.w != buf.width || e.h != buf.height)) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
  if (!e.tex) {
    e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, buf.width,
                              buf.height);
    if (!e.tex) {
      cache.erase(&buf);
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    e.w = buf.width;
    e.h = buf.height;
    e.version = buf.version + 1;  // force the upload below
    if (owner) e.owner = *owner;
  }
  if (e.version != buf.version) {
    uploadRgba(e.tex, nullptr, buf.rgba.data(), buf.width, buf.height, buf.width * 4, scratch_);
    e.version = buf.version;
  }
  e.lastUsed = now_;
  return e.tex;
}

void Renderer::drawBitmap(const DrawItem& item) {
  const auto& bc = static_cast<const BitmapClip&>(*item.clip);
  const std::shared_ptr<const PixelBuffer>& buf = bc.buffer();
  if (!buf) return;
  SDL_Texture* tex = bufferTexture(bitmaps_, *buf, &buf);
  if (!tex) return;
  drawQuad(tex, item.m, Rect{bc.offsetX(), bc.offsetY(), double(buf->width), double(buf->height)},
           item.alpha);
  ++stats_.items;
}

const Renderer::BufferEntry* Renderer::spriteAtSize(const PixelBuffer& buf, int w, int h) {
  if (!wellFormed(buf)) return nullptr;
  BufferEntry& e = sizedSprites_[{&buf, w, h}];
  if (!e.made || e.version != buf.version) {
    e.made = true;
    // The snow's own resampler: bilinear enlarging, averaged shrinking.
    PixelBuffer sized(w, h);
    drawScaled(sized, buf, 0, 0, double(w) / buf.width, double(h) / buf.height, 1);
    // Only the part that shows is kept: a blurred flake is mostly clear.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (sized.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 0) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    if (e.tex) SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
    e.version = buf.version;
    e.lastUsed = now_;
    if (x1 < x0) return &e;  // nothing to see: an entry without a texture
    e.x = x0;
    e.y = y0;
    e.w = x1 - x0 + 1;
    e.h = y1 - y0 + 1;
    e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, e.w, e.h);
    if (!e.tex) {
      sizedSprites_.erase({&buf, w, h});
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    uploadRgba(e.tex, nullptr, sized.rgba.data() + (size_t(y0) * size_t(w) + size_t(x0)) * 4, e.w,
               e.h, w * 4, scratch_);
  }
  e.lastUsed = now_;
  return &e;
}

void Renderer::drawBatch(const DrawItem& item) {
  const auto& batch = static_cast<const SpriteBatchClip&>(*item.clip);
  if (software_ && item.m.b == 0 && item.m.c == 0) {
    // Each sprite an unscaled blit of its picture resampled to its size on
    // the output, at whole pixels.
    const double kx = std::abs(item.m.a) * sx_, ky = std::abs(item.m.d) * sy_;
    for (const Sprite& s : batch.sprites()) {
      if (!s.buffer || !(s.alpha > 0) || s.scale == 0) continue;
      const int w = std::max(1, int(std::lround(s.buffer->width * std::abs(s.scale) * kx)));
      const int h = std::max(1, int(std::lround(s.buffer->height * std::abs(s.scale) * ky)));
      const BufferEntry* e = spriteAtSize(*s.buffer, w, h);
      if (!e || !e->tex) continue;
      const SDL_FPoint c = toWindow(item.m, s.x, s.y);
      const SDL_Rect dst{int(std::lround(c.x - w / 2.0)) + e->x,
                         int(std::lround(c.y - h / 2.0)) + e->y, e->w, e->h};
      SDL_SetTextureAlphaMod(e->tex, alphaByte(item.alpha * s.alpha));
      SDL_RenderCopy(r_, e->tex, nullptr, &dst);
    }
    ++stats_.items;
    return;
  }
  for (Group& g : groups_) g.verts.clear();
  size_t used = 0;
  size_t last = 0;
  for (const Sprite& s : batch.sprites()) {
    if (!s.buffer || !(s.alpha > 0) || s.scale == 0) continue;
    if (used == 0 || groups_[last].buffer != s.buffer) {
      size_t g = 0;
      while (g < used && groups_[g].buffer != s.buffer) ++g;
      if (g == used) {
        if (used == groups_.size()) groups_.push_back({});
        groups_[used].buffer = s.buffer;
        groups_[used].verts.clear();
        ++used;
      }
      last = g;
    }
    const double hw = s.buffer->width * s.scale / 2.0, hh = s.buffer->height * s.scale / 2.0;
    const SDL_Color c{255, 255, 255, alphaByte(item.alpha * s.alpha)};
    std::vector<SDL_Vertex>& v = groups_[last].verts;
    v.push_back({toWindow(item.m, s.x - hw, s.y - hh), c, {0, 0}});
    v.push_back({toWindow(item.m, s.x + hw, s.y - hh), c, {1, 0}});
    v.push_back({toWindow(item.m, s.x + hw, s.y + hh), c, {1, 1}});
    v.push_back({toWindow(item.m, s.x - hw, s.y + hh), c, {0, 1}});
  }
  for (size_t g = 0; g < used; ++g) {
    const std::vector<SDL_Vertex>& v = groups_[g].verts;
    SDL_Texture* tex = bufferTexture(sprites_, *groups_[g].buffer, nullptr);
    if (!tex) continue;
    const size_t quads = v.size() / 4;
    while (quadIndices_.size() < quads * 6) {
      const int b = int(quadIndices_.size() / 6) * 4;
      quadIndices_.insert(quadIndices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    SDL_RenderGeometry(r_, tex, v.data(), int(v.size()), quadIndices_.data(), int(quads * 6));
    ++stats_.drawCalls;
  }
  ++stats_.items;
}

void Renderer::sweep() {
  lastSweep_ = now_;
  // Every texture cache holds entries with a texture and when it was last drawn.
  auto drop = [&](auto& cache) {
    std::erase_if(cache, [&](auto& kv) {
      if (std::chrono::duration<double>(now_ - kv.second.lastUsed).count() <= kUnusedSeconds)
        return false;
      if (kv.second.tex) SDL_DestroyTexture(kv.second.tex);
      return true;
    });
  };
  drop(texts_);
  drop(sizedSprites_);
  drop(bitmaps_);
  drop(sprites_);
  fonts_.closeUnused(10);
}

}  // namespace fh
