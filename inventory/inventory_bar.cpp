#include "inventory/inventory_bar.h"

#include "engine/runtime.h"
#include "engine/text_field.h"
#include "inventory/inventory.h"
#include "inventory/items.h"

namespace fh {

namespace {

const Layout& iconLayout() {
  static const Layout l{2, {}, {place("ring", "", "icon_selected", 2, 2, 0, 0)}};
  return l;
}

Layout contentLayout() {
  Layout l;
  for (int k = 0; k < kSlotCount; ++k)
    l.children.push_back(place("nn" + std::to_string(k), "SlotMarker", "slot_marker", 1, 1, kSlotX,
                               kSlotTop + k * kSlotPitch));
  for (int id = 1; id <= kItemCount; ++id)
    l.children.push_back(place("md" + std::to_string(id),
                               stackIndexOf(id) >= 0 ? "StackIcon" : "InventoryIcon", itemArt(id),
                               1, 1, kIconRest.x, kIconRest.y));
  return l;
}

const Layout& barLayout() {
  static const Layout l = [] {
    Layout b;
    auto& c = b.children;
    c.push_back(place("bg", "", "bar_bg", 1, 1, 0, 0));
    c.push_back(place("content", "InventoryContent", "", 1, 1, 0, 0));
    c.push_back(place("frame", "qwDS", "bar_frame", 1, 1, 0, 0));
    // Up_Arr moves the icons up to show the next ones: it sits at the bottom.
    c.push_back(place("Up_Arr", "", "bar_down", 1, 1, 46, 410));
    c.push_back(place("Down_Arr", "", "bar_up", 1, 1, 46, 24));
    return b;
  }();
  return l;
}

const Layout& flyingLayout() {
  static const Layout l = [] {
    Layout f;
    f.frames = kItemCount;
    for (int id = 1; id <= kItemCount; ++id)
      f.children.push_back(place("pic", "", itemArt(id), id, id, 0, 0));
    return f;
  }();
  return l;
}

}  // namespace

InventoryIcon::InventoryIcon() : Clip(&iconLayout()) {
  setClassName("InventoryIcon");
  setHitArea(Rect{-32, -32, 64, 64});  // the touch target, whatever the picture
  frame(1, [this] { stop(); });
  frame(2, [this] { stop(); });
}
FH_REGISTER_CLIP(InventoryIcon);

StackIcon::StackIcon() {
  setClassName("StackIcon");
  auto label = std::make_unique<TextField>(30, 22, TextStyle{Font::Sans, 17, 0xf2efe6, Align::Center, true});
  label->setName("gtxt");
  label->setPos(8, 8);
  label->setText("0");
  addChild(std::move(label));
}
FH_REGISTER_CLIP(StackIcon);

class SlotMarker : public Clip {
 public:
  SlotMarker() {
    setClassName("SlotMarker");
    setMouseEnabled(false);
  }
};
FH_REGISTER_CLIP(SlotMarker);

class InventoryContent : public Clip {
 public:
  InventoryContent() : Clip(&layout()) { setClassName("InventoryContent"); }
  static const Layout& layout() {
    static const Layout l = contentLayout();
    return l;
  }
};
FH_REGISTER_CLIP(InventoryContent);

castel_1223_252::castel_1223_252() : Clip(&barLayout()) {
  setClassName("castel_1223_252");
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
FH_REGISTER_CLIP(castel_1223_252);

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

FlyingCopy::FlyingCopy() : Clip(&flyingLayout()) {
  setClassName("FlyingCopy");
  setMouseEnabled(false);
  setMouseChildren(false);
  for (int f = 1; f <= kItemCount; ++f) frame(f, [this] { stop(); });
}
FH_REGISTER_CLIP(FlyingCopy);

}  // namespace fh
