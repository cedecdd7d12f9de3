// The puzzles of taps: the star box in the study (four stars placed, then
// pressed in the right order), the music box's chain of fifteen studs, and
// the hall's carved panel of three phases of five targets.
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "scenes/game_clip.h"
#include "puzzles/answers.h"
#include "scenes/answers.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

const Glow kPressGlow{0xffff00, 4, 3, 1};

// `k` is the star's own number, 1 to 4, with no range check: 1 gives `star1_hit`, 4 gives
// `star4_hit`. The result is the flag's address, so callers can both read and set it.
Flag starSlot(int k) {
  static const Flag slots[] = {&M::star1_hit, &M::star2_hit, &M::star3_hit, &M::star4_hit};
  return slots[k - 1];
}

// ---- the star box -----------------------------------------------------------------------

class StarBox : public GameClip {
 public:
  // The names of the pressed stars joined in order: `d1` three times, `d2` once, `d3` four times,
  // so eight presses, and `d4` takes no part.
  static constexpr const char* kSolution = "d1d1d1d2d3d3d3d3";

  explicit StarBox(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::star_hit, 2)) return;
      for (int k = 1; k <= 4; ++k) showIf(numbered("d", k), *starSlot(k));
      armClick("pp", [this] { pp_fun1(); });
    });
    frame(2, [this] {
      stop();
      // Entering this frame starts the record of presses afresh; `fun2` only adds to it.
      str_.clear();
      for (int k = 1; k <= 4; ++k) {
        need(numbered("d", k)).setVisible(true);
        armClick(numbered("d", k), [this, k] { fun2(k); });
      }
    });
    frame(3, [this] {
      stop();
      root().paperfun2();
      if (Clip* host = parent()) host->gotoAndPlay(3);
    });
  }

 private:
  void pp_fun1() {
    root().playSound("numtext");
    if (!selected(Item::Star) || M::IconCount < 1) {
      answerFailedUse();  // it says what it takes, or refuses what is held
      return;
    }
    for (int k = 1; k <= 4; ++k) {
      if (*starSlot(k)) continue;
      *starSlot(k) = true;
      M::IconCount -= 1;
      root().clearSelectionIcons();
      if (Clip* ntxt = root().findChild("ntxt")) ntxt->gotoAndStop("end");
      if (M::IconCount >= 1)
        root().icon_hitted_text();
      else
        root().star_used_fun();
      need(numbered("d", k)).setVisible(true);
      break;
    }
    for (int k = 1; k <= 4; ++k)
      if (!*starSlot(k)) return;
    M::star_hit = true;
    after(200, [this] { gotoAndPlay(2); });
  }

  void fun2(int k) {
    clearNotYet(stars());
    str_ += numbered("d", k);
    Clip& star = need(numbered("d", k));
    star.setGlow(kPressGlow);
    ClipRef s = star.ref();
    after(200, [s] {
      if (Clip* c = s.get()) c->setGlow(std::nullopt);
    });
    // Each press changes the star's look, round and round.
    if (star.currentFrame() >= star.totalFrames())
      star.gotoAndStop(1);
    else
      star.nextFrame();
    if (str_ != kSolution) return;
    if (M::click11) {
      M::countclick = true;
      actionSound("solved");
      gotoAndPlay(3);
      return;
    }
    // The right order in the dark: the stars light up once the press glow
    // has gone, and the box says it wants light.
    after(220, [this] {
      if (str_ != kSolution) return;
      answerNotYet(stars(), "The stars sit right, but the box wants the lamp's light.");
    });
  }

  std::vector<Clip*> stars() const {
    std::vector<Clip*> s;
    for (int d = 1; d <= 4; ++d) s.push_back(&need(numbered("d", d)));
    return s;
  }

  std::string str_;
};

// ---- the tap chain ------------------------------------------------------------------------

class TapChain : public GameClip {
 public:
  explicit TapChain(const std::string& cls) : GameClip(cls) {
    for (int k = 1; k <= 15; ++k) {
      frame(k, [this, k] {
        stop();
        // The first dial of a game says how it is played.
        sayOnceThisGame("stud_dial", "Tap each stud as it glows.");
        armClick(target(k), [this, k] {
          if (k < 15) {
            gotoAndStop(k + 1);
            return;
          }
          M::notdone = true;
          actionSound("solved");
          if (Clip* host = parent()) host->gotoAndPlay("a4");
        });
      });
    }
  }

 private:
  // The studs are a1..a9 and a11..a16: there is no a10.
  static std::string target(int k) { return numbered("a", k < 10 ? k : k + 1); }
};

// ---- the three-phase panel ---------------------------------------------------------------

class ThreePhasePanel : public GameClip {
 public:
  explicit ThreePhasePanel(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::hidden, "a3")) return;
      startPhase(1);
    });
    for (int p : {2, 3})
      frame(p, [this, p] {
        stop();
        unlockInput();
        startPhase(p);
      });
    frame(4, [] {
      lockInput();
      M::hidden = true;
      actionSound("solved");
    });
    frame(13, [] { unlockInput(); });
    frame(14, [this] {
      stop();
      armDecor(*this);  // the open board's recess
      offerReward({"shape", Item::Shape, &M::shape_taken});
    });
  }

 private:
  // Arms all five targets again, because `tap` disarms each one as it is hit, and resets the count
  // and the end guard for `endPhase`.
  void startPhase(int p) {
    phase_ = p;
    count_ = 0;
    ended_ = false;
    for (int k = 1; k <= 5; ++k) armClick(numbered("d", k), [this, k] { tap(k); });
  }

  void tap(int k) {
    Clip& target = need(numbered("d", k));
    Clip& b1 = need("b1");
    b1.setPos(target.x(), target.y());
    lockInput();
    // A target that has been hit cannot be counted again, so a count of five means five different
    // targets.
    disarm(numbered("d", k));
    // The phase is copied for the tween's callback, which does nothing if the panel has moved on
    // by the time it runs.
    const int phase = phase_;
    rt().tween(target, TweenTo{}.toScale(0.4).toRotation(170).toAlpha(0), 900, Ease::QuadOut,
               [this, k, phase] {
                 if (phase != phase_) return;
                 Clip& marker = need("b1");
                 marker.setPos(need("tt").x(), need("tt").y());
                 unlockInput();
                 need(numbered("s", k)).gotoAndStop(2);
               });
    if (++count_ < 5) return;
    lockInput();
    // Slightly longer than the 900 ms tween, so the fifth target can finish its callback while
    // `phase_` is still its own.
    after(910, [this] { endPhase(); });
  }

  void endPhase() {
    if (ended_) return;
    ended_ = true;
    // Each round is simply all five carvings: say so as the board changes,
    // so the rounds read as progress rather than as taps into nothing.
    if (phase_ == 1) {
      sayLine("All five acorns found. The board turns its leaves up now.");
      gotoAndStop(2);
    } else if (phase_ == 2) {
      sayLine("All five leaves found. Now the stars.");
      gotoAndStop(3);
    } else {
      gotoAndPlay(4);
    }
  }

  int phase_ = 0, count_ = 0;
  bool ended_ = false;
};

const bool kRegistered = [] {
  registerGameClip<StarBox>("Symbol32_464");
  registerGameClip<TapChain>("Symbol53_486");
  registerGameClip<ThreePhasePanel>("Symbol98_396");
  return true;
}();

}  // namespace
}  // namespace fh
