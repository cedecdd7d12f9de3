// The inventory on its own: a root of nothing but the bar and its companions,
// and a host that records what it is asked. No shell, no game root.
#include <gtest/gtest.h>

#include "app/game_boot.h"
#include "engine/layout.h"
#include "engine/runtime.h"
#include "engine/text_field.h"
#include "inventory/inventory.h"
#include "inventory/inventory_bar.h"

namespace fh {
namespace {

struct FakeHost : InventoryHost {
  std::vector<std::string> log;
  bool answers = true;
  void playSound(const char* name) override { log.push_back(std::string("sound ") + name); }
  std::string stackLabel(int k) const override { return "count" + std::to_string(k); }
  int iconsInUse() const override { return kItemCount; }
  void pageOpened(int page) override { log.push_back("page " + std::to_string(page)); }
  void tookInHand(int id, Clip& icon, Clip& called) override {
    log.push_back("in hand " + std::to_string(id) + " " + icon.name() + " " + called.name());
  }
  bool answersOn() const override { return answers; }
  bool reducedMotion() const override { return false; }
  void say(const std::string& line) override { log.push_back("say " + line); }
  void actionSound(const char* name) override { log.push_back(std::string("action ") + name); }
};

const Layout& barOnlyLayout() {
  static const Layout l{1,
                        {},
                        {place("pannals", "castel_1223_252", "", 1, 1, 0, 0),
                         place("ntxt", "", "", 1, 1, 0, 0),
                         place("panel", "sdfdsfds_180", "", 1, 1, 1000, 0),
                         place("drops", "", "", 1, 1, -500, 200),
                         place("called", "FlyingCopy", "", 1, 1, -500, 200)}};
  return l;
}

class BarOnlyRoot : public Clip {
 public:
  BarOnlyRoot() : Clip(&barOnlyLayout()) {}
  FakeHost* host = new FakeHost;
  Inventory inventory{*this, std::unique_ptr<InventoryHost>(host)};
};

class InventoryService : public ::testing::Test {
 protected:
  // The bar's parts are laid out in the layout files, as the game's are.
  static void SetUpTestSuite() { loadArtOnce(); }
  Runtime rt;
  BarOnlyRoot& root = *static_cast<BarOnlyRoot*>(rt.stage().setRoot(std::make_unique<BarOnlyRoot>()));
  Inventory& inv = root.inventory;
  FakeHost& host = *root.host;
  void press(Clip& c) {
    const Point p = c.localToGlobal({0, 0});
    rt.stage().pointerDown(p);
    rt.stage().pointerUp(p);
    rt.step();
  }
};

TEST_F(InventoryService, TakesSelectsAndUsesWithoutTheShell) {
  EXPECT_EQ(Inventory::current(), &inv);
  inv.inventrys();
  inv.subtakeInv(idOf(Item::Book));
  inv.subtakeInv(idOf(Item::Star));
  rt.advance(1700);
  EXPECT_EQ(inv.held, (std::vector<int>{5, 9}));
  EXPECT_FALSE(rt.stage().inputLocked());
  EXPECT_EQ(inv.icon(5)->findAs<TextField>("gtxt")->text(), "count0");
  // A press on an icon takes its item in hand and tells the host, which keeps it.
  press(*inv.icon(9));
  EXPECT_EQ(inv.selected(), Item::Book);
  EXPECT_EQ(inv.icon(9)->currentFrame(), 2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"sound object", "sound object",
                                                "in hand 9 md9 called"}));
  inv.coomonremo();
  EXPECT_EQ(inv.held, std::vector<int>{5});
  EXPECT_FALSE(inv.holding());
  EXPECT_EQ(inv.icon(9)->currentFrame(), 1);
  EXPECT_EQ(inv.icon(9)->x(), kIconParked.x);
}

TEST_F(InventoryService, WithNoBarNothingIsDrawnAndTheHeldListStillHolds) {
  rt.stage().setRoot(std::make_unique<Clip>());  // a root without the bar
  Inventory bare(*rt.stage().root(), std::make_unique<FakeHost>());
  bare.held = {9, 4};
  bare.slotLayout();
  bare.prev();
  bare.putBack(Item::Stone);
  EXPECT_EQ(bare.held, (std::vector<int>{2, 9, 4}));
  EXPECT_EQ(bare.icon(9), nullptr);
  EXPECT_FALSE(rt.stage().inputLocked());
}

}  // namespace
}  // namespace fh
