#include "shell/caption_line.h"

#include <memory>

#include "engine/runtime.h"
#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"
#include "shell/ui.h"

namespace fh {

namespace {

constexpr const char* kName = "caption_line";
// The stage is 800 x 480; the line sits above the bottom edge, clear of the
// bar on the left and the menu on the right.
constexpr double kW = 560, kH = 40;
constexpr double kX = (800 - kW) / 2, kY = 480 - kH - 10;
// A line longer than one row holds goes on a panel of two rows, its foot
// where the short one's is.
constexpr double kTallH = 64;
constexpr double kTextSize = 19;

// How wide the line is drawn in the caption's letters (the sans face at 19
// px): the advance of each printable ASCII letter of that face, in hundredths
// of its size; any other character counts as a wide one.
double lineWidth(const std::string& line) {
  static constexpr unsigned char kAdvance[95] = {
      23, 24, 40, 70, 51, 84, 61, 18, 26, 26, 43, 46, 22, 42, 20, 53,
      71, 36, 52, 55, 56, 54, 57, 50, 61, 57, 20, 22, 41, 50, 40, 44,
      72, 62, 60, 62, 73, 55, 52, 67, 75, 26, 26, 58, 50, 81, 70, 77,
      57, 77, 60, 58, 53, 72, 64, 97, 60, 57, 55, 33, 53, 33, 51, 57,
      30, 48, 56, 45, 56, 51, 33, 50, 54, 21, 21, 45, 24, 88, 56, 55,
      56, 56, 32, 41, 34, 52, 49, 73, 47, 51, 47, 30, 23, 30, 46};
  double w = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c >= 32 && c < 127) {
      w += kAdvance[c - 32];
    } else if ((c & 0xc0) != 0x80) {
      w += 70;  // the first byte of a letter beyond ASCII
    }
  }
  return w * kTextSize / 100;
}

// Shapes the box for the line: one row or two.
void fitTo(Clip& box, TextField& words, const std::string& line) {
  // The row's width less the field's margins and a little to spare.
  const bool tall = lineWidth(line) > kW - 36 - 12;
  const double h = tall ? kTallH : kH;
  if (box.numChildren() > 0) {
    Clip* panel = box.childAt(0);
    panel->setArt(tall ? "caption_panel_tall" : "caption_panel");
    panel->setPos(kW / 2, h / 2);
  }
  words.setSize(kW - 36, h - 8);
  words.setPos(18, tall ? 7 : 6);
  // In a close-up the way back is a button at the foot of the stage: the
  // line stands above it, so the button stays in sight while it shows.
  const double foot = MyVar::TopCount != 0 ? 414 : 470;
  box.setPos(kX, foot - h);
}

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
  auto words = std::make_unique<TextField>(kW - 36, kH - 8, ui::sans(kTextSize, ui::kPaper, Align::Center));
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

namespace {
double gSaidAt = -1;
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
  gSaidAt = r.now();
  fitTo(*box, *words, line);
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

bool captionSaidNow() {
  Runtime* r = Runtime::currentOrNull();
  return r && gSaidAt == r->now() && !captionShowing().empty();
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
