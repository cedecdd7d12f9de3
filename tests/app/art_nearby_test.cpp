// The pictures the window keeps ready: what the screen shows and what one
// tap shows, not the rest of the house.
#include "app/art_nearby.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/house_fixture.h"

namespace fh::testing {

namespace {

struct NearbyCase {
  const char* label;
  int spot;  // the close-up open, 0 for the room view
  std::vector<const char*> wanted, notWanted;
};

}  // namespace

class ArtNearby : public HouseTest {};

// Room views: the room, its close-ups, the rooms its arrows lead to and the
// overlays one tap opens; not the rooms beyond, not the title, not what hides
// behind a second tap (the instructions from the menu, an inner view inside a
// close-up, the pages of the inspection panel). A close-up that is open wants
// its inner views.
TEST_F(ArtNearby, WantsWhatOneTapShowsAndNotTheRestOfTheHouse) {
  const std::vector<NearbyCase> cases = {
      {"f4",
       0,
       {"f4_room", "f4_cu_m1", "f4_cu_m2", "f5_room", "menu_panel", "dialog_panel", "vignette",
        "panel_backdrop", "nb_book", "hud_clock"},
       {"f6_room", "f6_cu_m1", "f3_cu_m1", "f1_cu_m1", "main_cu_m1", "f5_cu_m1", "title_bg",
        "final_bg", "loader_bg", "instructions_panel", "page_paper", "page_book1"}},
      {"f5", 0, {"f5_room", "f5_cu_m1", "f4_room"}, {"f5_m1_inner", "f4_cu_m1", "f6_room"}},
      {"f5", 1, {"f5_cu_m1", "f5_m1_inner", "f5_room"}, {"f6_cu_m1", "instructions_panel"}},
      {"f2", 0, {"f2_room", "f2_cu_m1"}, {"f2_m1_inner", "main_cu_m1"}},
      {"f2", 1, {"f2_cu_m1", "f2_m1_inner"}, {"f3_m4_inner"}},
  };
  for (const NearbyCase& c : cases) {
    enter(c.label, c.spot);
    const std::set<std::string> want = artNearby(root());
    const std::string where = std::string(c.label) + "#" + std::to_string(c.spot);
    for (const char* id : c.wanted) EXPECT_TRUE(want.count(id)) << where << " wants " << id;
    for (const char* id : c.notWanted)
      EXPECT_FALSE(want.count(id)) << where << " leaves out " << id;
  }
}

class ArtNearbyOffTheHouse : public GameTest {};

// The loader wants the title that follows it and the first room, not the house.
TEST_F(ArtNearbyOffTheHouse, TheLoaderWantsTheTitleAndTheFirstRoom) {
  ASSERT_EQ(root().currentFrame(), 1);
  const std::set<std::string> want = artNearby(root());
  for (const char* id : {"title_bg", "main_room", "menu_panel"}) EXPECT_TRUE(want.count(id)) << id;
  for (const char* id : {"f4_room", "main_cu_m1", "f1_cu_m1", "final_bg", "instructions_panel"})
    EXPECT_FALSE(want.count(id)) << id;
}

}  // namespace fh::testing
