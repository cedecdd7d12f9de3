/*
 * Gives clips their shared steps for restoring a look from progress flags, taking taps and handing
 * out items. A tap enters through a handler set by armClick or armPress, which records the tapped
 * child and its owner while the callback runs, so static helpers can answer without being passed a
 * clip. The use and step helpers then set a flag and move the timeline, whose later frames are
 * expected to unlock input and offer rewards. Inventory and input locking go through the one Ads
 * root, which must exist first.
 */
#include "scenes/game_clip.h"

#include <cstdio>
#include <cstdlib>

#include "engine/layout_library.h"
#include "engine/runtime.h"
#include "scenes/answers.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"

namespace fh {

GameClip::GameClip(const std::string& cls) : Clip(cls) {}

Ads& GameClip::root() {
  Ads* a = Ads::instance();
  if (!a) layoutFault("a clip of the house was built outside the game's root");
  return *a;
}

bool GameClip::holdOr(Flag f, std::string_view label) {
  // Stopping comes before the test, so a clear flag still leaves the clip resting on this frame,
  // ready for the caller to arm its target.
  stop();
  if (!*f) return false;
  if (frameOf(label) == 0) layoutFault(className() + " has no label \"" + std::string(label) + "\"");
  gotoAndStop(label);
  return true;
}

bool GameClip::holdOr(Flag f, int frame) {
  stop();
  if (!*f) return false;
  gotoAndStop(frame);
  return true;
}

void GameClip::showIf(std::string_view child, bool shown) { need(child).setVisible(shown); }

namespace {

// The tap being handled: the armed child and the clip that armed it. A
// handler may destroy either, so they are held by reference.
ClipRef gTapped, gTappedOwner;

// Saves the previous pair and puts it back on destruction, so a tap handled inside another one, or
// an early return, leaves the outer tap's answers pointing at the right clip.
class TapScope {
 public:
  TapScope(const ClipRef& target, const ClipRef& owner) : target_(gTapped), owner_(gTappedOwner) {
    gTapped = target;
    gTappedOwner = owner;
  }
  ~TapScope() {
    gTapped = target_;
    gTappedOwner = owner_;
  }
  TapScope(const TapScope&) = delete;
  TapScope& operator=(const TapScope&) = delete;

 private:
  ClipRef target_, owner_;
};

}  // namespace

void GameClip::armClick(std::string_view child, std::function<void()> fn) {
  Clip& c = need(child);
  c.setButtonMode(true);
  c.on(EventType::Click, "use", [fn = std::move(fn), owner = ref()](const PointerEvent& e) {
    TapScope scope(e.currentTarget, owner);
    fn();
  });
}

void GameClip::armPress(std::string_view child, std::function<void()> fn) {
  Clip& c = need(child);
  c.setButtonMode(true);
  c.on(EventType::Press, "take", [fn = std::move(fn), owner = ref()](const PointerEvent& e) {
    TapScope scope(e.currentTarget, owner);
    fn();
  });
}

Clip* GameClip::tapped() { return gTapped.get(); }
GameClip* GameClip::tappedOwner() { return dynamic_cast<GameClip*>(gTappedOwner.get()); }

bool GameClip::anySelected() {
  Ads* a = Ads::instance();
  return a && a->inventory().holding();
}

void GameClip::refuseHeldItem() {
  if (Clip* t = tapped(); t && anySelected()) refuseItem(*t);
}

Clip* GameClip::byArt(std::string_view art) const {
  for (size_t i = 0; i < numChildren(); ++i)
    if (Clip* c = childAt(i); c && c->art() == art) return c;
  return nullptr;
}

void GameClip::armUse(std::string_view target, ItemId item, Flag done, FrameAt from, bool lock,
                      const char* sound) {
  // The label and sound are kept as bare pointers until the tap, so callers must pass text that
  // lives on, such as string literals.
  armClick(target, [this, item, done, from, lock, sound] {
    // A failed use has already been answered inside useSelected; returning here leaves the flag,
    // input and timeline untouched, so the player can try again.
    if (!useSelected(item, done)) return;
    if (sound) actionSound(sound);
    if (lock) lockInput();
    if (from.label) gotoAndPlay(from.label);
    else gotoAndPlay(from.frame);
  });
}

void GameClip::armStep(std::string_view target, Flag done, int frame, bool play, const char* sound) {
  armClick(target, [this, done, frame, play, sound] {
    refuseHeldItem();
    if (sound) actionSound(sound);
    *done = true;
    if (play)
      gotoAndPlay(frame);
    else
      gotoAndStop(frame);
  });
}

void GameClip::disarm(std::string_view child) {
  Clip& c = need(child);
  c.setButtonMode(false);
  // These names must match the ones used in armClick and armPress, or the handlers would stay on.
  c.off(EventType::Click, "use");
  c.off(EventType::Press, "take");
}

void GameClip::lockInput() { root().DisabledFunc(); }
void GameClip::unlockInput() { root().EnabledFunc(); }

bool GameClip::selected(ItemId item) { return root().inventory().isSelected(item); }

bool GameClip::useSelected(ItemId item, Flag done) {
  if (!selected(item)) {
    answerFailedUse();
    return false;
  }
  *done = true;
  root().coomonremo();
  return true;
}

void GameClip::give(ItemId item) {
  Ads& r = root();
  if (item != Item::Star) {
    r.subtakeInv(item);
    return;
  }
  // Stars share one icon with a count: the first one enters the bar, the
  // others only raise the count.
  const bool first = MyVar::IconCount <= 0;
  // The test for the first star must precede this line: from 0, first is true and the count
  // becomes 1; the next star finds 1, so first is false and the count becomes 2.
  MyVar::IconCount += 1;
  r.icon_text();
  if (first)
    r.subtakeInv(idOf(Item::Star));
  else
    r.subtakeInv1(idOf(Item::Star));
}

void GameClip::offerReward(const Reward& rw) {
  if (!rw.child) return;
  Clip& obj = need(rw.child);
  obj.setVisible(!*rw.taken);
  if (*rw.taken) {
    disarm(rw.child);
    return;
  }
  // The reward is captured by value because callers may pass a temporary, as KnifeCabinet does.
  armPress(rw.child, [this, rw] {
    if (*rw.taken) return;
    *rw.taken = true;
    if (rw.before) rw.before(*this);
    give(rw.item);
    need(rw.child).setVisible(false);
    disarm(rw.child);
  });
}

bool GameClip::allStonesHit() { return MyVar::stone1_hit && MyVar::stone2_hit && MyVar::stone3_hit; }

void GameClip::showStoneUnlessDone() {
  if (allStonesHit()) return;
  if (Clip* md = root().icon(idOf(Item::Stone))) md->setAlpha(1);
}

Clip& GameClip::backButton() const {
  const Clip* wrapper = this;
  // Climbs three parents, from clip to spot to controller to wrapper, stopping early if the chain
  // ends.
  for (int i = 0; i < 3 && wrapper; ++i) wrapper = wrapper->parent();
  Clip* b = wrapper ? wrapper->findChild("Down_btn") : nullptr;
  if (!b) layoutFault(className() + " is not three levels inside a scene wrapper with a Down_btn");
  return *b;
}

Clip* GameClip::ancestorOf(std::string_view cls) const {
  for (Clip* p = parent(); p; p = p->parent())
    if (p->className() == cls) return p;
  return nullptr;
}

void GameClip::after(double ms, std::function<void()> fn) { rt().setTimeout(ms, ref(), std::move(fn)); }

}  // namespace fh
