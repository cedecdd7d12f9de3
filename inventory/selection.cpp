// Selecting an item (its icon on frame 2) and the inspection panel that the
// four readable items open.
#include <cstdlib>

#include "engine/runtime.h"
#include "inventory/inventory_bar.h"
#include "inventory/items.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"

namespace fh {

namespace {

constexpr Point kPanelOpen{0, 0};
constexpr Point kPanelClosed{1000, 0};

int idFromName(const std::string& name) {
  // "md33" -> 33: the id follows the first two letters.
  return name.size() > 2 ? std::atoi(name.c_str() + 2) : 0;
}

}  // namespace

void Ads::inventrys() {
  for (int n = 1; n <= MyVar::total && n <= kItemCount; ++n) {
    Clip* md = icon(n);
    if (!md) continue;
    if (auto* ic = dynamic_cast<InventoryIcon*>(md)) ic->id = n;
    md->setButtonMode(true);
    md->on(EventType::Press, "pannalscontentclicks", [this](const PointerEvent& e) {
      if (Clip* c = e.currentTarget.get()) pannalscontentclicks(*c);
    });
  }
  if (Clip* btn = findChild("panel/btn")) {
    btn->setButtonMode(true);
    btn->on(EventType::Press, "btncloserfuns", [this](const PointerEvent&) { btncloserfuns(); });
  }
}

void Ads::pannalscontentclicks(Clip& pressed) {
  const int n = idFromName(pressed.name());
  // Pressed again while held: it stays held, and the caption says how to put
  // it down (a new player expects a second tap to let go).
  if (pressed.currentFrame() == 2 && panelPageOf(n) == 0)
    sayLine("You're holding it. Tap an empty place in the bar to put it down.");
  ans = n;
  anothermov = pressed.ref();
  pressed.setAlpha(1);
  if (auto* called = findAs<FlyingCopy>("called")) {
    dummyclip = called->ref();
    called->id = n;
    called->gotoAndStop(n);  // it stays in its resting place
  }
  clearSelectionIcons();
  pressed.gotoAndStop(2);
  same_obj_funs();
  const int page = panelPageOf(n);
  Clip* panel = findChild("panel");
  if (page && panel) {
    const int shown = panel->currentFrame();
    // Another page already open keeps the panel as it is; the icon is still selected.
    if (shown == 1 || shown == page) {
      panel->setPos(kPanelOpen.x, kPanelOpen.y);
      raiseToTop(panel);
      panel->gotoAndStop(page);
    }
  }
}

void Ads::btncloserfuns() {
  prev();
  if (Clip* panel = findChild("panel")) {
    panel->setPos(kPanelClosed.x, kPanelClosed.y);
    panel->gotoAndStop(1);
  }
}

void Ads::panMdFun() { btncloserfuns(); }

// ---- the panel ---------------------------------------------------------------------

namespace {

const Layout& panelLayout() {
  static const Layout l = [] {
    Layout p;
    p.frames = 8;
    auto& c = p.children;
    c.push_back(place("backdrop", "", "panel_backdrop", 2, 8, 0, 0));
    c.push_back(place("area", "Symbol179copy2_181", "", 2, 8, 0, 0));
    c.push_back(place("page", "qwDS", "page_paper2", 2, 2, 0, 0));
    c.push_back(place("page", "qwDS", "page_stick", 3, 3, 0, 0));
    c.push_back(place("page", "qwDS", "page_paper", 4, 4, 0, 0));
    c.push_back(place("page", "qwDS", "page_book1", 5, 5, 0, 0));
    c.push_back(place("btn", "", "page_close", 1, 8, 690, 70));
    return p;
  }();
  return l;
}

}  // namespace

// `panel`: frame 1 closed, frames 2..5 the pages of items 33, 30, 29, 23.
class sdfdsfds_180 : public Clip {
 public:
  sdfdsfds_180() : Clip(&panelLayout()) {
    setClassName("sdfdsfds_180");
    frame(1, [this] {
      stop();
      if (Clip* btn = findChild("btn")) btn->setHitArea(Rect{-26, -26, 52, 52});
    });
    frame(2, [this] {
      openPage();
      MyVar::hint1 = true;  // the paper's clue has been read
    });
    for (int f = 3; f <= 8; ++f) frame(f, [this] { openPage(); });
  }

 private:
  // The dim behind a page only darkens: presses on the bar go through it to
  // the icons (the close area leaves the bar free too).
  void openPage() {
    stop();
    if (Clip* b = findChild("backdrop")) b->setMouseEnabled(false);
  }
};
FH_REGISTER_CLIP(sdfdsfds_180);

// The panel's close area: a tap anywhere on the open panel closes it.
class Symbol179copy2_181 : public Clip {
 public:
  Symbol179copy2_181() {
    setClassName("Symbol179copy2_181");
    // The whole stage but the inventory bar, whose icons stay pressable.
    setHitArea(Rect{kBarWidth, 0, kStageWidth - kBarWidth, kStageHeight});
    frame(1, [this] {
      stop();
      setButtonMode(true);
      on(EventType::Click, "panMdFun", [](const PointerEvent&) {
        Ads* r = Ads::instance();
        if (!r) return;
        r->panMdFun();
        if (Clip* n = r->findChild("ntxt")) n->gotoAndStop("end");
        if (Clip* p = r->findChild("panel")) p->gotoAndStop(1);
      });
    });
  }
};
FH_REGISTER_CLIP(Symbol179copy2_181);

}  // namespace fh
