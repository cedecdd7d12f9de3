/*
 * Turns the stage's draw list into calls on the page's painter, one frame at a time. draw() sets
 * the stage-to-canvas scales sx_ and sy_, has buildDrawList() fill items_, sends scissor changes
 * and passes each item to the method for its kind, which multiplies its matrix by those scales.
 * Bitmaps and sprites share bufferKey(), which gives pixel buffers numeric keys and uploads them
 * when the page lacks the current version. The begin and end calls bracket the drawing, and stats_
 * describes the latest draw.
 */
#include "app/web/web_draw.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/art_catalog.h"
#include "engine/stage.h"
#include "engine/text_field.h"

// The page's side is `Painter` in site/fernhollow.js. Transforms arrive as
// canvas matrices (a b c d e f, canvas pixels).
// clang-format off
EM_JS(void, fh_js_begin, (int w, int h), { Module.painter.begin(w, h); });
EM_JS(void, fh_js_end, (), { Module.painter.end(); });
EM_JS(void, fh_js_scissor, (double x, double y, double w, double h), {
  Module.painter.scissor(x, y, w, h);
});
EM_JS(int, fh_js_art, (int index, double a, double b, double c, double d, double e, double f,
                       double alpha, double scale, int glowColor, double glowBlur,
                       double glowStrength, double glowAlpha), {
  return Module.painter.art(index, a, b, c, d, e, f, alpha, scale, glowColor, glowBlur,
                            glowStrength, glowAlpha) ? 1 : 0;
});
EM_JS(void, fh_js_text, (const char* text, int face, int px, int wrapPx, int maxHeightPx,
                         int align, int color, double a, double b, double c, double d, double e,
                         double f, double alpha, double perLocal, double gutter), {
  Module.painter.text(UTF8ToString(text), face, px, wrapPx, maxHeightPx, align, color,
                      a, b, c, d, e, f, alpha, perLocal, gutter);
});
EM_JS(int, fh_js_has_buffer, (int key, double version), {
  return Module.painter.hasBuffer(key, version) ? 1 : 0;
});
// rgba is a byte address, so it indexes HEAPU8 directly. The subarray is a view of wasm memory,
// not a copy: it shows later changes, and growing the memory detaches it.
EM_JS(void, fh_js_put_buffer, (int key, double version, int w, int h, const void* rgba), {
  Module.painter.putBuffer(key, version, w, h, HEAPU8.subarray(rgba, rgba + w * h * 4));
});
EM_JS(void, fh_js_bitmap, (int key, double x, double y, double w, double h, double a, double b,
                           double c, double d, double e, double f, double alpha), {
  Module.painter.bitmap(key, x, y, w, h, a, b, c, d, e, f, alpha);
});
// HEAPF32 counts in floats, so the byte address is divided by 4: byte 4096 is element 1024. A
// sprite takes 5 floats, in the order batch() writes them.
EM_JS(void, fh_js_sprites, (const float* data, int count, double a, double b, double c, double d,
                            double e, double f), {
  Module.painter.sprites(HEAPF32.subarray(data >> 2, (data >> 2) + count * 5), count,
                         a, b, c, d, e, f);
});
// clang-format on

namespace fh::web {

namespace {

// Text boxes keep a 2 stage pixel margin on every side, as on the desktop.
constexpr double kGutter = 2;

// The longer of the two transformed unit axes: a matrix with a = 2, d = 3 and no skew gives 3. The
// canvas scales are not in it.
double scaleOf(const Matrix& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

}  // namespace

WebDraw::WebDraw(std::vector<std::string> artIds) {
  for (size_t i = 0; i < artIds.size(); ++i) artIndex_[artIds[i]] = int(i);
}

int WebDraw::artIndex(const std::string& id) const {
  auto it = artIndex_.find(id);
  return it == artIndex_.end() ? -1 : it->second;
}

void WebDraw::draw(const Clip& root, int width, int height) {
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  sx_ = width / kStageWidth;
  sy_ = height / kStageHeight;
  fh_js_begin(width, height);
  buildDrawList(root, items_);
  bool clipping = false;
  Rect clip;
  for (const DrawItem& item : items_) {
    if (item.scissor) {
      const Rect& s = *item.scissor;
      // Leaves clip and clipping as they are, since the page still holds the last rectangle sent.
      if (s.w <= 0 || s.h <= 0) continue;  // clipped away entirely
      if (!clipping || s.x != clip.x || s.y != clip.y || s.w != clip.w || s.h != clip.h) {
        clip = s;
        clipping = true;
        // Whole pixels, as the desktop's clip rectangles.
        const double x0 = std::round(s.x * sx_), y0 = std::round(s.y * sy_);
        // Both edges are rounded and the size is taken from them, so rectangles that share an edge
        // meet without a gap or overlap.
        const double x1 = std::round((s.x + s.w) * sx_), y1 = std::round((s.y + s.h) * sy_);
        fh_js_scissor(x0, y0, x1 - x0, y1 - y0);
      }
    } else if (clipping) {
      clipping = false;
      // Four times -1 stands for no scissor; a real rectangle cannot look like that, as its width
      // and height come out as 0 or more.
      fh_js_scissor(-1, -1, -1, -1);
    }
    switch (item.kind) {
      case DrawItem::Kind::Art: art(item); break;
      case DrawItem::Kind::Text: text(item); break;
      case DrawItem::Kind::Bitmap: bitmap(item); break;
      case DrawItem::Kind::Batch: batch(item); break;
    }
  }
  items_.clear();  // it points into the tree, which may change before the next frame
  fh_js_end();
}

void WebDraw::art(const DrawItem& item) {
  const std::string& id = item.clip->art();
  const int index = artIndex(id);
  if (index < 0) return;  // not in the catalogue: the game was told when it loaded
  const Matrix& m = item.m;
  const Glow g = item.glow && item.glow->alpha > 0 ? *item.glow : Glow{0, 0, 0, 0};
  const int ok = fh_js_art(index, m.a * sx_, m.b * sy_, m.c * sx_, m.d * sy_, m.tx * sx_,
                           m.ty * sy_, item.alpha, scaleOf(m), int(g.color & 0xffffff), g.blur,
                           g.strength, g.alpha);
  if (ok) {
    ++stats_.items;
  } else {
    ++stats_.missingArt;
  }
}

void WebDraw::text(const DrawItem& item) {
  const auto& tf = static_cast<const TextField&>(*item.clip);
  if (tf.text().empty()) return;
  const TextStyle& st = tf.style();
  // Written this way round to refuse NaN as well; size is a divisor below.
  if (!(st.size > 0)) return;
  // Glyphs at the pixel size they cover vertically on the canvas; the
  // transform stretches them like the stage horizontally (as on the desktop).
  const Matrix& m = item.m;
  const double k = sy_ * std::hypot(m.c, m.d);
  const int px = int(std::lround(std::min(st.size * k, 1000.0)));
  if (px < 1) return;
  // On a canvas 960 high sy_ is 2, so size 20 without item scaling gives px 40 and perLocal 2; a
  // field 104 wide then wraps at (104 - 4) * 2 = 200 pixels. perLocal comes from the rounded px,
  // so the wrap width matches the glyph size sent to the page.
  const double perLocal = px / st.size;
  const int wrapPx = std::max(1, int(std::lround((tf.width() - 2 * kGutter) * perLocal)));
  const int maxHeightPx = int(std::lround((tf.height() - kGutter) * perLocal));
  if (maxHeightPx < 1) return;
  const int face = (st.font == Font::Serif ? 2 : 0) + (st.bold ? 1 : 0);
  fh_js_text(tf.text().c_str(), face, px, wrapPx, maxHeightPx, int(st.align),
             int(st.color & 0xffffff), m.a * sx_, m.b * sy_, m.c * sx_, m.d * sy_, m.tx * sx_,
             m.ty * sy_, item.alpha, perLocal, kGutter);
  ++stats_.items;
}

int WebDraw::bufferKey(const PixelBuffer& buf, const std::shared_ptr<const PixelBuffer>* owner) {
  BufferSlot& slot = buffers_[&buf];
  // A new buffer may have been made where a freed one was: it gets a key of its own.
  const bool stale = owner && slot.owner.lock().get() != owner->get();
  // A new slot has key 0, which is never handed out because nextKey_ starts at 1. The weak owner
  // tells a reused address from the same buffer without keeping that buffer alive.
  if (slot.key == 0 || stale) {
    slot.key = nextKey_++;
    if (owner) slot.owner = *owner;
  }
  // The version lets changed pixels go up again under the same key, while a buffer the page
  // already has is not sent twice.
  if (!fh_js_has_buffer(slot.key, double(buf.version)))
    fh_js_put_buffer(slot.key, double(buf.version), buf.width, buf.height, buf.rgba.data());
  return slot.key;
}

void WebDraw::bitmap(const DrawItem& item) {
  const auto& bc = static_cast<const BitmapClip&>(*item.clip);
  const std::shared_ptr<const PixelBuffer>& buf = bc.buffer();
  // The upload reads width * height * 4 bytes from the pixel store, so a 10 by 10 buffer holding
  // fewer than 400 is refused.
  if (!buf || buf->width <= 0 || buf->height <= 0 ||
      buf->rgba.size() < size_t(buf->width) * size_t(buf->height) * 4)
    return;
  const int key = bufferKey(*buf, &buf);
  const Matrix& m = item.m;
  fh_js_bitmap(key, bc.offsetX(), bc.offsetY(), buf->width, buf->height, m.a * sx_, m.b * sy_,
               m.c * sx_, m.d * sy_, m.tx * sx_, m.ty * sy_, item.alpha);
  ++stats_.items;
}

void WebDraw::batch(const DrawItem& item) {
  const auto& batch = static_cast<const SpriteBatchClip&>(*item.clip);
  spriteScratch_.clear();
  // Flakes of a few kinds, interleaved: each buffer is looked up once a batch.
  seen_.clear();
  const PixelBuffer* last = nullptr;
  int lastKey = 0;
  for (const Sprite& s : batch.sprites()) {
    if (!s.buffer || !(s.alpha > 0) || s.scale == 0) continue;
    const PixelBuffer& b = *s.buffer;
    if (b.width <= 0 || b.height <= 0 || b.rgba.size() < size_t(b.width) * size_t(b.height) * 4)
      continue;
    if (s.buffer != last) {
      last = s.buffer;
      auto it = std::find_if(seen_.begin(), seen_.end(), [&](auto& p) { return p.first == last; });
      if (it == seen_.end()) {
        seen_.emplace_back(last, bufferKey(b, nullptr));
        it = seen_.end() - 1;
      }
      lastKey = it->second;
    }
    // The sprite call has no alpha of its own, so the item's is multiplied into each sprite. A key
    // fits a float exactly up to 16777216.
    spriteScratch_.insert(spriteScratch_.end(),
                          {float(lastKey), s.x, s.y, s.scale, float(item.alpha * s.alpha)});
  }
  const int count = int(spriteScratch_.size() / 5);
  if (count == 0) return;
  const Matrix& m = item.m;
  fh_js_sprites(spriteScratch_.data(), count, m.a * sx_, m.b * sy_, m.c * sx_, m.d * sy_,
                m.tx * sx_, m.ty * sy_);
  stats_.sprites += count;
  ++stats_.items;
}

}  // namespace fh::web
