// Stand-ins for the puzzles of the house, until each real puzzle is built:
// a marked card with a Solve button that keeps every puzzle's part in the
// object chain exactly: what it needs first (an item put in, clues found
// elsewhere), the flag it sets, the item it takes out of the bar, and what
// solving does (its host plays on, or it offers its own reward).
#include <string>
#include <vector>

#include "engine/text_field.h"
#include "scenes/game_clip.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

struct StandInRow {
  const char* cls;
  const char* title;
  std::vector<Flag> clues;       // must all be set before Solve works
  int item = 0;                  // an item to put in first (0: none)
  Flag itemIn = nullptr;
  bool placesStars = false;      // four stars are placed first, one per tap
  Flag solved = nullptr;
  std::vector<Flag> alsoSets{};  // flags the finished puzzle sets on the way
  void (*onSolved)() = nullptr;
  const char* host = nullptr;    // the clip that plays on once solved
  int hostFrame = 0;             // ... from this frame
  const char* hostLabel = nullptr;  // ... or from this label
  bool hostHolds = false;        // the host holds there instead of playing on
  Reward reward{};               // or: its own reward on its frame 2
};

void paperfun1() { GameClip::root().paperfun1(); }
void paperfun2() { GameClip::root().paperfun2(); }
void bookfun() { GameClip::root().bookfun(); }

const StandInRow kStandIns[] = {
    {"Symbol3copy3_124", "Four-wheel code lock", {&M::towel_hit, &M::hint1, &M::hint2}, 0, nullptr,
     false, &M::num1836, {}, paperfun1, nullptr, 0, nullptr, false, {"lock", 1, &M::lock_taken}},
    {"Symbol8copy2_115", "Three-symbol lock", {&M::tool_hit}, 0, nullptr, false, &M::leafdone, {},
     nullptr, nullptr, 0, nullptr, false, {"chain", 8, &M::chain_taken}},
    {"hiSymbol2_316", "Three-wheel code lock", {&M::stone3_hit}, 0, nullptr, false, &M::num362, {},
     nullptr, nullptr, 0, nullptr, false, {"star1", 5, &M::star1_taken}},
    {"Symbol98_396", "Tap the carvings", {}, 0, nullptr, false, &M::hidden, {}, nullptr, nullptr, 0,
     nullptr, false, {"shape", 24, &M::shape_taken}},
    {"fnSymbol2_449", "Sort the books", {}, 9, &M::book_hit, false, &M::swap, {&M::click6}, nullptr,
     nullptr, 0, nullptr, false, {"m12", 23, &M::book1_taken}},
    {"Symbol1_331", "Turn the rows", {}, 0, nullptr, false, &M::puzzle1, {}, nullptr,
     "hiSymbol9_330", 3},
    {"Symbol1copy_503", "Seven pieces", {&M::tool1_hit}, 0, nullptr, false, &M::puzzle4, {}, nullptr,
     "vhiSymbol4_502", 3},
    {"Symbol3copy7_558", "The bolted plate", {}, 22, &M::spanner_hit, false, &M::puzzle2, {},
     nullptr, "bh__Symbol2_556", 3},
    {"Symbol2copy4_161", "Turn the crank", {}, 0, nullptr, false, &M::wheeldone, {}, nullptr,
     "Symbol18copy3_157", 0, "a6"},
    {"Symbol32_464", "The star box", {&M::click11}, 0, nullptr, true, &M::countclick, {}, paperfun2,
     "fnSymbol7_460", 3},
    {"Symbol53_486", "The tap chain", {}, 0, nullptr, false, &M::notdone, {}, nullptr,
     "vhiSymbol2_485", 0, "a4"},
    {"Symbol2copy5_438", "Token paths", {}, 0, nullptr, false, &M::movedone, {}, bookfun,
     "hiSymbol20_429", 2},
    {"Symbol2copy2_431", "Token paths", {&M::click12}, 0, nullptr, false, nullptr, {}, nullptr,
     "f6_pathbox", 2, nullptr, true},
    {"Symbol2copy3_436", "Token paths", {}, 0, nullptr, false, nullptr, {}, nullptr, "f3_pathbox", 3,
     nullptr, true},
};

Flag starSlot(int k) {
  static const Flag slots[] = {&M::star1_hit, &M::star2_hit, &M::star3_hit, &M::star4_hit};
  return slots[k];
}

class PuzzleStandIn : public GameClip {
 public:
  PuzzleStandIn(const std::string& cls, const StandInRow* row) : GameClip(cls), row_(*row) {
    frame(1, [this] {
      stop();
      if (row_.reward.child && row_.solved && *row_.solved) {
        gotoAndStop(2);
        return;
      }
      if (auto* t = dynamic_cast<TextField*>(&need("title"))) t->setText(row_.title);
      armClick("solve", [this] { tap(); });
      refresh();
    });
    frame(2, [this] {
      stop();
      offerReward(row_.reward);
    });
  }

 private:
  bool starsPlaced() const {
    for (int k = 0; k < 4; ++k)
      if (!*starSlot(k)) return false;
    return true;
  }

  void tap() {
    if (row_.placesStars && !starsPlaced()) {
      placeStar();
    } else if (row_.item && !*row_.itemIn) {
      useSelected(row_.item, row_.itemIn);
    } else if (cluesFound()) {
      solve();
      return;
    }
    refresh();
  }

  // One star from the bar into the first free slot.
  void placeStar() {
    if (!selected(5) || M::IconCount < 1) return;
    for (int k = 0; k < 4; ++k) {
      if (*starSlot(k)) continue;
      *starSlot(k) = true;
      root().prev();
      M::IconCount -= 1;
      if (M::IconCount >= 1)
        root().icon_hitted_text();
      else
        root().star_used_fun();
      break;
    }
    if (starsPlaced()) M::star_hit = true;
  }

  bool cluesFound() const {
    for (Flag f : row_.clues)
      if (!*f) return false;
    return true;
  }

  void solve() {
    for (Flag f : row_.alsoSets) *f = true;
    if (row_.solved) *row_.solved = true;
    if (row_.onSolved) row_.onSolved();
    if (!row_.host) {
      gotoAndStop(2);
      return;
    }
    Clip* host = ancestorOf(row_.host);
    if (!host) layoutFault(className() + " is not inside " + row_.host);
    if (row_.hostHolds)
      host->gotoAndStop(row_.hostFrame);
    else if (row_.hostLabel)
      host->gotoAndPlay(row_.hostLabel);
    else
      host->gotoAndPlay(row_.hostFrame);
  }

  void refresh() {
    auto* status = dynamic_cast<TextField*>(&need("status"));
    if (!status) return;
    std::string s = "Stand-in: tap Solve.";
    if (row_.placesStars && !starsPlaced())
      s = "Place the four stars first.";
    else if (row_.item && !*row_.itemIn)
      s = "Something from the bag goes here first.";
    else if (!cluesFound())
      s = "Its clues are somewhere else.";
    status->setText(s);
  }

  const StandInRow& row_;
};

const bool kRegistered = [] {
  for (const StandInRow& r : kStandIns) registerGameClip<PuzzleStandIn>(r.cls, &r);
  return true;
}();

}  // namespace
}  // namespace fh
