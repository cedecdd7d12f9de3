// The loader animation (`mainloadmc`): 176 frames of the house in the snow
// while the art is prepared; a full-screen ad step at frame 134 and the
// title 800 ms later (or at the end of the animation).
#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/ui.h"

namespace fh {

namespace {

using namespace ui;

Layout loaderLayout() {
  Layout l;
  l.frames = 176;
  auto& c = l.children;
  c.push_back(place("bg", "", "loader_bg", 1, 176, 0, 0));
  // The lantern sways slowly on its hook.
  c.push_back({"lantern", "", "loader_lantern", 1, 176,
               {Key{1, 640, 118, 1, 1, -5}, Key{44, 640, 118, 1, 1, 5}, Key{88, 640, 118, 1, 1, -5},
                Key{132, 640, 118, 1, 1, 5}, Key{176, 640, 118, 1, 1, -5}}});
  // The name plaque fades in and settles.
  const std::vector<Key> plaqueKeys{Key{1, 400, 150, 0.92, 0.92, 0, 0},
                                    Key{30, 400, 150, 1, 1, 0, 1}};
  c.push_back({"logo", "", "loader_logo", 1, 176, plaqueKeys});
  ChildSpec name = text("logo_txt", 1, 176, 0, 0, 460, 80,
                        TextStyle{Font::Serif, 60, kAmber, Align::Center, true}, "Fernhollow");
  name.keys = {Key{1, 170, 110, 1, 1, 0, 0}, Key{30, 170, 110, 1, 1, 0, 1}};
  c.push_back(name);
  c.push_back(place("bar", "", "loader_bar_frame", 1, 176, 198, 398));
  // The bar fills over the whole animation.
  c.push_back({"fill", "", "loader_bar_fill", 1, 176,
               {Key{1, 200, 400, 0.0, 1}, Key{176, 200, 400, 1, 1}}});
  ChildSpec hint = text("hint", 1, 176, 200, 432, 400, 26, sans(18, kSnow), "Lighting the lamps...");
  hint.keys = {Key{1, 200, 432, 1, 1, 0, 0}, Key{20, 200, 432, 1, 1, 0, 1}};
  c.push_back(hint);
  return l;
}

const Layout& theLayout() {
  static const Layout l = loaderLayout();
  return l;
}

}  // namespace

class Symbol6copy21_1 : public Clip {
 public:
  Symbol6copy21_1() : Clip(&theLayout()) {
    setClassName("Symbol6copy21_1");
    frame(1, [this] {
      stop();
      Ads* root = Ads::instance();
      if (root) root->requestFullScreenAd();
      if (!MyVar::onLoaderStart) rt().setTimeout(1000, ref(), [this] { gotoAndPlay(2); });
    });
    frame(134, [] {
      Ads* root = Ads::instance();
      if (!root || root->gameInterPause || root->timedeactive) return;
      root->LoaderAdShow = true;
      root->showFullScreenAd();
      // The root outlives this clip: the step belongs to it.
      rt().setTimeout(800, root->ref(), [root] {
        if (root->currentFrame() == 1) root->gotoAndStop(2);
      });
    });
    frame(176, [this] {
      stop();
      if (Ads* root = Ads::instance()) root->gotoAndStop(2);
    });
  }
};
FH_REGISTER_CLIP(Symbol6copy21_1);

}  // namespace fh
