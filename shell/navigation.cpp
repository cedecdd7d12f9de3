// Walking between the seven scenes: each scene's entry shows the arrows its
// row of the house's map shows and stores where each leads; the arrows move
// the root to the stored target.
#include "shell/ads.h"
#include "shell/house_map.h"
#include "shell/player_prefs.h"
#include "shell/my_var.h"
#include "shell/room_names.h"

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
    if (Clip* c = findChild("Left_btn")) c->setVisible(s.left.shown);
    if (Clip* c = findChild("Right_btn")) c->setVisible(s.right.shown);
    if (Clip* c = findChild("Up_btn")) {
      c->setVisible(s.up.shown && upLeadsSomewhere());
      const Point at = s.upAt;
      if (c->x() != at.x || c->y() != at.y) c->setPos(at.x, at.y);
    }
  }
  // Never shown: a close-up's back button is its scene's own.
  if (Clip* c = findChild("Down_btn")) c->setVisible(false);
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
  if (Clip* n = findChild("ntxt")) n->gotoAndStop("end");
  if (!Tstr.empty()) gotoAndStop(Tstr);
}

void Ads::Right_btnFun() {
  if (Clip* n = findChild("ntxt")) n->gotoAndStop("end");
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
