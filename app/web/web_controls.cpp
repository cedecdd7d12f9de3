// What the browser tests read of the stage's controls: which control a tap
// at a stage point reaches, and every control a tap can reach now.
#include "app/web/web_controls.h"

#include <functional>
#include <sstream>

#include "app/script_driver.h"
#include "engine/stage.h"

namespace fh::web {
namespace {

const Clip* controlOf(const Clip* c) {
  for (; c; c = c->parent())
    if (c->buttonMode()) return c;
  return nullptr;
}

std::string pathOf(const Clip* c) {
  std::string p;
  for (; c; c = c->parent()) p = c->name() + (p.empty() ? "" : "/" + p);
  return p;
}

}  // namespace

std::optional<std::string> controlsQuery(Runtime& rt, const std::string& kind, const std::string& arg) {
  Stage& stage = rt.stage();
  if (kind == "hit") {
    double x = 0, y = 0;
    char comma = 0;
    std::istringstream in(arg);
    if (!(in >> x >> comma >> y) || comma != ',') return "?hit:X,Y";
    const Clip* t = stage.hitTest({x, y});
    const Clip* c = controlOf(t);
    return c ? pathOf(c) : t ? "-" + pathOf(t) : "-";
  }
  if (kind != "controls" || !stage.root()) return std::nullopt;
  // Every shown control with its centre on the stage, as "path x,y,w,h"
  // (its stage box) lines.
  std::ostringstream out;
  std::function<void(const Clip&)> walk = [&](const Clip& c) {
    if (!c.visible()) return;
    if (c.buttonMode()) {
      const Rect b = globalBounds(c);
      const Point mid{b.x + b.w / 2, b.y + b.h / 2};
      if (!b.empty() && mid.x >= 0 && mid.y >= 0 && mid.x < kStageWidth && mid.y < kStageHeight)
        out << pathOf(&c) << ' ' << b.x << ',' << b.y << ',' << b.w << ',' << b.h << '\n';
    }
    for (size_t i = 0; i < c.numChildren(); ++i) walk(*c.childAt(i));
  };
  walk(*stage.root());
  return out.str();
}

}  // namespace fh::web
