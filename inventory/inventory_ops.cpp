// The inventory's bar: items arriving with their animation, leaving it, the
// stone coming back, and the stack counters.
#include <algorithm>

#include "engine/runtime.h"
#include "engine/text_field.h"
#include "inventory/inventory.h"
#include "inventory/inventory_bar.h"

namespace fh {

namespace {

std::vector<Inventory*>& live() {
  static std::vector<Inventory*> v;
  return v;
}

}  // namespace

Inventory::Inventory(Clip& root, std::unique_ptr<InventoryHost> host)
    : Inventory(root, std::move(host), own_) {}

Inventory::Inventory(Clip& root, std::unique_ptr<InventoryHost> host, std::vector<int>& held)
    : held(held), root_(root), host_(std::move(host)) {
  live().push_back(this);
}

Inventory::~Inventory() { std::erase(live(), this); }

Inventory* Inventory::current() {
  Runtime* r = Runtime::currentOrNull();
  if (!r) return nullptr;
  for (Inventory* inv : live())
    if (&inv->root_ == r->stage().root()) return inv;
  return nullptr;
}

bool Inventory::holds(int id) const { return std::find(held.begin(), held.end(), id) != held.end(); }

// Deliberately optional: off the play frames (the loader, the title, the
// final screen) there is no bar, and the operations that may run there draw
// nothing.
Clip* Inventory::bar() const { return root_.findChild("pannals"); }

Clip& Inventory::content() const {
  Clip* b = bar();
  if (!b)
    layoutFault(root_.className() + " has no bar \"pannals\" on frame " +
                std::to_string(root_.currentFrame()));
  return b->need("content");
}

Clip* Inventory::icon(int id) const {
  Clip* b = bar();
  if (!b || id < 1 || id > kItemCount) return nullptr;
  return &b->need("content/md" + std::to_string(id));
}

// The input lock is the stage's one switch, as the root's own.
void Inventory::lockInput() { rt().stage().setInputLocked(true); }
void Inventory::unlockInput() { rt().stage().setInputLocked(false); }

void Inventory::slotLayout() {
  if (!bar()) return;
  Clip& c = content();
  for (size_t k = 0; k < held.size(); ++k) {
    Clip* md = icon(held[k]);
    // A held list longer than the bar (a test's, never the game's) has no slot to show.
    Clip* nn = k < size_t(kSlotCount) ? &c.need("nn" + std::to_string(k)) : nullptr;
    if (md && nn) md->setPos(nn->x(), nn->y());
  }
}

// ---- arrivals -----------------------------------------------------------------

void Inventory::subtakeInv(int id) {
  lockInput();
  host_->playSound("object");
  // An item already held (a save that says otherwise) is never held twice.
  if (!holds(id)) held.insert(held.begin(), id);
  clearSelectionIcons();
  host_->itemArrived(id, false);
  if (Clip* md = icon(id)) md->setY(kNewIconY);
  auto& called = root_.needAs<FlyingCopy>("called");
  Clip& drops = root_.need("drops");
  called.setAlpha(1);
  called.setVisible(true);
  called.gotoAndStop(id);
  // It grows from the point the player just pressed.
  const Point p = rt().stage().pointer();
  called.setPos(p.x, p.y);
  called.setScale(0);
  drops.setPos(kArrivalCentre.x, kArrivalCentre.y);
  drops.setAlpha(0);
  drops.setScale(1.2);
  // With the player's reduced motion the glow behind a find is not drawn;
  // its tweens still run, so the arrival keeps its timing.
  drops.setVisible(!host_->reducedMotion());
  rt().tween(content(), TweenTo{}.toY(0), 200);
  rt().tween(drops, TweenTo{}.toAlpha(0.7), 300, Ease::QuadOut, [this, &drops] { zoomfun12(drops); });
  rt().tween(called, TweenTo{}.toPos(kArrivalCentre.x, kArrivalCentre.y).toScale(1.5), 300,
             Ease::QuadOut, [this, &called] { zoomfun12(called); });
}

void Inventory::zoomfun12(Clip&) {
  // The two tweens of the growth run side by side; whichever ends second goes on.
  if (++zm_ < 2) return;
  zm_ = 0;
  Clip& called = root_.need("called");
  Clip& drops = root_.need("drops");
  drops.setPos(called.x(), called.y());
  drops.setScale(1.2);
  rt().tween(drops, TweenTo{}.toAlpha(1).toScale(1), 300, Ease::BounceOut,
             [this, &drops] { zoomfun131(drops); });
}

void Inventory::zoomfun131(Clip& c) {
  ClipRef target = c.ref();
  rt().setTimeout(100, root_.ref(), [this, target] {
    if (Clip* t = target.get()) zoomfun1(*t);
  });
}

void Inventory::zoomfun1(Clip&) {
  Clip& called = root_.need("called");
  root_.need("drops").setX(kOffscreenX);
  lockInput();
  rt().tween(called, TweenTo{}.toPos(kFlightEnd.x, kFlightEnd.y).toScale(0.4), 400, Ease::SineIn,
             [this, &called] { forloop2(called); });
}

void Inventory::forloop2(Clip& c) {
  c.setX(kOffscreenX);
  c.setScale(1);
  root_.need("drops").setX(kOffscreenX);
  same_obj_funs();
  funloop();
}

void Inventory::funloop() {
  slotLayout();
  // Off the play frames there is no flying copy and nothing to pop.
  Clip* called = bar() ? &root_.need("called") : nullptr;
  const int shown = called ? called->currentFrame() : 0;
  Clip* pop = nullptr;
  double ms = 500;
  if (shown == 5) {
    pop = icon(5);
  } else if (shown == 7) {
    pop = icon(7);
    ms = 700;
  } else if (!held.empty()) {
    pop = icon(held[0]);
  }
  if (!pop) {
    unlockInput();
    return;
  }
  pop->setScale(0.8);
  rt().tween(*pop, TweenTo{}.toScale(1), ms, Ease::BounceOut, [this] { unlockInput(); });
}

void Inventory::subtakeInv1(int id) {
  lockInput();
  host_->playSound("object");
  clearSelectionIcons();
  host_->itemArrived(id, true);
  Clip& called = root_.need("called");
  called.setAlpha(1);
  called.setVisible(true);
  called.gotoAndStop(id);
  called.setPos(kArrivalCentre.x, kArrivalCentre.y);
  called.setScale(1);
  root_.need("drops").setPos(kArrivalCentre.x, kArrivalCentre.y);
  same_obj_funs();  // the label already shows the new count
  rt().tween(called, TweenTo{}.toScale(1.8), 400, Ease::QuadOut,
             [this, &called] { zoomfun123(called); });
}

void Inventory::zoomfun123(Clip& c) {
  rt().tween(c, TweenTo{}.toScale(1), 400, Ease::QuadOut, [this, &c] { forloop2(c); });
}

// ---- leaving the bar ----------------------------------------------------------------

void Inventory::coomonremo() {
  // Nothing in hand: nothing leaves (the callers use an item only once it is selected).
  if (!selected_) return;
  const int id = idOf(*selected_);
  std::erase(held, id);
  prev();
  if (Clip* md = icon(id)) md->setPos(kIconParked.x, kIconParked.y);
  slotLayout();
}

void Inventory::removeItem(Item it) {
  prev();
  if (Clip* md = icon(idOf(it))) md->setPos(kIconParked.x, kIconParked.y);
  std::erase(held, idOf(it));
  slotLayout();
}

void Inventory::putBack(Item it) {
  held.insert(held.begin(), idOf(it));
  funloop();
}

// ---- stack counters ---------------------------------------------------------------

void Inventory::writeCount(int id) {
  const int k = stackIndexOf(id);
  Clip* md = icon(id);
  if (k < 0 || !md) return;
  md->needAs<TextField>("gtxt").setText(host_->stackLabel(k));
}

void Inventory::same_obj_funs() {
  for (int id : {5, 7, 10, 14, 18}) writeCount(id);
}

}  // namespace fh
