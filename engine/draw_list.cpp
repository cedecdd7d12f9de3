#include "engine/draw_list.h"

#include <algorithm>

#include "engine/bitmap.h"
#include "engine/text_field.h"

namespace fh {

namespace {

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const double x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const double x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// Scissors are axis-aligned in stage space: the transformed box.
void walk(const Clip& c, const Matrix& parentM, double parentAlpha, std::optional<Rect> scissor,
          std::vector<DrawItem>& out) {
  if (!c.visible()) return;
  const double alpha = parentAlpha * c.alpha();
  if (alpha <= 0.001) return;
  if (c.mask()) scissor = intersect(scissor, transformBox(parentM, *c.mask()));
  const Matrix m = parentM * c.localMatrix();
  DrawItem item;
  item.m = m;
  item.alpha = alpha;
  item.clip = &c;
  item.scissor = scissor;
  item.glow = c.glow();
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
  if (c.clipRect()) scissor = intersect(scissor, transformBox(m, *c.clipRect()));
  for (size_t i = 0; i < c.numChildren(); ++i) walk(*c.childAt(i), m, alpha, scissor, out);
}

}  // namespace

void buildDrawList(const Clip& root, std::vector<DrawItem>& out) {
  out.clear();
  walk(root, Matrix{}, 1.0, std::nullopt, out);
}

}  // namespace fh
