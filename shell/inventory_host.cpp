// What the inventory asks of the game around it, answered by the root: its
// sounds, the stack counters of the progress, the answers' presentation and
// its record of the last item taken in hand. Also the root's one inventory
// operation that reads the progress: the stone coming back.
#include "inventory/inventory.h"
#include "inventory/item_names.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"

namespace fh {

namespace {

// An item's name is a short word in passing, not a line to read.
constexpr double kNameMs = 1500;

class RootInventoryHost final : public InventoryHost {
 public:
  explicit RootInventoryHost(Ads& root) : root_(root) {}

  void playSound(const char* name) override { root_.playSound(name); }
  std::string stackLabel(int k) const override {
    const double counts[] = {MyVar::IconCount, MyVar::IconCount1, MyVar::IconCount2,
                             MyVar::IconCount3, MyVar::IconCount4};
    return formatNumber(counts[k]);
  }
  int iconsInUse() const override { return MyVar::total; }
  void pageOpened(int page) override {
    if (page == 2) MyVar::hint1 = true;  // the paper's clue has been read
  }
  void tookInHand(int id, Clip& icon, Clip& called) override {
    root_.ans = id;
    root_.anothermov = icon.ref();
    root_.dummyclip = called.ref();
  }
  bool answersOn() const override { return fh::answersOn(); }
  bool reducedMotion() const override { return fh::reducedMotion(); }
  void say(const std::string& line) override { sayLine(line); }
  void actionSound(const char* name) override { fh::actionSound(name); }
  void itemInHand(int id) override {
    // The stick only ever opens for a look: say so, or players take it for
    // the tool that reaches under things.
    if (Item(id) == Item::Stick)
      sayLine("A walking stick, worn smooth. Nothing needs it; it just comes along.");
    else sayLine(inHandLine(id), kNameMs);
  }
  void itemArrived(int id, bool another) override {
    // A line the find itself has just said (a scrap under a board) keeps its place.
    if (!captionSaidNow()) sayLine(foundLine(id, another), kNameMs);
  }

 private:
  Ads& root_;
};

}  // namespace

std::unique_ptr<InventoryHost> inventoryHost(Ads& root) {
  return std::make_unique<RootInventoryHost>(root);
}

void Ads::addfun() {
  // The stone comes back unless all three targets are hit.
  if (MyVar::stone1_hit && MyVar::stone2_hit && MyVar::stone3_hit) return;
  inventory_.putBack(Item::Stone);
}

}  // namespace fh
