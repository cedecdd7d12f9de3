// Play over a saved game asks first: "Start a new game?" with New game
// (Play as it always was: the save is deleted), Continue (the title's
// Continue) and a way back that changes nothing. Without a save, Play acts
// at once. The dialog wears the exit dialog's panel.
#include "engine/text_field.h"
#include "shell/ads.h"

namespace fh {

namespace {

constexpr const char* kDialog = "newgame_dlg";
constexpr double kHiddenY = -800;

void onClick(Clip& c, const char* key, std::function<void()> fn) {
  c.setButtonMode(true);
  c.on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

// The dialog lives on the title only (frame 2): elsewhere there is none to hide.
void hide(Ads& r) {
  if (Clip* d = r.findChild(kDialog)) d->setPos(0, kHiddenY);
}

class NewGameDialog : public Clip {
 public:
  explicit NewGameDialog(const std::string& cls) : Clip(cls) {
    setHitArea(Rect{0, 0, 800, 480});  // the title below takes no taps while it asks
    frame(1, [this] {
      stop();
      auto& no = needAs<TextField>("no");
      // A line of text made a button, with a finger's worth of height.
      no.setMouseEnabled(true);
      no.setHitArea(Rect{40, -6, 120, 36});
      onClick(need("yes"), "yes", [] { answer(&Ads::playNow1); });
      onClick(need("cont"), "continue", [] { answer(&Ads::loadbtn_fun); });
      onClick(no, "no", [] { answer(nullptr); });
      onClick(need("close"), "no", [] { answer(nullptr); });
    });
  }

 private:
  static void answer(void (Ads::*then)()) {
    Ads* r = Ads::instance();
    if (!r) return;
    hide(*r);
    if (then) (r->*then)();
  }
};
const bool kRegistered = registerGameClip<NewGameDialog>("NewGameDialog");

}  // namespace

void Ads::playOrAsk() {
  if (!saveExists()) {
    playNow1();
    return;
  }
  Clip& d = need(kDialog);  // Play is on the title, which holds the dialog
  d.setPos(0, 0);
  raiseToTop(&d);
}

}  // namespace fh
