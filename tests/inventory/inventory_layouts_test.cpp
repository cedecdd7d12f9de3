// The bar, its icons, the flying copy and the inspection panel against their
// layouts (assets/layouts/inventory.json): every child the inventory's code
// looks up is on the frames where the code looks for it, and the bar's
// content follows the item table.
#include <gtest/gtest.h>

#include "app/game_boot.h"
#include "engine/layout_library.h"
#include "inventory/inventory_bar.h"
#include "inventory/items.h"

namespace fh {
namespace {

const Layout* layoutOf(const std::string& cls) {
  loadArtOnce();
  return LayoutLibrary::find(cls);
}

// The children of that name on that frame ("a/b": b on frame 1 of a's own layout).
std::vector<const ChildSpec*> childrenOn(const std::string& cls, const std::string& name,
                                         int frame) {
  std::vector<const ChildSpec*> out;
  const Layout* l = layoutOf(cls);
  if (!l) return out;
  const auto slash = name.find('/');
  for (const ChildSpec& c : l->children) {
    if (frame < c.from || frame > c.to) continue;
    if (slash == std::string::npos && c.name == name) out.push_back(&c);
    if (slash != std::string::npos && c.name == name.substr(0, slash) && !c.cls.empty())
      for (const ChildSpec* k : childrenOn(c.cls, name.substr(slash + 1), 1)) out.push_back(k);
  }
  return out;
}

const ChildSpec* childOn(const std::string& cls, const std::string& name, int frame) {
  const auto found = childrenOn(cls, name, frame);
  return found.size() == 1 ? found.front() : nullptr;
}

TEST(InventoryLayouts, EveryClassIsBuiltFromItsLayout) {
  for (const char* cls : {"castel_1223_252", "InventoryContent", "SlotMarker", "InventoryIcon",
                          "StackIcon", "FlyingCopy", "sdfdsfds_180", "Symbol179copy2_181"}) {
    ASSERT_TRUE(layoutOf(cls)) << cls << " has no layout in inventory.json";
    auto c = Clip::create(cls);
    ASSERT_TRUE(c) << cls;
    EXPECT_EQ(c->className(), cls);
  }
  EXPECT_TRUE(dynamic_cast<InventoryIcon*>(Clip::create("StackIcon").get()))
      << "a stackable item's icon is an icon like the others";
}

// Every child the inventory's code looks up (by `need`, so a missing one
// stops the game), with the frames it looks on and what it must be.
TEST(InventoryLayouts, EveryLookupNamesOneChildTheLayoutHas) {
  struct Lookup {
    const char* cls;
    const char* child;
    int from, to;
    const char* childClass = nullptr;  // nullptr: any
  };
  const Lookup lookups[] = {
      // What the inventory finds on the root.
      {"Ads", "pannals", 4, 10, "castel_1223_252"},
      {"Ads", "called", 4, 10, "FlyingCopy"},
      {"Ads", "drops", 4, 10},
      {"Ads", "panel", 4, 10, "sdfdsfds_180"},
      {"Ads", "panel/btn", 4, 10},
      {"Ads", "ntxt", 4, 10},
      {"Ads", "pannals/content", 4, 10, "InventoryContent"},
      // The bar arms its arrows and its background and masks its content.
      {"castel_1223_252", "bg", 1, 1},
      {"castel_1223_252", "content", 1, 1, "InventoryContent"},
      {"castel_1223_252", "Up_Arr", 1, 1},
      {"castel_1223_252", "Down_Arr", 1, 1},
      // An icon's ring shows it selected; a stack's label counts.
      {"InventoryIcon", "ring", 2, 2},
      {"StackIcon", "ring", 2, 2},
      {"StackIcon", "gtxt", 1, 2, "TextField"},
      // The panel: its close button on every frame, the dim and the close
      // area behind every page.
      {"sdfdsfds_180", "btn", 1, 8},
      {"sdfdsfds_180", "backdrop", 2, 8},
      {"sdfdsfds_180", "area", 2, 8, "Symbol179copy2_181"},
  };
  for (const Lookup& k : lookups) {
    for (int f = k.from; f <= k.to; ++f) {
      const ChildSpec* c = childOn(k.cls, k.child, f);
      EXPECT_TRUE(c) << k.cls << ": not one \"" << k.child << "\" on frame " << f;
      if (c && k.childClass) {
        EXPECT_EQ(c->cls, k.childClass) << k.cls << "/" << k.child << " on frame " << f;
      }
    }
  }
  EXPECT_FALSE(childOn("InventoryIcon", "ring", 1)) << "an icon at rest shows no ring";
}

// The content holds an icon per item id over a marker per slot, where the
// inventory's code moves them; the flying copy and the panel picture the
// same items on the frames the code sends them to.
TEST(InventoryLayouts, TheBarPicturesTheItemTable) {
  for (int k = 0; k < kSlotCount; ++k) {
    const std::string nn = "nn" + std::to_string(k);
    const ChildSpec* c = childOn("InventoryContent", nn, 1);
    ASSERT_TRUE(c) << "InventoryContent: no " << nn;
    EXPECT_EQ(c->cls, "SlotMarker") << nn;
    ASSERT_EQ(c->keys.size(), 1u) << nn;
    EXPECT_EQ(c->keys[0].x, kSlotX) << nn;
    EXPECT_EQ(c->keys[0].y, kSlotTop + k * kSlotPitch) << nn;
  }
  EXPECT_FALSE(childOn("InventoryContent", "nn" + std::to_string(kSlotCount), 1));
  const Layout* flying = layoutOf("FlyingCopy");
  ASSERT_TRUE(flying);
  EXPECT_EQ(flying->frames, kItemCount);
  for (int id = 1; id <= kItemCount; ++id) {
    const std::string md = "md" + std::to_string(id);
    const ChildSpec* c = childOn("InventoryContent", md, 1);
    ASSERT_TRUE(c) << "InventoryContent: no " << md;
    EXPECT_EQ(c->cls, stackIndexOf(id) >= 0 ? "StackIcon" : "InventoryIcon") << md;
    EXPECT_EQ(c->art, itemArt(id)) << md;
    ASSERT_EQ(c->keys.size(), 1u) << md;
    EXPECT_EQ(c->keys[0].x, kIconRest.x) << md;
    EXPECT_EQ(c->keys[0].y, kIconRest.y) << md;
    const ChildSpec* pic = childOn("FlyingCopy", "pic", id);
    ASSERT_TRUE(pic) << "FlyingCopy: not one picture on frame " << id;
    EXPECT_EQ(pic->art, itemArt(id)) << "FlyingCopy frame " << id;
    if (const int page = panelPageOf(id)) {
      EXPECT_TRUE(childOn("sdfdsfds_180", "page", page)) << "no page for item " << id;
    }
  }
  EXPECT_FALSE(childOn("InventoryContent", "md" + std::to_string(kItemCount + 1), 1));
  EXPECT_FALSE(childOn("sdfdsfds_180", "page", 1)) << "the closed panel shows no page";
}

}  // namespace
}  // namespace fh
