// The token-path boards: a token on one of five nodes; tapping its node shows
// the paths leading on, a path sends the token along it. Every tap counts;
// at the board's number of taps the taps so far must be exactly its
// solution, or the token goes back to the start.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/runtime.h"
#include "engine/sequence.h"
#include "scenes/answers.h"
#include "scenes/game_clip.h"
#include "puzzles/answers.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"
#include "shell/notebook.h"

namespace fh {

namespace {

using M = MyVar;

// The path pieces of each node and where each leads.
struct PathPiece {
  int piece, from, to;
};
constexpr PathPiece kPaths[] = {
    {1, 17, 20},  {2, 17, 19},  {3, 17, 18},  {4, 18, 17},  {5, 18, 19},  {6, 18, 21},
    {13, 19, 20}, {14, 19, 21}, {15, 19, 18}, {16, 19, 17}, {7, 20, 17},  {8, 20, 19},
    {9, 20, 21},  {10, 21, 20}, {11, 21, 19}, {12, 21, 18},
};

const PathPiece* pathOf(int piece) {
  for (const PathPiece& p : kPaths)
    if (p.piece == piece) return &p;
  return nullptr;
}

struct BoardRow {
  const char* cls;
  int clicks;
  Flag needs;  // must be set for the solution to count
  const char* solution;
  void (*solved)(GameClip&);
  const char* mark;  // the motif on the board and on its clue
};

// The two boards that open nothing: solved, each shows a scrap of the torn
// letter beside it (a star, its number and its strokes), drawn by the host.
void hostHolds(GameClip& c, const char* host, int frame) {
  GameClip::unlockInput();
  if (Clip* h = c.ancestorOf(host)) h->gotoAndStop(frame);
  sayLine("Under the board lay a torn scrap: a star, a number, some strokes.");
}

const BoardRow kBoards[] = {
    {"Symbol2copy2_431", 8, &M::click12, "s17s3s18s5s19s13s20s9",
     [](GameClip& c) { hostHolds(c, "f6_pathbox", 2); }, "flame"},
    {"Symbol2copy3_436", 4, nullptr, "s17s1s20s9",
     [](GameClip& c) { hostHolds(c, "f3_pathbox", 3); }, "moon"},
    {"Symbol2copy5_438", 8, nullptr, "s17s1s20s9s21s12s18s4",
     [](GameClip& c) {
       GameClip::root().bookfun();
       M::movedone = true;
       GameClip::unlockInput();
       if (Clip* board = c.parent())
         if (Clip* host = board->parent()) host->gotoAndPlay(2);
     },
     "acorn"},
};

const Glow kSelectGlow{0xffff00, 4, 3, 1};

class TokenBoard : public GameClip {
 public:
  TokenBoard(const std::string& cls, const BoardRow* row) : GameClip(cls), row_(*row) {
    frame(1, [this] {
      stop();
      str_.clear();
      count_ = 0;
      temp_ = second_ = 0;
      moving_ = false;
      piece(17).gotoAndStop(1);
      for (int n = 18; n <= 21; ++n) piece(n).gotoAndStop(2);
      clearSelection();
      MoveFun1();
      // The lamp is a picture only: a tap beside it reaches the path beneath.
      need("mm").setMouseEnabled(false);
      need("mm").setMouseChildren(false);
      armDecor(*this);
      sayOnceThisGame("token_board", "Tap the token, then the way it should go.");
    });
  }

 private:
  Clip& piece(int n) const { return need("s" + std::to_string(n)); }

  void MoveFun1() {
    for (int n = 1; n <= 21; ++n) {
      home_[size_t(n)] = {piece(n).x(), piece(n).y()};
      armClick("s" + std::to_string(n), [this, n] { fun1(n); });
    }
  }

  void hidePaths() {
    for (int n = 1; n <= 16; ++n) piece(n).setVisible(false);
  }

  // A path's touch area is its whole channel, ring to ring. Where the arrows
  // of one node fan out from its ring their areas overlap; a tap there
  // belongs to the arrow whose line it is nearest.
  int nearestPath(int n) const {
    if (n > 16 || !temp_ || moving_) return n;
    const Point p = rt().stage().pointer();
    int best = n;
    double bestD = 1e300;
    for (const PathPiece& q : kPaths) {
      if (q.from != temp_) continue;
      const double d = distanceToSegment(p, localToGlobal(home_[size_t(q.from)]), localToGlobal(home_[size_t(q.to)]));
      if (d < bestD) {
        bestD = d;
        best = q.piece;
      }
    }
    return best;
  }

  static double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
  }

  void fun1(int tapped) {
    const int n = nearestPath(tapped);
    str_ += "s" + std::to_string(n);
    ++count_;
    if (!temp_) {
      const bool node = n >= 17 && n <= 20;
      if (node || (n == 21 && piece(21).currentFrame() == 1)) {
        temp_ = n;
        // An empty ring can be lifted too (and the tap counts, so the route
        // is spoiled), but nothing shows a player why it lights: say so.
        if (piece(n).currentFrame() != 1)
          sayLine(
              "That ring is empty, and lifting it spoiled the route. Close the board and start "
              "again.");
        piece(n).setGlow(kSelectGlow);
        hidePaths();
        for (const PathPiece& p : kPaths)
          if (p.from == n) piece(p.piece).setVisible(true);
      }
      return;
    }
    if (moving_) return;
    const PathPiece* p = pathOf(n);
    if (p && p->from == temp_) {
      second_ = p->to;
      moving_ = true;
      fm_[0] = piece(temp_).currentFrame();
      fm_[1] = piece(second_).currentFrame();
      piece(second_).setGlow(kSelectGlow);
      hidePaths();
      actionSound("token");
      const Point a = home_[size_t(temp_)], b = home_[size_t(second_)];
      auto both = whenAll(2, [this] { endFun(); });
      rt().tween(piece(temp_), TweenTo{}.toPos(b.x, b.y), 400, Ease::QuadOut, both);
      rt().tween(piece(second_), TweenTo{}.toPos(a.x, a.y), 400, Ease::QuadOut, both);
      return;
    }
    // Anything else cancels the selection.
    const int was = temp_;
    bool meantTheMove = false;  // the ring an arrow points at
    for (const PathPiece& q : kPaths) meantTheMove = meantTheMove || (q.from == was && q.to == n);
    hidePaths();
    checkFun();
    // Unless the board went back to the start just now, the taps so far can
    // no longer be the route: say so, and how to begin again.
    if (count_ > 0)
      sayLine(
          meantTheMove
              ? "Tap the arrow, not the ring. That tap spoiled the route: close the board and "
                "start again."
              : "That tap spoiled the route: every tap counts. Close the board and start again.");
    after(50, [this, was] {
      if (temp_ != was || moving_) return;
      piece(was).setGlow(std::nullopt);
      temp_ = 0;
    });
  }

  void endFun() {
    Clip& a = piece(temp_);
    Clip& b = piece(second_);
    a.setPos(home_[size_t(temp_)].x, home_[size_t(temp_)].y);
    b.setPos(home_[size_t(second_)].x, home_[size_t(second_)].y);
    a.setGlow(std::nullopt);
    b.setGlow(std::nullopt);
    // The token has moved: each node shows what the other showed.
    a.gotoAndStop(fm_[1]);
    b.gotoAndStop(fm_[0]);
    temp_ = second_ = 0;
    moving_ = false;
    checkFun();
  }

  void checkFun() {
    // Past the board's number of taps (a tap while the token slid, or one
    // that selected) no route can be right any more: it goes back to the
    // start then too, instead of jamming until the close-up is left.
    if (count_ < row_.clicks) return;
    if (row_.needs && !*row_.needs) return;
    if (str_ == row_.solution) {
      need("mm").gotoAndPlay(2);
      actionSound("solved");
      lockInput();
      after(300, [this] { row_.solved(*this); });
      return;
    }
    // Wrong: every node empties, and the token comes back to the start.
    str_.clear();
    count_ = 0;
    clearSelection();
    actionSound("refuse");
    // Three boards and three route clues: the board's mark says which is its own.
    sayLine(std::string("Back to the start: that was not the route. Follow the clue marked with "
                        "this board's ") +
            row_.mark + ".");
    for (int n = 17; n <= 21; ++n) piece(n).gotoAndStop(2);
    lockInput();
    after(300, [this] {
      unlockInput();
      // The board looks new: the token on the start ring, no ring lit, no arrows.
      clearSelection();
      piece(17).gotoAndStop(1);
    });
  }

  // No ring selected or lit and no arrows shown (input is locked while the
  // board goes back to the start, so no tap sees the selection go).
  void clearSelection() {
    if (moving_) return;
    hidePaths();
    for (int n = 17; n <= 21; ++n) piece(n).setGlow(std::nullopt);
    temp_ = second_ = 0;
  }

  const BoardRow& row_;
  std::string str_;
  int count_ = 0, temp_ = 0, second_ = 0;
  bool moving_ = false;
  std::array<int, 2> fm_{};
  std::array<Point, 22> home_{};
};

// The small boards of the kitchen and the bedroom: tapped, they open a close
// view of the board above everything else in the close-up; solved, they
// show the token at rest on its last node.
class PathBoardHost : public GameClip {
 public:
  explicit PathBoardHost(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      stop();
      // A board solved earlier in this game still shows its scrap when the
      // player comes back (its solving sets no flag: the notebook remembers).
      const bool kitchen = className() == "f6_pathbox";
      if (clueSeen(kitchen ? ClueId::StarScrap2 : ClueId::StarScrap3)) {
        gotoAndStop(kitchen ? 2 : 3);
        return;
      }
      armClick("w2", [this] {
        backButton().setVisible(false);
        if (Clip* p = parent()) {
          stacked_ = p->childIndex(this);
          p->raiseToTop(this);
        }
        gotoAndStop(4);
      });
    });
    for (int f : {2, 3})
      frame(f, [this] {
        stop();
        backButton().setVisible(true);
        restack();
      });
    frame(4, [this] {
      stop();
      armDecor(*this);  // the cupboard's jars round the board
      armClick("Down_btn", [this] {
        backButton().setVisible(true);
        restack();
        gotoAndStop(1);
      });
    });
  }

 private:
  void restack() {
    if (stacked_ < 0 || !parent()) return;
    parent()->setChildIndex(this, size_t(stacked_));
    stacked_ = -1;
  }
  int stacked_ = -1;
};

const bool kRegistered = [] {
  for (const BoardRow& r : kBoards) registerGameClip<TokenBoard>(r.cls, &r);
  registerGameClip<PathBoardHost>("f6_pathbox");
  registerGameClip<PathBoardHost>("f3_pathbox");
  return true;
}();

}  // namespace
}  // namespace fh
