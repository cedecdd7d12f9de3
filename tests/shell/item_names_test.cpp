// Items are named on screen: taken in hand, the caption says what it is
// ("The towels."); arriving in the bar, "You found: the towels.". The names
// are words only, never in the save, and with answers off nothing is said
// and the game runs the same.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "game_fixture.h"
#include "inventory/item_names.h"
#include "inventory/items.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"

namespace fh::testing {
namespace {

TEST(ItemNames, EveryItemTheHouseHandsOutHasItsOwnName) {
  std::set<std::string> seen;
  for (int id = 0; id <= kItemCount; ++id) {
    SCOPED_TRACE(id);
    const std::string name = spokenName(id);
    // Exactly the items handed out are named, each differently.
    EXPECT_EQ(name.empty(), std::string(itemName(id)).empty());
    if (name.empty()) {
      EXPECT_EQ(inHandLine(id), "");
      EXPECT_EQ(foundLine(id), "");
      continue;
    }
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    const std::string held = inHandLine(id);
    EXPECT_TRUE(held[0] >= 'A' && held[0] <= 'Z') << held;
    EXPECT_EQ(held.substr(1), name.substr(1) + ".");
    EXPECT_EQ(foundLine(id), "You found: " + name + ".");
  }
  EXPECT_EQ(inHandLine(idOf(Item::Towels)), "The towels.");
  EXPECT_EQ(inHandLine(idOf(Item::Knife1)), "A small desk knife.");
}

class ItemNamesOnScreen : public GameTest {
 protected:
  // Everything the game keeps: its fields, the bar and what is in hand.
  std::string state() {
    std::ostringstream s;
#define FH_DUMP(type, name, def) s << #name << '=' << MyVar::name << ' ';
    FH_MYVAR_ALL(FH_DUMP)
#undef FH_DUMP
    for (int id : root().array) s << id << (root().icon(id)->currentFrame() == 2 ? "* " : " ");
    s << root().timerunss << ' ' << root().timeCnt;
    return s.str();
  }
};

TEST_F(ItemNamesOnScreen, AFindAndATakeInHandSayTheItemsNameAndChangeNothing) {
  std::string after[2];
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "answers on" : "answers off");
    setPlayerPrefs(PlayerPrefs{on});
    // The second game starts from Home, as a player's next one would.
    ok(on ? std::string(kToMain) + "wait 8000\n"
          : "tap root/play_btn\ntap NewGameDialog/yes\ntap root/next_btn\nexpect label:root == main\nwait 8000\n");
    ok("press Symbol266_113/hammer\nwait 100\n");
    EXPECT_EQ(captionShowing(), on ? "You found: the claw hammer." : "");
    ok("wait 2500\npress root/pannals/content/md6\nrelease root/pannals/content/md6\nwait 100\n"
       "expect frame:root/pannals/content/md6 == 2\n");
    EXPECT_EQ(captionShowing(), on ? "The claw hammer." : "");
    // A word in passing: gone well before a line's usual time.
    ok("wait 1900\n");
    EXPECT_EQ(captionShowing(), "");
    after[on ? 0 : 1] = state();
    ok("press root/menubtn\ntap GameMenu/hm_btn\nexpect label:root == playpage\n");
  }
  EXPECT_EQ(after[0], after[1]);
}

// The walking stick only opens for a look, and says it is not a tool.
TEST_F(ItemNamesOnScreen, TheWalkingStickSaysItIsNotATool) {
  ok(std::string(kToMain) + "wait 8000\n");
  root().subtakeInv(30);
  ok("wait 2500\npress root/pannals/content/md30\nrelease root/pannals/content/md30\nwait 100\n");
  EXPECT_NE(captionShowing().find("Nothing needs it"), std::string::npos) << captionShowing();
}

// A find that says something of its own (a scrap under a board) keeps its
// line: the item's name does not cover it.
TEST_F(ItemNamesOnScreen, AFindsOwnLineKeepsItsPlace) {
  ok(std::string(kToMain) + "wait 8000\n");
  sayLine("Under the board lay something.");
  root().subtakeInv(idOf(Item::Book));
  EXPECT_EQ(captionShowing(), "Under the board lay something.");
  ok("wait 1700\n");
  root().subtakeInv(idOf(Item::Stone));
  EXPECT_EQ(captionShowing(), "You found: a smooth stone.");
}

}  // namespace
}  // namespace fh::testing
