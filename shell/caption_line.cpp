#include "shell/caption_line.h"

#include <memory>

#include "engine/runtime.h"
#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/player_prefs.h"
#include "shell/ui.h"

namespace fh {

namespace {

constexpr const char* kName = "caption_line";
// The stage is 800 x 480; the line sits above the bottom edge, clear of the
// bar on the left and the menu on the right.
constexpr double kW = 560, kH = 40;
constexpr double kX = (800 - kW) / 2, kY = 480 - kH - 10;

Clip* captionClip(bool make) {
  Ads* root = Ads::instance();
  if (!root) return nullptr;
  for (size_t i = 0; i < root->numChildren(); ++i) {
    Clip* c = root->childAt(i);
    if (c && c->name() == kName) return c;
  }
  if (!make) return nullptr;
  auto box = std::make_unique<Clip>();
  box->setName(kName);
  box->setMouseEnabled(false);
  box->setMouseChildren(false);
  auto panel = std::make_unique<Clip>();
  panel->setName("panel");
  panel->setArt("caption_panel");
  panel->setPos(kW / 2, kH / 2);
  box->addChild(std::move(panel));
  auto words = std::make_unique<TextField>(kW - 36, kH - 8, ui::sans(19, ui::kPaper, Align::Center));
  words->setName("words");
  words->setPos(18, 6);
  box->addChild(std::move(words));
  box->setPos(kX, kY);
  box->setVisible(false);
  return root->addChild(std::move(box));
}

TextField* wordsOf(Clip* box) {
  if (!box || box->numChildren() < 2) return nullptr;
  return dynamic_cast<TextField*>(box->childAt(1));
}

}  // namespace

void sayLine(const std::string& line, double ms) {
  if (!answersOn() || line.empty()) return;
  Clip* box = captionClip(true);
  TextField* words = wordsOf(box);
  if (!box || !words) return;
  Runtime& r = rt();
  r.tweens().killOf(box->ref());
  if (auto* root = Ads::instance()) root->raiseToTop(box);
  words->setText(line);
  box->setVisible(true);
  box->setAlpha(0);
  r.tween(*box, TweenTo{}.toAlpha(1), 150, Ease::Linear);
  // Each line gets its own timer; only the one still showing its own line fades.
  ClipRef ref = box->ref();
  r.setTimeout(ms, ref, [ref, line] {
    Clip* b = ref.get();
    TextField* w = wordsOf(b);
    if (!b || !w || w->text() != line || !b->visible()) return;
    rt().tween(*b, TweenTo{}.toAlpha(0), 250, Ease::Linear, [ref] {
      if (Clip* bb = ref.get()) {
        bb->setVisible(false);
        if (TextField* ww = wordsOf(bb)) ww->setText("");
      }
    });
  });
}

std::string captionShowing() {
  Clip* box = captionClip(false);
  TextField* w = wordsOf(box);
  return box && w && box->visible() ? w->text() : "";
}

void hideCaption() {
  Clip* box = captionClip(false);
  if (!box) return;
  rt().tweens().killOf(box->ref());
  box->setVisible(false);
  if (TextField* w = wordsOf(box)) w->setText("");
}

namespace {

// A short side-to-side shake that leaves the clip exactly where it was: it
// moves only the clip's nudge, never its position, so a timeline that later
// animates the clip still does.
void shake(Clip& c, double amp, int swings, double swingMs) {
  ClipRef ref = c.ref();
  for (int k = 0; k <= swings; ++k) {
    const double dx = k == swings ? 0 : (k % 2 == 0 ? amp : -amp) * (1.0 - static_cast<double>(k) / swings);
    rt().setTimeout(k * swingMs, ref, [ref, dx] {
      if (Clip* cc = ref.get()) cc->setNudge(dx);
    });
  }
}

// The answers' sounds go straight to the runtime: the root's record of the
// last effect (subSoundObj) belongs to the game's own four sounds.
void answerSound(const char* name) {
  Ads* root = Ads::instance();
  if (!root || root->ef_mut || !name) return;
  rt().playSound(name, 1);
}

}  // namespace

void refuseItem(Clip& target, const std::string& line) {
  if (!answersOn()) return;
  shake(target, 6, 4, 45);
  answerSound("refuse");
  // The shake is over in a blink and the sound may be off: the words stay.
  static const char* const kPlain[] = {"That doesn't work here.", "No use here.", "Nothing happens. Not that, not here."};
  static unsigned next = 0;
  sayLine(!line.empty() ? line : kPlain[next++ % 3]);
}

void rattleLocked(Clip& target, const std::string& line, const char* sound) {
  if (!answersOn()) return;
  shake(target, 3, 6, 30);
  answerSound(sound ? sound : "locked");
  if (!line.empty()) sayLine(line);
}

void actionSound(const char* name) {
  if (answersOn()) answerSound(name);
}

}  // namespace fh
