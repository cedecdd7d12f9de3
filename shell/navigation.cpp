// Walking between the seven scenes: each scene's entry decides which arrows
// show and where each leads; the arrows move the root to the stored target.
#include "shell/ads.h"
#include "shell/player_prefs.h"
#include "shell/my_var.h"
#include "shell/room_names.h"

#include <nlohmann/json.hpp>

namespace fh {

namespace {

struct SceneArrows {
  bool left, right, up;
  const char* tstr;  // Left
  const char* rstr;  // Right
  const char* ustr;  // Up; nullptr keeps the stored target
};

// Frames 4..10: "main", "f1".."f6".
const SceneArrows kScenes[7] = {
    {true, true, false, "f1", "f4", "f2"},   // main
    {true, true, true, "main", "f2", nullptr},  // f1
    {true, true, false, "f4", "f3", nullptr},   // f2
    {true, true, false, "main", "f4", nullptr}, // f3
    {true, true, true, "main", "f5", nullptr},  // f4
    {true, false, false, "f4", "f4", nullptr},  // f5
    {true, false, false, "main", "f4", nullptr},  // f6
};

// Where the Up arrow stands: in the hall it keeps away from the attic hatch,
// which it does not lead to.
Point upArrowAt(int f) { return f == 5 ? Point{236, 96} : Point{440, 78}; }

}  // namespace

void Ads::enterScene(int f) {
  stop();
  armAutosave();
  const bool isMain = f == 4;
  if (isMain) {
    bindWalkthrough();
    coomonfunscalls();
  }
  const SceneArrows& s = kScenes[f - 4];
  // With a close-up reopened on "main" the close-up decides what shows.
  if (!isMain || MyVar::TopCount == 0) {
    if (Clip* c = findChild("Left_btn")) c->setVisible(s.left);
    if (Clip* c = findChild("Right_btn")) c->setVisible(s.right);
    if (Clip* c = findChild("Up_btn")) {
      c->setVisible(s.up && upLeadsSomewhere());
      const Point at = upArrowAt(f);
      if (c->x() != at.x || c->y() != at.y) c->setPos(at.x, at.y);
    }
  }
  // Never shown: a close-up's back button is its scene's own.
  if (Clip* c = findChild("Down_btn")) c->setVisible(false);
  Tstr = s.tstr;
  Rstr = s.rstr;
  if (s.ustr) Ustr = s.ustr;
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
