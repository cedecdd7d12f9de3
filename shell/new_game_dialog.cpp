// Play over a saved game asks first: "Start a new game?" with New game
// (Play as it always was: the save is deleted), Continue (the title's
// Continue) and a way back that changes nothing. Without a save, Play acts
// at once. The dialog wears the exit dialog's panel.
#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/ui.h"

namespace fh {

namespace {

using namespace ui;

constexpr const char* kDialog = "newgame_dlg";
constexpr double kHiddenY = -800;

void onClick(Clip* c, const char* key, std::function<void()> fn) {
  if (!c) return;
  c->setButtonMode(true);
  c->on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

void hide(Ads& r) {
  if (Clip* d = r.findChild(kDialog)) d->setPos(0, kHiddenY);
}

}  // namespace

class NewGameDialog : public Clip {
 public:
  NewGameDialog() : Clip(&layout()) {
    setClassName("NewGameDialog");
    setHitArea(Rect{0, 0, 800, 480});  // the title below takes no taps while it asks
    frame(1, [this] {
      stop();
      if (auto* no = findAs<TextField>("no")) {
        // A line of text made a button, with a finger's worth of height.
        no->setMouseEnabled(true);
        no->setHitArea(Rect{40, -6, 120, 36});
      }
      onClick(findChild("yes"), "yes", [] { answer(&Ads::playNow1); });
      onClick(findChild("cont"), "continue", [] { answer(&Ads::loadbtn_fun); });
      onClick(findChild("no"), "no", [] { answer(nullptr); });
      onClick(findChild("close"), "no", [] { answer(nullptr); });
    });
  }
  static const Layout& layout() {
    static const Layout l = [] {
      Layout t;
      auto& c = t.children;
      c.push_back(place("panel", "", "dialog_panel", 1, 1, 0, 0));
      c.push_back(text("question", 1, 1, 230, 150, 340, 40, sans(28, kAmber, Align::Center, true),
                       "Start a new game?"));
      c.push_back(text("note", 1, 1, 230, 192, 340, 30, sans(18, kSnow), "Your saved game will be lost."));
      c.push_back(button("yes", "btn_yes", 1, 1, 310, 274, "New game", 22));
      c.push_back(button("cont", "btn_continue", 1, 1, 490, 274, "Continue", 22));
      c.push_back(text("no", 1, 1, 300, 314, 200, 26, sans(18, kSnow, Align::Center, true), "Not now"));
      c.push_back(place("close", "", "btn_close", 1, 1, 560, 160));
      return t;
    }();
    return l;
  }

 private:
  static void answer(void (Ads::*then)()) {
    Ads* r = Ads::instance();
    if (!r) return;
    hide(*r);
    if (then) (r->*then)();
  }
};
FH_REGISTER_CLIP(NewGameDialog);

void Ads::playOrAsk() {
  if (!saveExists()) {
    playNow1();
    return;
  }
  if (Clip* d = findChild(kDialog)) {
    d->setPos(0, 0);
    raiseToTop(d);
  }
}

}  // namespace fh
