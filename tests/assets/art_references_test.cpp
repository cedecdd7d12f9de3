// Every picture a clip shows exists in assets/art: each registered clip
// class is shown on every one of its frames, and so is every screen of the
// game, and every picture on the way must be in the catalogue.
#include <gtest/gtest.h>

#include <set>

#include "app/game_boot.h"
#include "engine/art_catalog.h"
#include "engine/layout_library.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {
namespace {

void collectMissing(const Clip& c, const std::string& where, std::set<std::string>& missing) {
  if (!c.art().empty() && !ArtCatalog::instance().has(c.art()))
    missing.insert(c.art() + " (in " + where + ")");
  for (size_t i = 0; i < c.numChildren(); ++i) collectMissing(*c.childAt(i), where, missing);
}

TEST(ArtReferences, EveryPictureAClipShowsExists) {
  MyVar::reset_fun();
  HeadlessGame game("");
  game.start();
  std::set<std::string> missing;
  Clip* root = game.rt.stage().root();
  for (int f = 1; f <= root->totalFrames(); ++f) {
    root->gotoAndStop(f);
    collectMissing(*root, "root frame " + std::to_string(f), missing);
  }
  // The house's timelines are data: every picture any of their frames names.
  for (const std::string& cls : LayoutLibrary::names()) {
    const Layout& l = *LayoutLibrary::find(cls);
    if (!l.art.empty() && !ArtCatalog::instance().has(l.art)) missing.insert(l.art + " (in " + cls + ")");
    for (const ChildSpec& c : l.children)
      if (!c.art.empty() && !ArtCatalog::instance().has(c.art))
        missing.insert(c.art + " (in " + cls + ", frames " + std::to_string(c.from) + ".." +
                       std::to_string(c.to) + ")");
  }
  for (const std::string& cls : Clip::registeredClasses()) {
    if (cls.rfind("Driver", 0) == 0 || cls.find("Test") != std::string::npos) continue;
    // Clips of the house only make sense inside their scene; their layouts were checked above.
    if (LayoutLibrary::find(cls)) continue;
    // The root's frames were walked above; a second root beside it would
    // take the game's listeners a second time.
    if (cls == "Ads") continue;
    Clip* c = root->addChild(Clip::create(cls));
    for (int f = 1; f <= c->totalFrames(); ++f) {
      c->gotoAndStop(f);
      collectMissing(*c, cls + " frame " + std::to_string(f), missing);
    }
    root->destroyChild(c);
    Clip::collectGarbage();
  }
  std::string list;
  for (auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "pictures named but not in assets/art:" << list;
}

}  // namespace
}  // namespace fh
