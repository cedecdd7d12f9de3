/*
 * Runs a room's close-ups from one shared number, MyVar::TopCount: 0 for the room view, k while
 * spot k is open. The controller's frame 1 resets the spots, then reopens the recorded close-up or
 * arms the room. A tap goes through openSpot, which records the spot and shows its frame 2; the
 * wrapper's back button goes through dfun to endFun, which clears the number, restores the layers
 * and arms the room again.
 */
#include "scenes/scene_controller.h"

#include "engine/runtime.h"
#include "scenes/answers.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

void setShown(const char* rootChild, bool shown) {
  if (Clip* c = GameClip::root().findChild(rootChild)) c->setVisible(shown);
}

const bool kRegistered = [] {
  for (const SceneRow& s : sceneRows()) {
    registerGameClip<SceneController>(s.controller, &s);
    registerGameClip<SceneWrapper>(s.wrapper);
    for (int k = 1; k <= int(s.spots.size()); ++k) registerGameClip<Spot>(spotClass(s, k));
  }
  return true;
}();

}  // namespace

SceneController::SceneController(const std::string& cls, const SceneRow* row)
    : GameClip(cls), row_(*row) {
  frame(1, [this] {
    stop();
    // MoveFuns1 goes first: it notes each spot's resting layer, which would be wrong once
    // clipFuns1 has raised a reopened spot to the top.
    MoveFuns1();
    clipFuns1();
    for (const ScenePickup& p : row_.pickups) {
      need(p.child).setVisible(!*p.taken);
      if (*p.taken)
        disarm(p.child);
      else
        armPress(p.child, [this, &p] { pickUp(p); });
    }
    armDecor(*this);
  });
}

Spot::Spot(const std::string& cls) : GameClip(cls) {
  frame(2, [this] { armDecor(*this); });
}

namespace {
void tellCloseUpClosed(Clip& c) {
  if (auto* g = dynamic_cast<GameClip*>(&c)) g->closeUpClosed();
  for (size_t i = 0; i < c.numChildren(); ++i)
    if (Clip* k = c.childAt(i)) tellCloseUpClosed(*k);
}
}  // namespace

SceneController* SceneController::of(const Clip& c) {
  for (Clip* p = c.parent(); p; p = p->parent())
    if (auto* s = dynamic_cast<SceneController*>(p)) return s;
  return nullptr;
}

// Spots count from 1 but their rows from 0: k = 3 is the child m3 and row_.spots[2].
Spot& SceneController::spot(int k) const {
  auto* s = dynamic_cast<Spot*>(&need(numbered("m", k)));
  if (!s) layoutFault(className() + ": " + numbered("m", k) + " is not a spot");
  return *s;
}

Clip& SceneController::wrapperBack() const {
  Clip* b = parent() ? parent()->findChild("Down_btn") : nullptr;
  if (!b) layoutFault(className() + " is not inside a scene wrapper with a Down_btn");
  return *b;
}

void SceneController::MoveFuns1() {
  for (int k = 1; k <= int(row_.spots.size()); ++k) {
    Spot& s = spot(k);
    s.select = false;
    s.gotoAndStop(1);
    s.num = k;
    s.ind = childIndex(&s);
  }
}

void SceneController::clipFuns1() {
  const int n = int(row_.spots.size());
  // Only a hand-edited save can name a spot this scene does not have: open nothing.
  if (M::TopCount > n || M::TopCount < 0) M::TopCount = 0;
  // A close-up is still recorded as open: show it at once, without openSpot's delay. This pass
  // arms no spot; that waits until endFun calls here again with TopCount at 0.
  if (M::TopCount >= 1) {
    tween_fun();
    M::HitClip = true;
    Spot& s = spot(M::TopCount);
    s.gotoAndStop(2);
    raiseToTop(&s);
    return;
  }
  for (int k = 1; k <= n; ++k) {
    Spot& s = spot(k);
    if (retired(k)) {
      s.setButtonMode(false);
      armRetiredLook(s);  // what it shows now only says a line
      continue;
    }
    // While its flag is unset the spot gets no handler; the flag is read again the next time the
    // room is armed.
    if (Flag only = row_.spots[size_t(k - 1)].armedOnlyWhen; only && !*only) continue;
    s.setButtonMode(true);
    s.on(EventType::Click, numbered("m", k) + "_fun1",
         [this, k](const PointerEvent&) { openSpot(k); });
  }
}

void SceneController::openSpot(int k) {
  // The spot may have retired since it was armed in this visit.
  if (retired(k)) return;
  Spot& s = spot(k);
  // The handler goes before the delay starts, so a second tap within the 10 ms cannot open the
  // spot twice.
  s.off(EventType::Click, numbered("m", k) + "_fun1");
  s.setButtonMode(false);
  raiseToTop(&s);
  M::HitClip = true;
  s.select = true;
  ClipRef spotRef = s.ref();
  after(10, [this, spotRef] {
    tween_fun();
    // TopCount is recorded before frame 2 is entered, so the close-up's frame code already finds
    // its own number there.
    setFun();
    if (Clip* sp = spotRef.get()) sp->gotoAndStop(2);
  });
}

void SceneController::tween_fun() {
  setShown("Right_btn", false);
  setShown("Left_btn", false);
  // Up would leave the scene with the close-up still recorded as open.
  setShown("Up_btn", false);
  wrapperBack().setVisible(true);
}

void SceneController::setFun() {
  for (int k = 1; k <= int(row_.spots.size()); ++k)
    if (spot(k).select) M::TopCount = spot(k).num;
}

void SceneController::endFun() {
  wrapperBack().setVisible(false);
  setShown("Left_btn", true);
  setShown("Right_btn", true);
  if (row_.up.shown) setShown("Up_btn", root().upLeadsSomewhere());
  for (int k = 1; k <= int(row_.spots.size()); ++k) {
    Spot& s = spot(k);
    s.select = false;
    // Puts the raised spot back in its layer. With m1, m2, m3 at 3, 4, 5 and m1 raised to 5,
    // moving m1 to 3 brings the others back to 4 and 5.
    setChildIndex(&s, size_t(s.ind));
    s.gotoAndStop(1);
  }
  // Must be 0 before clipFuns1, which would otherwise open the close-up again instead of arming
  // the room.
  M::TopCount = 0;
  M::HitClip = false;
  clipFuns1();
  // The room views of the other spots stayed built while the close-up was open.
  for (int k = 1; k <= int(row_.spots.size()); ++k) tellCloseUpClosed(spot(k));
}

void SceneController::pickUp(const ScenePickup& p) {
  // The flag is checked and set before the item is handed over, so a repeated press cannot give it
  // twice.
  if (*p.taken) return;
  *p.taken = true;
  root().subtakeInv(p.item);
  need(p.child).setVisible(false);
  disarm(p.child);
}

SceneWrapper::SceneWrapper(const std::string& cls) : GameClip(cls) {
  frame(1, [this] {
    stop();
    Clip& back = need("Down_btn");
    back.setVisible(false);
    armClick("Down_btn", [this] { dfun(); });
  });
}

void SceneWrapper::dfun() {
  M::TopCount = 0;
  Clip& back = need("Down_btn");
  back.setVisible(false);
  back.gotoAndStop(1);
  auto* dor = dynamic_cast<SceneController*>(&need("dor"));
  if (!dor) layoutFault(className() + ": dor is not a scene controller");
  dor->endFun();
}

}  // namespace fh
