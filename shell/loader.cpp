// The loader animation (`mainloadmc`): 176 frames of the house in the snow
// while the art is prepared (the lantern sways, the name plaque fades in and
// the bar fills, all in its layout); a full-screen ad step at frame 134 and
// the title 800 ms later (or at the end of the animation).
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

namespace {

class Symbol6copy21_1 : public Clip {
 public:
  explicit Symbol6copy21_1(const std::string& cls) : Clip(cls) {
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
const bool kRegistered = registerGameClip<Symbol6copy21_1>("Symbol6copy21_1");

}  // namespace

}  // namespace fh
