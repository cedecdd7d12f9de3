// The clips that put snow and the reveal's rings on screen against their
// layouts (assets/layouts/effects.json, reveal.json): each is built from its
// layout, and the snow each builds on its first frame is the child its code
// looks up.
#include <gtest/gtest.h>

#include "app/game_boot.h"
#include "effects/snow_effect.h"
#include "engine/layout_library.h"
#include "engine/runtime.h"

namespace fh {
namespace {

TEST(SceneryLayouts, TheSnowOfEachScreenAndWindowIsItsLayoutsChild) {
  loadArtOnce();
  for (const char* cls : {"ScreenSnow", "WindowSnow"}) {
    const Layout* l = LayoutLibrary::find(cls);
    ASSERT_TRUE(l) << cls << " has no layout in effects.json";
    int snows = 0;
    for (const ChildSpec& c : l->children)
      if (c.name == "snow") {
        ++snows;
        EXPECT_EQ(c.cls, "SnowEffect") << cls;
      }
    EXPECT_EQ(snows, 1) << cls << ": not one \"snow\"";
    // Shown, it builds that snow.
    Runtime rt;
    Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
    Clip* shown = root->addChild(Clip::create(cls));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->className(), cls);
    auto* snow = shown->findAs<SnowEffect>("snow");
    ASSERT_TRUE(snow) << cls;
    EXPECT_TRUE(snow->built()) << cls;
    EXPECT_FALSE(shown->mouseEnabled() || shown->mouseChildren()) << cls << " takes no taps";
  }
}

TEST(SceneryLayouts, TheRevealLayerIsBuiltFromItsLayout) {
  loadArtOnce();
  ASSERT_TRUE(LayoutLibrary::find("RevealLayer")) << "RevealLayer has no layout in reveal.json";
  auto c = Clip::create("RevealLayer");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->className(), "RevealLayer");
}

}  // namespace
}  // namespace fh
