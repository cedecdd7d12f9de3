// The doors between the rooms. Each is opened in a close-up (the close-up
// passage) and, once that close-up has retired, can be walked through from
// the room as well (the scene-view passage). A flag once set keeps the door
// open on every later visit.
#include "scenes/answers.h"
#include "scenes/game_clip.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

// Leaving through a close-up's doorway: the next scene starts in its room view.
void walkThrough(const char* dest) {
  M::TopCount = 0;
  GameClip::root().gotoAndStop(dest);
}

struct CloseUpDoorRow {
  const char* cls;
  Flag opened;
  const char* doorway;
  int unlock;  // the open-door frame "a3" follows it
  const char* dest;
  const char* sound;  // as it swings open
};

// A tap opens the door; it swings with input locked and its doorway leads on.
const CloseUpDoorRow kCloseUpDoors[] = {
    {"Symbol16copy2_132", &M::click1, "m1", 11, "f1", "door_open"},
    {"Symbol13copy2_142", &M::click2, "mm", 9, "f6", "door_open"},
    {"bkhSymbol2_545", &M::click9, "mm", 11, "f2", "door_open"},
};

struct RoomDoorRow {
  const char* cls;
  Flag passable;
  const char* dest;
};

// In the room: closed (frame 1) until its flag is set, then open (frame 3).
const RoomDoorRow kRoomDoors[] = {
    {"Symbol11copy2_131", &M::click1, "f1"},
    {"Symbol17copy_156", &M::wheeldone, "f3"},
    {"bkhSymbol1_544", &M::click9, "f2"},
    {"bkhSymbol3_548", &M::lock1_hit, "f5"},
};

class CloseUpDoor : public GameClip {
 public:
  CloseUpDoor(const std::string& cls, const CloseUpDoorRow* row) : GameClip(cls), row_(*row) {
    frame(1, [this] {
      if (holdOr(row_.opened, "a3")) return;
      armStep("w2", row_.opened, 2, true, row_.sound);
    });
    frame(2, [] { lockInput(); });
    frame(row_.unlock, [] { unlockInput(); });
    frame(row_.unlock + 1, [this] {
      stop();
      armClick(row_.doorway, [this] { walkThrough(row_.dest); });
    });
  }

 private:
  const CloseUpDoorRow& row_;
};

class RoomDoor : public GameClip {
 public:
  RoomDoor(const std::string& cls, const RoomDoorRow* row) : GameClip(cls) {
    frame(1, [this, row] { holdOr(row->passable, 3); });
    frame(3, [this, row] {
      stop();
      armClick("mm", [row] { GameClip::root().gotoAndStop(row->dest); });
    });
  }
};

// Door 2 from the parlour: open in the close-up, it shows open in the room,
// but is passable from there only once the knife has been taken (until then
// its close-up spot is still armed under it).
// It reads its flags again whenever a close-up of the parlour closes: the
// knife is taken in another close-up while this view stays built.
class KitchenDoorView : public GameClip {
 public:
  explicit KitchenDoorView(const std::string& cls) : GameClip(cls) {
    frame(1, [this] { restore(); });
    frame(3, [this] {
      stop();
      need("mm").gotoAndStop(2);
      armClick("mm", [] { GameClip::root().gotoAndStop("f6"); });
    });
  }
  void closeUpClosed() override {
    if (currentFrame() == 1) restore();
  }

 private:
  void restore() {
    stop();
    Clip& mm = need("mm");
    mm.setVisible(M::click2);
    if (!M::click2) return;
    mm.gotoAndStop(2);
    holdOr(&M::knife_taken, 3);
  }
};

// Door 3 from the parlour: the padlock, then the cover of the crank, then the
// crank wheel opens the door.
class BedroomDoor : public GameClip {
 public:
  explicit BedroomDoor(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::lock_hit, "a3")) return;
      armUse("w2", Item::Lock, &M::lock_hit, 2, true, "unlock");
      unlocking_ = true;  // a use from here plays frame 2 on
      armQuietPicture(*this, "main_cu_door3_leaf");
      armQuietPicture(*this, "main_cu_cover");
    });
    frame(2, [this] {
      // A padlock for a padlock puzzles players: the key left in it says why.
      if (unlocking_ && M::lock_hit)
        sayLine("The key left in the iron padlock fits this one too: it springs open.");
      unlocking_ = false;
    });
    frame(6, [] { unlockInput(); });
    frame(7, [this] {
      // The padlock is off: the leaf no longer answers for it.
      if (Clip* leaf = byArt("main_cu_door3_leaf")) leaf->off(EventType::Click, "quiet");
      if (holdOr(&M::wheeldone, "a5")) return;
      armClick("w1", [this] {
        refuseHeldItem();
        actionSound("lid");
        M::knife_hit = true;  // the same flag the knife cabinet reads
        gotoAndPlay("a4");
      });
    });
    // The turned wheel plays the door open from here.
    frame(frameOf("a6"), [] { actionSound("door_open"); });
    // The crank wheel on this frame plays the door on from "a6" once turned.
    frame(8, [this] { holdOr(&M::wheeldone, "a5"); });
    frame(17, [] { unlockInput(); });
    frame(18, [this] {
      stop();
      armDecor(*this);  // the crank wheel, turned
      armClick("mm", [] { walkThrough("f3"); });
    });
  }

 private:
  bool unlocking_ = false;  // frame 1 armed the padlock: frame 2 is its opening
};

// Door 5 from the landing: the small padlock comes off, then the ring handle
// opens the door to the cellar stairs.
class CellarDoor : public GameClip {
 public:
  explicit CellarDoor(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::lock1_hit, 2)) return;
      armUse("w2", Item::Lock1, &M::lock1_hit, 2, false, "unlock");  // input stays on: the padlock only drops
      unlocking_ = true;
      armQuietPicture(*this, "f4_m1_leaf_shut");
      armQuietPicture(*this, "f4_m1_ring");
    });
    frame(2, [this] {
      if (unlocking_ && M::lock1_hit)
        sayLine("The key left in the brass padlock fits the old one too: it drops open.");
      unlocking_ = false;
      if (holdOr(&M::click8, "a3")) return;
      armStep("cc", &M::click8, 3, true, "door_open");
    });
    frame(4, [] {
      unlockInput();
      GameClip::showStoneUnlessDone();
    });
    frame(5, [this] {
      stop();
      armClick("mm", [] { walkThrough("f5"); });
    });
  }

 private:
  bool unlocking_ = false;  // frame 1 armed the padlock: frame 2 is its opening
};

const bool kRegistered = [] {
  for (const CloseUpDoorRow& r : kCloseUpDoors) registerGameClip<CloseUpDoor>(r.cls, &r);
  for (const RoomDoorRow& r : kRoomDoors) registerGameClip<RoomDoor>(r.cls, &r);
  registerGameClip<KitchenDoorView>("Symbol12copy2_139");
  registerGameClip<BedroomDoor>("Symbol18copy3_157");
  registerGameClip<CellarDoor>("Symbol4copy5_549");
  return true;
}();

}  // namespace
}  // namespace fh
