// The house's map against the timelines it describes: a wrong frame, label,
// wrapper or controller in a row, or a scene frame missing from the map,
// fails here before it strands a player.
#include <gtest/gtest.h>

#include <set>

#include "engine/layout_library.h"
#include "shell/house_map.h"
#include "tests/shell/game_fixture.h"

namespace fh::testing {
namespace {

class HouseMap : public GameTest {};

// The class of the child of that name living on that frame of a layout, "" when none.
std::string childClass(const Layout& l, const std::string& name, int frame) {
  for (const ChildSpec& c : l.children)
    if (c.name == name && frame >= c.from && frame <= c.to) return c.cls;
  return "";
}

TEST_F(HouseMap, EveryRowMatchesTheRootsTimelineAndItsWrapper) {
  const Layout* rootLayout = LayoutLibrary::find("Ads");
  ASSERT_NE(rootLayout, nullptr);
  std::set<int> mapFrames;
  for (const SceneRow& s : sceneRows()) {
    SCOPED_TRACE(s.label);
    mapFrames.insert(s.frame);
    EXPECT_EQ(root().frameOf(s.label), s.frame);
    EXPECT_EQ(childClass(*rootLayout, "scene", s.frame), s.wrapper);
    const Layout* wrapper = LayoutLibrary::find(s.wrapper);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(childClass(*wrapper, "dor", 1), s.controller);
    EXPECT_EQ(sceneAtFrame(s.frame), &s);
    EXPECT_EQ(sceneNamed(s.label), &s);
  }
  // Every frame of the root that shows a scene is a row of the map, and the
  // scenes take consecutive frames.
  std::set<int> sceneFrames;
  for (int f = 1; f <= rootLayout->frames; ++f)
    if (!childClass(*rootLayout, "scene", f).empty()) sceneFrames.insert(f);
  EXPECT_EQ(sceneFrames, mapFrames);
  EXPECT_EQ(lastSceneFrame() - firstSceneFrame() + 1, int(sceneRows().size()));
}

// An arrow leads to a scene of the map, and each scene is reached by one.
TEST_F(HouseMap, ArrowsLeadToScenesOfTheMap) {
  std::set<std::string> reached;
  for (const SceneRow& s : sceneRows()) {
    SCOPED_TRACE(s.label);
    for (const SceneArrow* a : {&s.left, &s.right, &s.up}) {
      if (!a->to) continue;
      EXPECT_NE(sceneNamed(a->to), nullptr) << a->to;
      if (a->shown) reached.insert(a->to);
    }
    if (const char* up = upLeadsTo(s)) reached.insert(up);
  }
  // The kitchen opens from the parlour's door, not from an arrow.
  for (const SceneRow& s : sceneRows()) {
    if (std::string(s.label) == "f6") continue;
    EXPECT_TRUE(reached.count(s.label)) << s.label;
  }
}

}  // namespace
}  // namespace fh::testing
