// The puzzles where pictures move between fixed places: the hall's row
// rotation, the bedroom chest's seven pieces, the cellar's spanner plate,
// and the crank wheel beside the bedroom door. A move lets the pieces glide
// to their new places, then puts every piece back home showing the picture
// that arrived there, so every piece keeps its home.
#include <array>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/sequence.h"
#include "scenes/answers.h"
#include "scenes/displays.h"
#include "puzzles/answers.h"
#include "scenes/game_clip.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

// A picture moves from the first piece of each pair to the second.
using Cycle = std::vector<std::pair<int, int>>;

// Each piece of a cycle shows afterwards the frame of the piece whose picture arrives.
void applyCycle(GameClip& c, const char* prefix, const Cycle& cycle) {
  // All frames are read before any is written, because a piece that receives a picture is also the
  // source of another pair. With frames 1, 2, 3 on pieces 1, 2, 3 and the cycle 1-2, 2-3, 3-1,
  // they end as 3, 1, 2; writing at once would spread frame 1 over all three.
  std::vector<int> before;
  for (auto [from, to] : cycle) before.push_back(c.need(numbered(prefix, from)).currentFrame());
  for (size_t i = 0; i < cycle.size(); ++i) c.need(numbered(prefix, cycle[i].second)).gotoAndStop(before[i]);
}

// ---- the row rotation -------------------------------------------------------------

const std::array<Cycle, 4> kRotations{{
    {{1, 2}, {2, 3}, {3, 1}},
    {{4, 5}, {5, 6}, {6, 4}},
    {{7, 8}, {8, 9}, {9, 7}},
    {{3, 7}, {7, 5}, {5, 3}},  // the diagonal from top right to bottom left
}};

class RowRotation : public GameClip {
 public:
  explicit RowRotation(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      stop();
      for (int i = 1; i <= 9; ++i) {
        Clip& m = need(numbered("m", i));
        // Every row starts as 1, 2, 3: piece 4 gets 3 % 3 + 1 = 1 and piece 9 gets 8 % 3 + 1 = 3.
        m.gotoAndStop((i - 1) % 3 + 1);
        // Homes are stored under the piece's own number, so slot 0 stays unused.
        home_[size_t(i)] = {m.x(), m.y()};
      }
      for (int r = 1; r <= 4; ++r) armClick(numbered("r", r), [this, r] { fun2(r); });
    });
  }

 private:
  void fun2(int r) {
    need(numbered("r", r)).gotoAndStop(2);
    lockInput();
    const Cycle& cycle = kRotations[size_t(r - 1)];
    for (auto [from, to] : cycle)
      rt().tween(need(numbered("m", from)), TweenTo{}.toPos(home_[size_t(to)].x, home_[size_t(to)].y), 500);
    // The wait matches the 500 ms glide. Capturing the cycle by reference is fine because
    // kRotations lives as long as the program. Each tween is killed before its piece is set back,
    // or a late step could drag the piece away from home again.
    after(500, [this, r, &cycle] {
      for (auto [from, to] : cycle) {
        Clip& m = need(numbered("m", from));
        rt().tweens().killOf(m.ref());
        m.setPos(home_[size_t(from)].x, home_[size_t(from)].y);
      }
      applyCycle(*this, "m", cycle);
      unlockInput();
      need(numbered("r", r)).gotoAndStop(1);
      checkFun();
    });
  }

  int val(int i) const {
    auto* t = dynamic_cast<RotationTile*>(&need(numbered("m", i)));
    return t ? t->val : need(numbered("m", i)).currentFrame();
  }

  void checkFun() {
    const bool solved = val(1) == val(2) && val(2) == val(3) && val(4) == val(5) && val(5) == val(6) &&
                        val(7) == val(8);
    if (!solved) return;
    for (int r = 1; r <= 4; ++r) disarm(numbered("r", r));
    M::puzzle1 = true;
    actionSound("solved");
    if (Clip* host = parent()) host->gotoAndPlay(3);
  }

  std::array<Point, 10> home_{};
};

// ---- the seven pieces -----------------------------------------------------------------

struct Glide {
  int piece;
  std::vector<const char*> through;  // guide markers; the last lies on the receiving piece's home
};
// The glides are what the player sees, the cycle is what really changes, and the two must agree.
// In the first move piece 1 glides to t3, on the home of piece 2, which matches the pair {1, 2}.
struct SevenMove {
  std::vector<Glide> glides;
  Cycle cycle;
};

const std::array<SevenMove, 4> kSevenMoves{{
    {{{1, {"t2", "t3"}}, {2, {"t4", "t5"}}, {3, {"t7", "t6", "t1"}}}, {{1, 2}, {2, 3}, {3, 1}}},
    {{{2, {"c1", "c2"}}, {4, {"c3", "t3"}}}, {{2, 4}, {4, 2}}},
    {{{4, {"c4", "c5"}}, {6, {"c6", "c2"}}}, {{4, 6}, {6, 4}}},
    {{{5, {"c7", "c5"}}, {6, {"c8", "c9"}}, {7, {"c10", "c11", "c12"}}}, {{5, 6}, {6, 7}, {7, 5}}},
}};
// Entry i - 1 belongs to piece m<i>. Both lists hold 1..7 once each, as they must, since the moves
// only permute frames. Pieces 2 and 7 already start on their target frames, 5 and 6.
constexpr std::array<int, 7> kSevenStart{7, 5, 3, 4, 1, 2, 6};
constexpr std::array<int, 7> kSevenTarget{2, 5, 7, 1, 3, 4, 6};

class SevenPieces : public GameClip {
 public:
  explicit SevenPieces(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      stop();
      for (int i = 1; i <= 7; ++i) {
        Clip& m = need(numbered("m", i));
        m.gotoAndStop(kSevenStart[size_t(i - 1)]);
        home_[size_t(i)] = {m.x(), m.y()};
      }
      for (int d = 1; d <= 4; ++d) armClick(numbered("d", d), [this, d] { move(d); });
    });
  }

 private:
  void move(int d) {
    clearNotYet(pieces());
    lockInput();
    const SevenMove& mv = kSevenMoves[size_t(d - 1)];
    bool first = true;
    for (const Glide& g : mv.glides) {
      std::vector<Point> pts;
      for (const char* marker : g.through) pts.push_back({need(marker).x(), need(marker).y()});
      // They all take 0.9 s: the first to end finishes the move for all.
      std::function<void()> done;
      if (first) done = [this, &mv] { endMove(mv); };
      first = false;
      rt().tweenAlong(need(numbered("m", g.piece)), pts, 900, Ease::QuadOut, done);
    }
  }

  void endMove(const SevenMove& mv) {
    unlockInput();
    // The other glides may still be running when the first one ends, so every tween is stopped
    // before its piece goes home.
    for (const Glide& g : mv.glides) {
      Clip& m = need(numbered("m", g.piece));
      rt().tweens().killOf(m.ref());
      m.setPos(home_[size_t(g.piece)].x, home_[size_t(g.piece)].y);
    }
    applyCycle(*this, "m", mv.cycle);
    checkFun();
  }

  std::vector<Clip*> pieces() const {
    std::vector<Clip*> p;
    for (int k = 1; k <= 7; ++k) p.push_back(&need(numbered("m", k)));
    return p;
  }

  bool allRight() const {
    for (int k = 1; k <= 7; ++k)
      if (need(numbered("m", k)).currentFrame() != kSevenTarget[size_t(k - 1)]) return false;
    return true;
  }

  void checkFun() {
    if (!M::tool1_hit) {
      // Until the cover is off nothing lights; a finished picture is only
      // answered, so the player knows to look elsewhere.
      if (allRight()) answerNotYet(pieces(), "The pieces fit, but something still holds it shut.");
      return;
    }
    bool all = true;
    for (int k = 1; k <= 7; ++k) {
      const bool right = need(numbered("m", k)).currentFrame() == kSevenTarget[size_t(k - 1)];
      need(numbered("h", k)).gotoAndStop(right ? 2 : 1);
      all = all && right;
    }
    if (!all) return;
    for (int d = 1; d <= 4; ++d) disarm(numbered("d", d));
    M::puzzle4 = true;
    actionSound("solved");
    if (Clip* host = parent()) host->gotoAndPlay(3);
  }

  std::array<Point, 8> home_{};
};

// ---- the spanner plate ---------------------------------------------------------------------

constexpr std::array<int, 12> kSpannerStart{11, 5, 9, 8, 7, 3, 6, 12, 2, 10, 1, 4};

// The pairs that may be swapped at each dial position (1..19).
const std::array<std::vector<std::pair<int, int>>, 20> kDialPairs{{
    {},
    {{12, 8}}, {{11, 7}}, {{2, 9}, {4, 12}}, {{4, 12}}, {{11, 1}}, {{9, 5}}, {{8, 4}},
    {{7, 9}}, {{2, 4}}, {{1, 3}}, {{9, 3}}, {{10, 4}}, {{11, 5}}, {{12, 6}}, {{1, 7}},
    {{2, 8}}, {{2, 3}}, {{3, 6}}, {{9, 6}},
}};

const Glow kPairGlow{0xffc94a, 10, 5, 1};

class SpannerPlate : public GameClip {
  static void setTapThrough(Clip& c, bool through) {
    c.setMouseEnabled(!through);
    c.setMouseChildren(!through);
  }

 public:
  explicit SpannerPlate(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::spanner_hit, 2)) return;
      startArrangement();
      // Until the nut is off, the plates and the dial are part of the still
      // works: a tap on them falls through to the gear, which says so.
      for (int i = 1; i <= 12; ++i) setTapThrough(need(numbered("m", i)), true);
      armQuietPicture(*this, "ar_sp_gear");
      armQuietPicture(*this, "ar_dial_20");
      armClick("w2", [this] {
        if (!useSelected(Item::Spanner, &M::spanner_hit)) return;
        gotoAndPlay(2);
      });
    });
    frame(2, [this] {
      stop();
      startArrangement();
      for (int i = 1; i <= 12; ++i) {
        setTapThrough(need(numbered("m", i)), false);
        home_[size_t(i)] = {need(numbered("m", i)).x(), need(numbered("m", i)).y()};
        armClick(numbered("m", i), [this, i] { fun1(i); });
      }
      need("d1").gotoAndStop(1);
      armClick("d1", [this] {
        need("d1").nextFrame();
        actionSound("wheel");
        showPairs();
      });
      showPairs();
      sayOnceThisGame("spanner_dial", "The dial picks which two plates may change places.");
    });
  }

 private:
  void startArrangement() {
    for (int i = 1; i <= 12; ++i) need(numbered("m", i)).gotoAndStop(kSpannerStart[size_t(i - 1)]);
  }

  // The plates the dial lets swap now glow softly, so the dial explains itself.
  void showPairs() {
    const int pos = need("d1").currentFrame();
    for (int i = 1; i <= 12; ++i) need(numbered("m", i)).setGlow(std::nullopt);
    if (!answersOn() || pos < 1 || pos >= int(kDialPairs.size())) return;
    for (auto [a, b] : kDialPairs[size_t(pos)])
      for (int i : {a, b}) need(numbered("m", i)).setGlow(kPairGlow);
  }

  // At dial position 3 a tap on piece 2 or 9 swaps those two, a tap on 4 or 12 swaps the other
  // pair, and a tap on any other piece does nothing.
  void fun1(int i) {
    if (swapping_) return;
    const int pos = need("d1").currentFrame();
    // The dial frame indexes kDialPairs directly, which is why entry 0 is an empty filler; a frame
    // past 19 has no entry and is ignored.
    if (pos < 1 || pos >= int(kDialPairs.size())) return;
    for (auto [a, b] : kDialPairs[size_t(pos)]) {
      if (i != a && i != b) continue;
      swapping_ = true;
      // The pair is remembered for endFun, which therefore doesn't depend on where the dial stands
      // when the glides end.
      a_ = a;
      b_ = b;
      const Point c{need("cc").x(), need("cc").y()};
      auto both = whenAll(2, [this] { endFun(); });
      rt().tweenAlong(need(numbered("m", a)), {c, home_[size_t(b)]}, 900, Ease::QuadOut, both);
      rt().tweenAlong(need(numbered("m", b)), {c, home_[size_t(a)]}, 900, Ease::QuadOut, both);
      return;
    }
  }

  // Puts both pieces back home and exchanges their frames instead. From the start, dial position 1
  // swaps pieces 12 and 8, showing 4 and 12, so piece 12 then shows its solved frame 12.
  void endFun() {
    Clip& a = need(numbered("m", a_));
    Clip& b = need(numbered("m", b_));
    a.setPos(home_[size_t(a_)].x, home_[size_t(a_)].y);
    b.setPos(home_[size_t(b_)].x, home_[size_t(b_)].y);
    const int fa = a.currentFrame();
    a.gotoAndStop(b.currentFrame());
    b.gotoAndStop(fa);
    swapping_ = false;
    checkFun();
  }

  void checkFun() {
    for (int i = 1; i <= 12; ++i)
      if (need(numbered("m", i)).currentFrame() != i) return;
    disarm("d1");
    for (int k = 1; k <= 12; ++k) need(numbered("m", k)).setGlow(std::nullopt);
    M::puzzle2 = true;
    actionSound("solved");
    if (Clip* host = parent()) host->gotoAndPlay(3);
  }

  bool swapping_ = false;
  int a_ = 0, b_ = 0;
  std::array<Point, 13> home_{};
};

// ---- the crank wheel ----------------------------------------------------------------------

// Held by its handle, the wheel turns 2 degrees with every pointer move; the
// 60th move (over as many presses as it takes) opens the door.
class CrankWheel : public GameClip {
 public:
  explicit CrankWheel(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      stop();
      downs = false;
      cnt = 0;
      cts = 0;
      if (M::wheeldone) return;
      Clip& handle = need("wh/ss");
      handle.setButtonMode(true);
      handle.on(EventType::Press, "down_fun", [this](const PointerEvent&) { down_fun(); });
      rt().stage().onStage(StageEvent::Release, "crank_up", ref(), [this](Point) { up_funs(); });
      // A tap that turned nothing says how the wheel is turned.
      need("wh").on(EventType::Click, "crank_how", [this](const PointerEvent&) {
        if (!M::wheeldone && cts == ctsSeen_)
          sayLine("It turns only by hand: hold the knob and drag it round.");
        ctsSeen_ = cts;
      });
    });
  }

  bool downs = false;
  int cts = 0, cnt = 0;

 private:
  void down_fun() {
    if (downs) return;
    downs = true;
    ctsSeen_ = cts;
    rt().stage().onStage(StageEvent::Move, "crank_move", ref(), [this](Point) { EnterFrame(); });
  }
  void up_funs() {
    if (!downs) return;
    downs = false;
    rt().stage().offStage(StageEvent::Move, "crank_move");
  }
  void EnterFrame() {
    ++cts;
    if (cts % 20 == 1) actionSound("crank");  // a ratchet every 40 degrees
    Clip& wh = need("wh");
    wh.setRotation(wh.rotation() + 2);
    gats_fun();
  }
  void gats_fun() {
    if (cts >= 60) {
      cts = 0;
      ++cnt;
    }
    if (cnt < 1) return;
    remove_list();
    M::wheeldone = true;
    actionSound("solved");
    if (Clip* door = parent()) door->gotoAndPlay("a6");
  }
  int ctsSeen_ = 0;  // the turn when the last press began or the last tap was answered

  void remove_list() {
    rt().stage().offStage(StageEvent::Move, "crank_move");
    rt().stage().offStage(StageEvent::Release, "crank_up");
    need("wh/ss").off(EventType::Press, "down_fun");
  }
};

const bool kRegistered = [] {
  registerGameClip<RowRotation>("Symbol1_331");
  registerGameClip<SevenPieces>("Symbol1copy_503");
  registerGameClip<SpannerPlate>("Symbol3copy7_558");
  registerGameClip<CrankWheel>("Symbol2copy4_161");
  return true;
}();

}  // namespace
}  // namespace fh
