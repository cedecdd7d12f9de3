// Selecting an item (the one value the inventory keeps, drawn as its icon on
// frame 2) and the inspection panel that the four readable items open.
#include <cstdlib>

#include "engine/runtime.h"
#include "inventory/inventory.h"
#include "inventory/inventory_bar.h"
#include "inventory/items.h"

namespace fh {

namespace {

constexpr Point kPanelOpen{0, 0};
constexpr Point kPanelClosed{1000, 0};

int idFromName(const std::string& name) {
  // "md33" -> 33: the id follows the first two letters.
  return name.size() > 2 ? std::atoi(name.c_str() + 2) : 0;
}

}  // namespace

void Inventory::inventrys() {
  // The bar is new with each game: nothing is in hand.
  clearSelectionIcons();
  for (int n = 1; n <= host_->iconsInUse() && n <= kItemCount; ++n) {
    Clip* md = icon(n);
    if (!md) continue;  // no bar (off the play frames): nothing to arm
    if (auto* ic = dynamic_cast<InventoryIcon*>(md)) ic->id = n;
    md->setButtonMode(true);
    md->on(EventType::Press, "pannalscontentclicks", [this](const PointerEvent& e) {
      if (Clip* c = e.currentTarget.get()) pannalscontentclicks(*c);
    });
  }
  if (!bar()) return;
  Clip& btn = root_.need("panel/btn");
  btn.setButtonMode(true);
  btn.on(EventType::Press, "btncloserfuns", [this](const PointerEvent&) { btncloserfuns(); });
}

void Inventory::drawSelection() {
  if (!bar()) return;
  Clip& c = content();
  for (int id = 1; id <= host_->iconsInUse() && id <= kItemCount; ++id)
    c.need("md" + std::to_string(id)).gotoAndStop(1);
  for (size_t k = 0; k < held.size() && k < size_t(kSlotCount); ++k)
    c.need("nn" + std::to_string(k)).gotoAndStop(1);
  if (Clip* md = selected_ ? icon(idOf(*selected_)) : nullptr) md->gotoAndStop(2);
}

void Inventory::clearSelectionIcons() {
  selected_.reset();
  drawSelection();
}

void Inventory::prev() {
  if (bar()) root_.need("ntxt").gotoAndStop(1);
  clearSelectionIcons();
}

void Inventory::pannalscontentclicks(Clip& pressed) {
  const int n = idFromName(pressed.name());
  // Pressed again while held: it stays held, and the caption says how to put
  // it down (a new player expects a second tap to let go).
  if (isSelected(n) && panelPageOf(n) == 0)
    host_->say("You're holding it. Tap an empty place in the bar to put it down.");
  else if (!isSelected(n))
    host_->itemInHand(n);  // what it is called, once as it is taken
  pressed.setAlpha(1);
  auto& called = root_.needAs<FlyingCopy>("called");
  called.id = n;
  called.gotoAndStop(n);  // it stays in its resting place
  selected_ = Item(n);
  host_->tookInHand(n, pressed, called);
  drawSelection();
  same_obj_funs();
  const int page = panelPageOf(n);
  Clip& panel = root_.need("panel");
  if (page) {
    const int shown = panel.currentFrame();
    // Another page already open keeps the panel as it is; the icon is still selected.
    if (shown == 1 || shown == page) {
      panel.setPos(kPanelOpen.x, kPanelOpen.y);
      root_.raiseToTop(&panel);
      panel.gotoAndStop(page);
    }
  }
}

void Inventory::btncloserfuns() {
  prev();
  if (!bar()) return;
  Clip& panel = root_.need("panel");
  panel.setPos(kPanelClosed.x, kPanelClosed.y);
  panel.gotoAndStop(1);
}

void Inventory::panelAreaTapped() {
  panMdFun();
  root_.need("ntxt").gotoAndStop("end");
  root_.need("panel").gotoAndStop(1);
}

// ---- the panel ---------------------------------------------------------------------

namespace {

// `panel`: frame 1 closed, frames 2..5 the pages of items 33, 30, 29, 23.
class sdfdsfds_180 : public Clip {
 public:
  explicit sdfdsfds_180(const std::string& cls) : Clip(cls) {
    frame(1, [this] {
      stop();
      need("btn").setHitArea(Rect{-26, -26, 52, 52});
    });
    frame(2, [this] {
      openPage();
      // The paper's clue has been read (a panel drawn outside a game tells no one).
      if (Inventory* inv = Inventory::current()) inv->host().pageOpened(2);
    });
    for (int f = 3; f <= 8; ++f) frame(f, [this] { openPage(); });
  }

 private:
  // The dim behind a page only darkens: presses on the bar go through it to
  // the icons (the close area leaves the bar free too).
  void openPage() {
    stop();
    need("backdrop").setMouseEnabled(false);
  }
};

// The panel's close area: a tap anywhere on the open panel closes it.
class Symbol179copy2_181 : public Clip {
 public:
  explicit Symbol179copy2_181(const std::string& cls) : Clip(cls) {
    // The whole stage but the inventory bar, whose icons stay pressable.
    setHitArea(Rect{kBarWidth, 0, kStageWidth - kBarWidth, kStageHeight});
    frame(1, [this] {
      stop();
      setButtonMode(true);
      on(EventType::Click, "panMdFun", [](const PointerEvent&) {
        if (Inventory* inv = Inventory::current()) inv->panelAreaTapped();
      });
    });
  }
};

}  // namespace

const bool kPanelRegistered = [] {
  registerGameClip<sdfdsfds_180>("sdfdsfds_180");
  registerGameClip<Symbol179copy2_181>("Symbol179copy2_181");
  return true;
}();

}  // namespace fh
