// Walking between the seven scenes: each scene's entry shows the arrows its
// row of the house's map shows and stores where each leads; the arrows move
// the root to the stored target.
#include "shell/ads.h"
#include "shell/house_map.h"
#include "shell/player_prefs.h"
#include "shell/my_var.h"
#include "shell/room_names.h"

#include <nlohmann/json.hpp>

namespace fh {

void Ads::enterScene(int f) {
  stop();
  armAutosave();
  const SceneRow& s = *sceneAtFrame(f);
  const bool isMain = &s == &sceneRows()[0];
  if (isMain) {
    bindWalkthrough();
    coomonfunscalls();
  }
  // With a close-up reopened on "main" the close-up decides what shows.
  if (!isMain || MyVar::TopCount == 0) {
    need("Left_btn").setVisible(s.left.shown);
    need("Right_btn").setVisible(s.right.shown);
    Clip& up = need("Up_btn");
    up.setVisible(s.up.shown && upLeadsSomewhere());
    const Point at = s.upAt;
    if (up.x() != at.x || up.y() != at.y) up.setPos(at.x, at.y);
  }
  // Never shown: a close-up's back button is its scene's own.
  need("Down_btn").setVisible(false);
  Tstr = s.left.to;
  Rstr = s.right.to;
  if (s.up.to) Ustr = s.up.to;
  MyVar::lastFrame = currentFrame();
  MyVar::so().write("lastFrame", MyVar::lastFrame);
  coomonfunscalls();
  announceRoom(currentLabel());
}

void Ads::Left_btnFun() {
  playSound("Button");
  prev();
  need("ntxt").gotoAndStop("end");
  if (!Tstr.empty()) gotoAndStop(Tstr);
}

void Ads::Right_btnFun() {
  need("ntxt").gotoAndStop("end");
  playSound("Button");
  prev();
  if (!Rstr.empty()) gotoAndStop(Rstr);
}

// Up has no target until the parlour has been entered in this program run
// (a Continue into another room): an arrow that would do nothing is not
// shown then, unless the player asked for the house's old silence.
bool Ads::upLeadsSomewhere() const { return !Ustr.empty() || !answersOn(); }

void Ads::Up_btnFun() {
  playSound("Button");
  prev();
  // Empty until "main" has been entered in this program run: stay put.
  if (!Ustr.empty()) gotoAndStop(Ustr);
}

void Ads::Down_btnFun() {
  playSound("Button");
  prev();
}

}  // namespace fh
