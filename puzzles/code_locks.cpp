// The three combination locks. Each wheel shows its next symbol on a tap and
// never goes back; the lock opens once every wheel shows its symbol and the
// lock's clues have been found elsewhere in the house. The wheel positions
// are not kept: every new look at a lock starts from frame 1 on every wheel.
// The small reset lever on each face does just what leaving and looking again
// does: every wheel back on frame 1.
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "scenes/answers.h"
#include "scenes/game_clip.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

struct LockRow {
  const char* cls;
  std::vector<int> code;  // the frame each wheel d1, d2, ... must show
  std::vector<Flag> clues;
  Flag opened;
  void (*onOpen)();
  bool innerView;  // frame 1 is the lock seen from afar, frame 2 its face
  int unlock;      // the opening locks input on the frame after the face and unlocks here
  Reward reward;   // on the opened frame, "a3"
};

void paperfun1() { GameClip::root().paperfun1(); }

// The digit wheels show digit k - 1 on frame k: 3 5 8 3 is frames 4 6 9 4, 5 0 8 is 6 1 9.
const LockRow kLocks[] = {
    {"Symbol3copy3_124", {4, 6, 9, 4}, {&M::towel_hit, &M::hint1, &M::hint2}, &M::num1836, paperfun1,
     false, 19, {"lock", Item::Lock, &M::lock_taken}},
    {"Symbol8copy2_115", {3, 4, 2}, {&M::tool_hit}, &M::leafdone, nullptr, true, 6,
     {"chain", Item::Chain, &M::chain_taken}},
    {"hiSymbol2_316", {6, 1, 9}, {&M::stone3_hit}, &M::num362, nullptr, true, 5,
     {"star1", Item::Star, &M::star1_taken}},
};

class CodeLock : public GameClip {
 public:
  CodeLock(const std::string& cls, const LockRow* row) : GameClip(cls), row_(*row) {
    const int face = row_.innerView ? 2 : 1;
    if (row_.innerView) {
      frame(1, [this] {
        if (holdOr(row_.opened, "a3")) return;
        armClick("w2", [this] {
          backButton().setVisible(false);
          gotoAndPlay(2);
        });
      });
    }
    frame(face, [this] {
      if (holdOr(row_.opened, "a3")) return;
      armDecor(*this);  // the lock's plate round its wheels
      NumberFun();
      armClick("reset", [this] { freshFace(); });
      if (row_.innerView)
        armClick("Down_btn", [this] {
          backButton().setVisible(true);
          gotoAndStop(1);
        });
    });
    frame(face + 1, [] {
      lockInput();
      actionSound("unlock");
    });
    frame(row_.unlock, [] { unlockInput(); });
    frame(row_.unlock + 1, [this] {
      stop();
      armDecor(*this);  // what lies in the open safe
      offerReward(row_.reward);
    });
  }

 private:
  static std::string wheel(size_t i) { return numbered("d", int(i) + 1); }

  void NumberFun() {
    for (size_t i = 0; i < row_.code.size(); ++i)
      armClick(wheel(i), [this, i] {
        Clip& w = need(wheel(i));
        const int was = w.currentFrame();
        w.nextFrame();  // stays on its last symbol, where its end stop shows
        if (w.currentFrame() != was) actionSound("wheel");
        NumberFunDone();
      });
  }

  // The face as a new look at it builds it: every wheel on its first symbol.
  void freshFace() {
    actionSound("wheel");
    for (size_t i = 0; i < row_.code.size(); ++i) need(wheel(i)).gotoAndStop(1);
  }

  void NumberFunDone() {
    for (size_t i = 0; i < row_.code.size(); ++i)
      if (need(wheel(i)).currentFrame() != row_.code[i]) return;
    for (Flag f : row_.clues)
      if (!*f) return;
    lockInput();
    if (row_.onOpen) row_.onOpen();
    for (size_t i = 0; i < row_.code.size(); ++i) disarm(wheel(i));
    *row_.opened = true;
    actionSound("solved");
    after(500, [this] {
      if (row_.innerView) backButton().setVisible(true);
      gotoAndPlay(row_.innerView ? 3 : 2);
    });
  }

  const LockRow& row_;
};

const bool kRegistered = [] {
  for (const LockRow& r : kLocks) registerGameClip<CodeLock>(r.cls, &r);
  return true;
}();

}  // namespace
}  // namespace fh
