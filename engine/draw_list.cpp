/*
 * Flattens a clip tree into drawing items and hashes such a list, so that two frames can be
 * compared cheaply. The walk goes depth first and adds a clip before its children, which gives the
 * bottom-to-top order. Transform, opacity, scissor and inherited glow pass down as arguments, so
 * siblings don't affect each other. Items point back at their clips, and the hash reads content
 * through those pointers, so it must run before the tree changes.
 */
#include "engine/draw_list.h"

#include <algorithm>

#include "engine/bitmap.h"
#include "engine/text_field.h"

namespace fh {

namespace {

// No first rectangle means no limit yet. Disjoint boxes give zero size, not a negative one: x
// spans 0..10 and 20..25 yield x 20, w 0.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const double x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const double x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// Scissors are axis-aligned in stage space: the transformed box.
// A glow, like a filter on the clip, lights its whole picture: the art of
// every child that has no glow of its own (a part whose look is a child per
// frame glows as a whole).
void walk(const Clip& c, const Matrix& parentM, double parentAlpha, std::optional<Rect> scissor,
          const std::optional<Glow>& parentGlow, std::vector<DrawItem>& out) {
  if (!c.visible()) return;
  const double alpha = parentAlpha * c.alpha();
  // Drops the whole subtree, since opacity multiplies downwards: 0.5 inside 0.5 gives 0.25.
  if (alpha <= 0.001) return;
  // Uses the parent's matrix, before this clip's own is applied, so the mask stays put when the
  // clip moves.
  if (c.mask()) scissor = intersect(scissor, transformBox(parentM, *c.mask()));
  const Matrix m = parentM * c.localMatrix();
  DrawItem item;
  item.m = m;
  item.alpha = alpha;
  item.clip = &c;
  item.scissor = scissor;
  item.glow = c.glow() ? c.glow() : parentGlow;
  // The kind set here is what makes the static_casts in the fingerprint valid. These types come
  // before the art test, so a text field with an art id still becomes a Text item.
  if (dynamic_cast<const TextField*>(&c)) {
    item.kind = DrawItem::Kind::Text;
    out.push_back(item);
  } else if (dynamic_cast<const BitmapClip*>(&c)) {
    item.kind = DrawItem::Kind::Bitmap;
    out.push_back(item);
  } else if (dynamic_cast<const SpriteBatchClip*>(&c)) {
    item.kind = DrawItem::Kind::Batch;
    out.push_back(item);
  } else if (!c.art().empty()) {
    item.kind = DrawItem::Kind::Art;
    out.push_back(item);
  }
  // Comes after the item is stored, so this rectangle limits the children but not the clip's own
  // picture.
  if (c.clipRect()) scissor = intersect(scissor, transformBox(m, *c.clipRect()));
  for (size_t i = 0; i < c.numChildren(); ++i) walk(*c.childAt(i), m, alpha, scissor, item.glow, out);
}

}  // namespace

void buildDrawList(const Clip& root, std::vector<DrawItem>& out) {
  out.clear();
  walk(root, Matrix{}, 1.0, std::nullopt, std::nullopt, out);
}

namespace {

// FNV-1a over the bytes of plain values.
struct Fingerprint {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    // Hashes raw bytes, so pass plain scalars one by one; padding in a struct could change the
    // result.
    bytes(&v, sizeof v);
  }
  void add(const std::string& s) {
    // The length goes first so that a string's end can't blur into the next value.
    add(s.size());
    bytes(s.data(), s.size());
  }
};

}  // namespace

uint64_t drawListFingerprint(const std::vector<DrawItem>& items) {
  return drawListFingerprint(items.data(), items.size());
}

uint64_t drawListFingerprint(const DrawItem* items, size_t count) {
  Fingerprint f;
  f.add(count);
  for (size_t i = 0; i < count; ++i) {
    const DrawItem& it = items[i];
    f.add(int(it.kind));
    for (double v : {it.m.a, it.m.b, it.m.c, it.m.d, it.m.tx, it.m.ty, it.alpha}) f.add(v);
    f.add(it.scissor.has_value());
    if (it.scissor)
      for (double v : {it.scissor->x, it.scissor->y, it.scissor->w, it.scissor->h}) f.add(v);
    f.add(it.glow.has_value());
    if (it.glow) {
      f.add(it.glow->color);
      for (double v : {it.glow->blur, it.glow->strength, it.glow->alpha}) f.add(v);
    }
    switch (it.kind) {
      case DrawItem::Kind::Art: f.add(it.clip->art()); break;
      case DrawItem::Kind::Text: {
        const auto& tf = static_cast<const TextField&>(*it.clip);
        const TextStyle& st = tf.style();
        f.add(tf.text());
        f.add(int(st.font));
        f.add(st.size);
        f.add(st.color);
        f.add(int(st.align));
        f.add(st.bold);
        f.add(tf.width());
        f.add(tf.height());
        break;
      }
      case DrawItem::Kind::Bitmap: {
        const auto& bc = static_cast<const BitmapClip&>(*it.clip);
        // Hashes the buffer's address and version, not its pixels: a change in place shows only if
        // the version changes too.
        f.add(static_cast<const void*>(bc.buffer().get()));
        if (bc.buffer()) f.add(bc.buffer()->version);
        f.add(bc.offsetX());
        f.add(bc.offsetY());
        break;
      }
      case DrawItem::Kind::Batch:
        for (const Sprite& s : static_cast<const SpriteBatchClip&>(*it.clip).sprites()) {
          f.add(static_cast<const void*>(s.buffer));
          if (s.buffer) f.add(s.buffer->version);
          for (float v : {s.x, s.y, s.scale, s.alpha}) f.add(v);
        }
        break;
    }
  }
  return f.h;
}

}  // namespace fh
