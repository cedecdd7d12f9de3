// The root's inventory operations: items arriving in the bar with their
// animation, leaving it, the stone coming back, and the stack counters.
#include <algorithm>

#include "engine/text_field.h"
#include "inventory/inventory_bar.h"
#include "inventory/items.h"
#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"

namespace fh {

Clip* Ads::icon(int id) const { return findChild("pannals/content/md" + std::to_string(id)); }

void Ads::clearSelectionIcons() {
  Clip* content = findChild("pannals/content");
  if (!content) return;
  for (int id = 1; id <= MyVar::total && id <= kItemCount; ++id)
    if (Clip* md = content->findChild("md" + std::to_string(id))) md->gotoAndStop(1);
  for (size_t k = 0; k < array.size(); ++k)
    if (Clip* nn = content->findChild("nn" + std::to_string(k))) nn->gotoAndStop(1);
}

void Ads::prev() {
  if (Clip* n = findChild("ntxt")) n->gotoAndStop(1);
  clearSelectionIcons();
}

void Ads::slotLayout() {
  Clip* content = findChild("pannals/content");
  if (!content) return;
  for (size_t k = 0; k < array.size(); ++k) {
    Clip* md = content->findChild("md" + std::to_string(array[k]));
    Clip* nn = content->findChild("nn" + std::to_string(k));
    if (md && nn) md->setPos(nn->x(), nn->y());
  }
}

// ---- arrivals -----------------------------------------------------------------

void Ads::subtakeInv(int id) {
  DisabledFunc();
  playSound("object");
  // An item already held (a save that says otherwise) is never held twice.
  if (std::find(array.begin(), array.end(), id) == array.end()) array.insert(array.begin(), id);
  clearSelectionIcons();
  if (Clip* md = icon(id)) md->setY(kNewIconY);
  Clip* called = findChild("called");
  Clip* drops = findChild("drops");
  if (!called || !drops) {
    funloop();
    return;
  }
  called->setAlpha(1);
  called->setVisible(true);
  called->gotoAndStop(id);
  // It grows from the point the player just pressed.
  const Point p = rt().stage().pointer();
  called->setPos(p.x, p.y);
  called->setScale(0);
  drops->setPos(kArrivalCentre.x, kArrivalCentre.y);
  drops->setAlpha(0);
  drops->setScale(1.2);
  // With the player's reduced motion the glow behind a find is not drawn;
  // its tweens still run, so the arrival keeps its timing.
  drops->setVisible(!reducedMotion());
  if (Clip* content = findChild("pannals/content")) rt().tween(*content, TweenTo{}.toY(0), 200);
  rt().tween(*drops, TweenTo{}.toAlpha(0.7), 300, Ease::QuadOut, [this, drops] { zoomfun12(*drops); });
  rt().tween(*called, TweenTo{}.toPos(kArrivalCentre.x, kArrivalCentre.y).toScale(1.5), 300,
             Ease::QuadOut, [this, called] { zoomfun12(*called); });
}

void Ads::zoomfun12(Clip&) {
  // The two tweens of the growth run side by side; whichever ends second goes on.
  if (++zm < 2) return;
  zm = 0;
  Clip* called = findChild("called");
  Clip* drops = findChild("drops");
  if (!called || !drops) return;
  drops->setPos(called->x(), called->y());
  drops->setScale(1.2);
  rt().tween(*drops, TweenTo{}.toAlpha(1).toScale(1), 300, Ease::BounceOut,
             [this, drops] { zoomfun131(*drops); });
}

void Ads::zoomfun131(Clip& c) {
  ClipRef target = c.ref();
  rt().setTimeout(100, ref(), [this, target] {
    if (Clip* t = target.get()) zoomfun1(*t);
  });
}

void Ads::zoomfun1(Clip&) {
  Clip* called = findChild("called");
  if (Clip* drops = findChild("drops")) drops->setX(kOffscreenX);
  DisabledFunc();
  if (!called) return;
  rt().tween(*called, TweenTo{}.toPos(kFlightEnd.x, kFlightEnd.y).toScale(0.4), 400, Ease::SineIn,
             [this, called] { forloop2(*called); });
}

void Ads::forloop2(Clip& c) {
  c.setX(kOffscreenX);
  c.setScale(1);
  if (Clip* drops = findChild("drops")) drops->setX(kOffscreenX);
  same_obj_funs();
  funloop();
}

void Ads::funloop() {
  slotLayout();
  Clip* called = findChild("called");
  const int shown = called ? called->currentFrame() : 0;
  Clip* pop = nullptr;
  double ms = 500;
  if (shown == 5) {
    pop = icon(5);
  } else if (shown == 7) {
    pop = icon(7);
    ms = 700;
  } else if (!array.empty()) {
    pop = icon(array[0]);
  }
  if (!pop) {
    EnabledFunc();
    return;
  }
  pop->setScale(0.8);
  rt().tween(*pop, TweenTo{}.toScale(1), ms, Ease::BounceOut, [this] { EnabledFunc(); });
}

void Ads::subtakeInv1(int id) {
  DisabledFunc();
  playSound("object");
  clearSelectionIcons();
  Clip* called = findChild("called");
  if (!called) {
    same_obj_funs();
    funloop();
    return;
  }
  called->setAlpha(1);
  called->setVisible(true);
  called->gotoAndStop(id);
  called->setPos(kArrivalCentre.x, kArrivalCentre.y);
  called->setScale(1);
  if (Clip* drops = findChild("drops")) drops->setPos(kArrivalCentre.x, kArrivalCentre.y);
  same_obj_funs();  // the label already shows the new count
  rt().tween(*called, TweenTo{}.toScale(1.8), 400, Ease::QuadOut,
             [this, called] { zoomfun123(*called); });
}

void Ads::zoomfun123(Clip& c) {
  rt().tween(c, TweenTo{}.toScale(1), 400, Ease::QuadOut, [this, &c] { forloop2(c); });
}

// ---- leaving the bar ----------------------------------------------------------------

void Ads::coomonremo() {
  Clip* selected = anothermov.get();
  if (selected) selected->gotoAndStop(1);
  for (size_t k = 0; k < array.size(); ++k)
    if (Clip* nn = findChild("pannals/content/nn" + std::to_string(k))) nn->gotoAndStop(1);
  const InventoryIcon* ic = dynamic_cast<const InventoryIcon*>(selected);
  const int id = ic ? ic->id : ans;
  std::erase(array, id);
  prev();
  if (selected) selected->setPos(kIconParked.x, kIconParked.y);
  slotLayout();
}

namespace {
void removeFixed(Ads& root, int id) {
  root.prev();
  if (Clip* md = root.icon(id)) md->setPos(kIconParked.x, kIconParked.y);
  std::erase(root.array, id);
  root.slotLayout();
}
}  // namespace

void Ads::star_used_fun() { removeFixed(*this, 5); }
void Ads::paperfun1() { removeFixed(*this, 33); }
void Ads::paperfun2() { removeFixed(*this, 29); }
void Ads::stickfun() { removeFixed(*this, 30); }
void Ads::bookfun() { removeFixed(*this, 23); }

void Ads::addfun() {
  if (MyVar::stone1_hit && MyVar::stone2_hit && MyVar::stone3_hit) return;
  array.insert(array.begin(), 2);
  funloop();
}

// ---- stack counters ---------------------------------------------------------------

namespace {
void writeCount(Ads& root, int id, double count) {
  if (Clip* md = root.icon(id))
    if (auto* t = md->findAs<TextField>("gtxt")) t->setText(formatNumber(count));
}
}  // namespace

void Ads::icon_text() { writeCount(*this, 5, MyVar::IconCount); }
void Ads::icon_hitted_text() { writeCount(*this, 5, MyVar::IconCount); }
void Ads::icon_text1() { writeCount(*this, 7, MyVar::IconCount1); }
void Ads::icon_hitted_text1() { writeCount(*this, 7, MyVar::IconCount1); }
void Ads::icon_text2() { writeCount(*this, 10, MyVar::IconCount2); }
void Ads::icon_hitted_text2() { writeCount(*this, 10, MyVar::IconCount2); }
void Ads::icon_text3() { writeCount(*this, 14, MyVar::IconCount3); }
void Ads::icon_hitted_text3() { writeCount(*this, 14, MyVar::IconCount3); }
void Ads::icon_text4() { writeCount(*this, 18, MyVar::IconCount4); }
void Ads::icon_hitted_text4() { writeCount(*this, 18, MyVar::IconCount4); }

void Ads::same_obj_funs() {
  icon_text();
  icon_text1();
  icon_text2();
  icon_text3();
  icon_text4();
}

}  // namespace fh
