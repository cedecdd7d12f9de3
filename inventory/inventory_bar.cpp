#include "inventory/inventory_bar.h"

#include "engine/runtime.h"
#include "inventory/inventory.h"
#include "inventory/items.h"

namespace fh {

InventoryIcon::InventoryIcon(const std::string& cls) : Clip(cls) {
  setHitArea(Rect{-32, -32, 64, 64});  // the touch target, whatever the picture
  frame(1, [this] { stop(); });
  frame(2, [this] { stop(); });
}

namespace {

// The slot markers only show where an icon goes: taps pass through them.
class SlotMarker : public Clip {
 public:
  explicit SlotMarker(const std::string& cls) : Clip(cls) { setMouseEnabled(false); }
};

}  // namespace

castel_1223_252::castel_1223_252(const std::string& cls) : Clip(cls) {
  frame(1, [this] {
    stop();
    need("content").setMask(kBarWindow);
    for (const char* a : {"Up_Arr", "Down_Arr"}) need(a).setHitArea(Rect{-30, -22, 60, 44});
    arm();
    // Putting an item down: a tap on an empty slot or on the bar itself (the
    // slot markers take no taps, so both reach the bar's background)
    // deselects the held item. It belongs with the answers and goes with them.
    Clip& bg = need("bg");
    bg.setYieldsToControls(true);  // the arrows' touch areas reach over the bar
    bg.on(EventType::Click, "put_down", [](const PointerEvent&) {
      Inventory* inv = Inventory::current();
      if (!inv || !inv->host().answersOn() || !inv->holding()) return;
      inv->prev();
      inv->host().actionSound("put_down");
    });
  });
}

void castel_1223_252::arm() {
  Clip& content = need("content");
  // Arming again adds no second handler; neither arrow is ever disarmed.
  if (content.y() > -3500) {
    Clip& up = need("Up_Arr");
    up.setButtonMode(true);
    up.on(EventType::Press, "scroll", [this](const PointerEvent&) {
      if (need("content").y() > -3500) scrollBy(-kScrollStep);
    });
  }
  if (content.y() <= 0) {
    Clip& down = need("Down_Arr");
    down.setButtonMode(true);
    down.on(EventType::Click, "scroll", [this](const PointerEvent&) {
      if (need("content").y() < 0) scrollBy(kScrollStep);
    });
  }
}

void castel_1223_252::scrollBy(double dy) {
  // A bar drawn outside a game (the preview tool) has no inventory behind it.
  Inventory* inv = Inventory::current();
  if (!inv) return;
  Clip& content = need("content");
  // The input lock is the stage's one switch, as the root's own.
  rt().stage().setInputLocked(true);
  inv->prev();
  rt().tween(content, TweenTo{}.toY(content.y() + dy), 1000, Ease::QuadOut, [this] {
    rt().stage().setInputLocked(false);
    arm();
  });
}

FlyingCopy::FlyingCopy(const std::string& cls) : Clip(cls) {
  setMouseEnabled(false);
  setMouseChildren(false);
  for (int f = 1; f <= kItemCount; ++f) frame(f, [this] { stop(); });
}
// The bar's content (slot markers nn0..nn21 under icons md1..md40, the icon
// of a stackable item a StackIcon) is a plain layout of its own.
const bool kRegistered = [] {
  registerGameClip<InventoryIcon>("InventoryIcon");
  registerGameClip<InventoryIcon>("StackIcon");
  registerGameClip<SlotMarker>("SlotMarker");
  registerGameClip<castel_1223_252>("castel_1223_252");
  registerGameClip<FlyingCopy>("FlyingCopy");
  return true;
}();

}  // namespace fh
