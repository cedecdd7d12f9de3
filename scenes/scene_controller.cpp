#include "scenes/scene_controller.h"

#include "engine/runtime.h"
#include "scenes/answers.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

const SceneRow kScenes[] = {
    {"main", "Symbol266_113", "Symbol265_112", false,
     {{{&M::click1}}, {{&M::lock_taken}}, {{&M::knife_taken}}, {{&M::knife_taken}},
      {{&M::chain_taken}}, {{&M::book_taken}}, {{&M::wheeldone}}},
     {{"hammer", Item::Hammer, &M::hammer_taken}}},
    {"f1", "Symbol268_314", "Symbol267_313", true,
     {{{&M::crowbar_taken}}, {{&M::finalkey_hit}}, {{&M::shape_taken}}, {{&M::key1_taken}},
      // The attic spot waits for the hatch to be pulled open.
      {{&M::cloth_taken}, &M::chain_hit}, {{&M::gan_taken}}, {{&M::star1_taken}},
      {{&M::key2_taken}}, {{&M::num1836}}},
     {}},
    {"f2", "Symbol270_447", "Symbol269_446", false,
     {{{&M::finalkey_taken, &M::knife1_taken}}, {{&M::spanner_taken}}, {{&M::star2_taken}},
      {{&M::book1_taken}}},
     {}},
    {"f3", "Symbol272_478", "Symbol271_477", false,
     {{{&M::tool_taken}}, {{&M::star3_taken}}, {{&M::broom1_taken}}, {{&M::tupe_taken}},
      {{&M::num362}}},
     {}},
    {"f4", "Symbol274_543", "Symbol273_542", true, {{{&M::lock1_hit}}, {{&M::click9}}}, {}},
    {"f5", "Symbol276_554", "Symbol275_553", false,
     {{{&M::paper_taken}}, {{&M::spary_taken}}, {{&M::star2_taken}}},
     {{"stick", Item::Stick, &M::stick_taken}}},
    {"f6", "Symbol278_575", "Symbol277_574", false,
     {{{&M::towels_taken}}, {{&M::star4_taken}}, {{&M::battery_taken}}, {{&M::stone_taken}},
      {{&M::leafdone}}},
     {{"lock1", Item::Lock1, &M::lock1_taken}, {"paper2", Item::Paper2, &M::paper2_taken}}},
};

void setShown(const char* rootChild, bool shown) {
  if (Clip* c = GameClip::root().findChild(rootChild)) c->setVisible(shown);
}

const bool kRegistered = [] {
  for (const SceneRow& s : kScenes) {
    registerGameClip<SceneController>(s.controller, &s);
    registerGameClip<SceneWrapper>(s.wrapper);
    for (int k = 1; k <= int(s.spots.size()); ++k) registerGameClip<Spot>(spotClass(s, k));
  }
  return true;
}();

}  // namespace

std::span<const SceneRow> sceneRows() { return kScenes; }

std::string spotClass(const SceneRow& s, int k) { return std::string(s.label) + "_m" + std::to_string(k); }

SceneController::SceneController(const std::string& cls, const SceneRow* row)
    : GameClip(cls), row_(*row) {
  frame(1, [this] {
    stop();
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
      continue;
    }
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
  s.off(EventType::Click, numbered("m", k) + "_fun1");
  s.setButtonMode(false);
  raiseToTop(&s);
  M::HitClip = true;
  s.select = true;
  ClipRef spotRef = s.ref();
  after(10, [this, spotRef] {
    tween_fun();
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
  if (row_.upShown) setShown("Up_btn", root().upLeadsSomewhere());
  for (int k = 1; k <= int(row_.spots.size()); ++k) {
    Spot& s = spot(k);
    s.select = false;
    setChildIndex(&s, size_t(s.ind));
    s.gotoAndStop(1);
  }
  M::TopCount = 0;
  M::HitClip = false;
  clipFuns1();
  // The room views of the other spots stayed built while the close-up was open.
  for (int k = 1; k <= int(row_.spots.size()); ++k) tellCloseUpClosed(spot(k));
}

void SceneController::pickUp(const ScenePickup& p) {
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
