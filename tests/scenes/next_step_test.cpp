// The hint card's planner: its steps agree with the house's own tables, its
// solutions alone play the game from New Game to the final screen, it never
// points at something out of reach anywhere along the walkthrough, and a
// puzzle that waits on something elsewhere names what it waits for.
#include <gtest/gtest.h>

#include <regex>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/text_field.h"
#include "scenes/hotspots.h"
#include "scenes/next_step.h"
#include "shell/hint_card.h"
#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

std::vector<std::string> split(const std::string& s, char by) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, by);)
    if (!part.empty()) out.push_back(part);
  return out;
}

bool has(const std::vector<Flag>& v, Flag f) { return std::find(v.begin(), v.end(), f) != v.end(); }

class NextStepTest : public HouseTest {
 protected:
  // Plays one step's solution moves (see StepRow::moves).
  void playMoves(const StepRow& s) {
    for (const std::string& m : split(s.moves, ';')) {
      const std::vector<std::string> w = split(m, ' ');
      ASSERT_FALSE(w.empty());
      const std::string& verb = w[0];
      if (verb == "use") {
        ASSERT_TRUE(held(std::stoi(w[1]))) << s.id << ": item " << w[1] << " not held";
        select(std::stoi(w[1]));
        ok("tap " + w[2]);
        settle(w.size() > 3 ? std::stod(w[3]) : 6000);
      } else if (verb == "take") {
        ok("press " + w[1]);
        settle(2500);
      } else if (verb == "tap" || verb == "press") {
        ok(verb + " " + w[1]);
        settle(w.size() > 2 ? std::stod(w[2]) : 200);
      } else if (verb == "swap") {
        const std::string cls = w[1].substr(0, w[1].find('/'));
        ok("tap " + w[1]);
        settle(50);
        ok("tap " + cls + "/" + w[2]);
        settle(600);
      } else if (verb == "stars") {
        while (MyVar::IconCount > 0) {
          select(5);
          ok("tap " + w[1]);
          settle(100);
        }
        settle(300);
      } else {
        ok(m);  // wait, drag: the driver's own lines
      }
    }
  }
  // Takes the card as a player does: the lightbulb, then all three lines.
  std::string solutionFromCard() {
    ok("tap root/walk_btn");
    EXPECT_TRUE(hintCardOpen());
    EXPECT_TRUE(MyVar::Hint_clicked) << "the clock stands still while the card is up";
    ok("tap root/hint_card/nudge");
    ok("tap root/hint_card/place");
    EXPECT_NE(hintRinged(), nullptr) << "the place is ringed in view";
    ok("tap root/hint_card/solution");
    const std::string words = hintCardLine(3);
    ok("tap root/hint_card/close");
    EXPECT_FALSE(MyVar::Hint_clicked);
    return words;
  }
};

// Every row sits where the layouts put its clip, and where the row names a
// hotspot, a host or a pick-up of the house, it asks for the same item, sets
// the same flag and gives the same reward as that clip does.
TEST_F(NextStepTest, RowsAgreeWithTheHouse) {
  std::set<std::string> ids;
  for (const StepRow& s : stepRows()) {
    SCOPED_TRACE(s.id);
    EXPECT_TRUE(ids.insert(s.id).second) << "ids are unique";
    ASSERT_NE(s.done, nullptr);
    EXPECT_FALSE(has(s.needs, s.done));
    if (s.room[0] != '\0') {
      bool controller = false;
      for (const SceneRow& r : sceneRows())
        if (s.cls == std::string(r.controller)) {
          controller = true;
          EXPECT_EQ(s.room, std::string(r.label));
          bool found = false;
          for (const ScenePickup& p : r.pickups)
            if (s.target == std::string(p.child)) {
              found = true;
              EXPECT_EQ(s.done, p.taken);
              EXPECT_EQ(s.gives, p.item);
            }
          EXPECT_TRUE(found) << "a room pick-up of " << r.label;
        }
      if (!controller) {
        const auto where = whereIs(s.cls);
        ASSERT_TRUE(where.has_value()) << s.cls << " is in no close-up";
        EXPECT_EQ(where->label, s.room);
        EXPECT_EQ(where->spot, s.spot);
      }
    }
    for (const HotspotRow& h : hotspotRows()) {
      if (s.cls != std::string(h.cls)) continue;
      if (s.done == h.done) {
        EXPECT_EQ(s.item, h.item);
        EXPECT_EQ(std::string(s.target), "w2");
      }
      if (h.reward.child && s.target == std::string(h.reward.child)) {
        EXPECT_EQ(s.done, h.reward.taken);
        EXPECT_EQ(s.gives, h.reward.item);
        EXPECT_TRUE(has(s.needs, h.done)) << "the reward waits for its use";
      }
    }
    for (const InnerViewRow& h : innerViewRows())
      if (s.cls == std::string(h.cls) && s.done == h.reward.taken) {
        EXPECT_EQ(s.gives, h.reward.item);
        EXPECT_TRUE(has(s.needs, h.solved)) << "the reward waits for its puzzle";
      }
    for (const PickupRow& p : pickupRows())
      if (s.cls == std::string(p.cls)) {
        EXPECT_EQ(s.done, p.reward.taken);
        EXPECT_EQ(s.gives, p.reward.item);
      }
  }
}

// From New Game to the final screen on the card's solutions alone: at each
// step the card's last line is the planner's solution, its moves are played
// where the step is, and the step's flag is set afterwards.
TEST_F(NextStepTest, SolutionHintsAloneLeadOut) {
  int steps = 0;
  while (root().currentLabel() != "finalpages" && steps < 100) {
    const NextStep n = nextStep(currentView());
    ASSERT_NE(n.step, nullptr) << "no hint after " << steps << " steps";
    const StepRow& s = *n.step;
    SCOPED_TRACE(s.id);
    if (s.room[0] != '\0') enter(s.room, s.spot);
    EXPECT_EQ(solutionFromCard(), s.solution);
    playMoves(s);
    if (root().currentLabel() == "finalpages") break;
    ASSERT_TRUE(*s.done) << "the solution of " << s.id << " did not do it";
    ++steps;
  }
  ASSERT_EQ(root().currentLabel(), "finalpages");
  EXPECT_EQ(hintsUsed(), 3 * (steps + 1));
  EXPECT_EQ(dynamic_cast<TextField*>(root().findChild("hints_txt"))->text(), "Hints: " + std::to_string(hintsUsed()));
  EXPECT_FALSE(MyVar::Hint_clicked);
}

// Along the whole walkthrough script, after every line: the hint is a step not
// yet done whose item is in the bar, whose spot can be tapped, whose room can
// be walked to, and whose clip's own conditions (the use before its reward,
// the puzzle before its prize) hold.
class WalkthroughHints : public GameTest {};

TEST_F(WalkthroughHints, NeverPointAtWhatIsOutOfReach) {
  std::ifstream in(std::string(FH_TEST_SCRIPT_DIR) + "/walkthrough.fhs");
  ASSERT_TRUE(in.good());
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    ok(line);
    const std::string label = root().currentLabel();
    if (label.size() > 2 && label != "main") continue;  // not a play screen
    if (MyVar::finalkey_hit) break;
    const NextStep n = nextStep(currentView());
    ASSERT_NE(n.step, nullptr) << "after: " << line;
    const StepRow& s = *n.step;
    SCOPED_TRACE(std::string(s.id) + " after: " + line);
    ++checked;
    EXPECT_FALSE(*s.done);
    for (Flag f : s.needs) EXPECT_TRUE(*f);
    if (s.item) {
      EXPECT_NE(std::find(root().array.begin(), root().array.end(), s.item), root().array.end());
    }
    if (s.room == std::string("f6")) {
      EXPECT_TRUE(MyVar::click2) << "the kitchen door is open";
    }
    for (const SceneRow& r : sceneRows())
      if (s.spot && s.room == std::string(r.label)) {
        const SpotRow& spot = r.spots[size_t(s.spot - 1)];
        EXPECT_FALSE(spot.retired.holds()) << "the spot is retired";
        if (spot.armedOnlyWhen) {
          EXPECT_TRUE(*spot.armedOnlyWhen) << "the spot is not armed yet";
        }
      }
    for (const HotspotRow& h : hotspotRows())
      if (s.cls == std::string(h.cls) && h.reward.taken == s.done) {
        EXPECT_TRUE(*h.done);
      }
    for (const InnerViewRow& h : innerViewRows())
      if (s.cls == std::string(h.cls) && h.reward.taken == s.done) {
        EXPECT_TRUE(*h.solved);
      }
  }
  EXPECT_GT(checked, 100);
}

// A puzzle solved while its opening waits on something elsewhere: the hint
// names what is missing and leads toward it; nothing of the puzzle changes.
TEST_F(NextStepTest, GatedPuzzleNamesWhatIsMissing) {
  struct Case {
    const char* name;
    std::vector<Flag> set;
    std::vector<int> give;
    Place at;
    const char* moves;  // the puzzle solved, as a step's moves
    const char* waiting;
    const char* missing;
    const char* leadsTo;
    Flag stillFalse;
  };
  const Case cases[] = {
      {"seven pieces before the cover is off",
       {&MyVar::click2, &MyVar::hammer_hit, &MyVar::hint2, &MyVar::num1836, &MyVar::tool_taken},
       {27},
       {"f3", 4},
       "tap vhiSymbol4_502/w2 200;tap Symbol1copy_503/d3 1100;tap Symbol1copy_503/d2 1100;"
       "tap Symbol1copy_503/d1 1100;tap Symbol1copy_503/d1 1100;tap Symbol1copy_503/d2 1100;"
       "tap Symbol1copy_503/d4 1100;tap Symbol1copy_503/d3 1100;tap Symbol1copy_503/d4 1100;"
       "tap Symbol1copy_503/d4 1100;wait 1000",
       "seven_pieces", "the kitchen's plaster cover unscrewed", "cover", &MyVar::puzzle4},
      {"the star box in the dark",
       {&MyVar::star1_taken, &MyVar::star2_taken, &MyVar::star3_taken, &MyVar::star4_taken,
        &MyVar::paper_taken},
       {5, 5, 5, 5},
       {"f2", 1},
       "tap fnSymbol7_460/w2 200;stars Symbol32_464/pp;tap Symbol32_464/d1 100;"
       "tap Symbol32_464/d1 100;tap Symbol32_464/d1 100;tap Symbol32_464/d2 100;"
       "tap Symbol32_464/d3 100;tap Symbol32_464/d3 100;tap Symbol32_464/d3 100;"
       "tap Symbol32_464/d3 100;wait 3000",
       "star_order", "the desk lamp lit", "lamp", &MyVar::countclick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyVar::reset_fun();
    root().array.clear();
    for (Flag f : c.set) *f = true;
    for (int item : c.give) give(item);
    enter(c.at);
    StepRow solve{"solve", c.at.label.c_str(), c.at.spot, "", "", {}, Item::None, c.stillFalse, Item::None, "", "", "", c.moves};
    playMoves(solve);
    EXPECT_FALSE(*c.stillFalse) << "the opening still waits";
    const NextStep n = nextStep(currentView());
    ASSERT_NE(n.waiting, nullptr);
    EXPECT_EQ(std::string(n.waiting->id), c.waiting);
    EXPECT_NE(n.missing.find(c.missing), std::string::npos) << n.missing;
    ASSERT_NE(n.step, nullptr);
    EXPECT_EQ(std::string(n.step->id), c.leadsTo);
    ok("key hint");
    ASSERT_TRUE(hintCardOpen());
    ok("tap root/hint_card/nudge");
    EXPECT_NE(hintCardLine(1).find(c.missing), std::string::npos) << hintCardLine(1);
    ok("tap root/hint_card/close");
  }
}

// The card stands the clock still as the prompt does, H opens it as the
// lightbulb does, and nothing of it reaches the save record; the count of
// hints lives in the player's own store and survives Continue.
TEST_F(NextStepTest, CardStopsTheClockAndStaysOutOfTheSave) {
  settle(2000);
  ok("key hint");
  ASSERT_TRUE(hintCardOpen());
  const int before = root().timerunss;
  settle(3000);
  EXPECT_EQ(root().timerunss, before) << "the clock stands still";
  ok("tap root/hint_card/nudge");
  ok("tap root/hint_card/nudge");  // a line opens once
  EXPECT_EQ(hintsUsed(), 1);
  ok("tap root/hint_card/close");
  EXPECT_FALSE(hintCardOpen());
  settle(2000);
  EXPECT_GT(root().timerunss, before) << "the clock goes on";
  root().saveFun();
  const size_t saved = store().size();
  ok("key hint");
  // Back at the same step, the nudge opened before is open still, and not counted again.
  EXPECT_EQ(dynamic_cast<TextField*>(root().findChild("hint_card")->findChild("nudge"))->text().rfind("A nudge", 0),
            std::string::npos);
  EXPECT_EQ(hintsUsed(), 1);
  ok("tap root/hint_card/place");
  ok("tap root/hint_card/solution");
  ok("tap root/hint_card/close");
  root().saveFun();
  EXPECT_EQ(store().size(), saved) << "no new key in the save";
  EXPECT_FALSE(store().has("hints_used"));
  saveAndContinue();
  EXPECT_EQ(hintsUsed(), 3) << "Continue keeps the count";
  ok("tap root/walk_btn");
  EXPECT_TRUE(hintCardOpen()) << "the lightbulb opens the card";
}

// The place of a step in another room rings the way there: from every room,
// the arrow named for each room next door is one that shows and leads there.
TEST_F(NextStepTest, TheWayTowardARoomIsAnArrowThatLeadsThere) {
  enter("main");
  for (const SceneRow& r : sceneRows()) {
    SCOPED_TRACE(r.label);
    enter(r.label);
    const std::pair<const char*, std::string> arrows[] = {
        {"Left_btn", root().Tstr}, {"Right_btn", root().Rstr}, {"Up_btn", root().Ustr}};
    for (const auto& [arrow, dest] : arrows) {
      if (!root().findChild(arrow)->visible() || dest == r.label) continue;
      const std::string way = arrowToward(r.label, dest);
      ASSERT_NE(root().findChild(way), nullptr) << way;
      EXPECT_TRUE(root().findChild(way)->visible()) << way;
      const std::string leads = way == "Left_btn" ? root().Tstr : way == "Right_btn" ? root().Rstr : root().Ustr;
      EXPECT_EQ(leads, dest) << way;
    }
  }
  // The kitchen has no arrow: the parlour's door leads there.
  enter("f1");
  EXPECT_EQ(arrowToward("f1", "f6"), "Left_btn");
  EXPECT_EQ(arrowToward("main", "f6"), "Symbol12copy2_139");
  enter("main");
  EXPECT_NE(live("Symbol12copy2_139"), nullptr);
}

// The solution is shown on the puzzle itself: once the card closes, the
// wheels the code turns light in its order, one tap at a time; nothing
// turns and the safe stays shut.
TEST_F(NextStepTest, SolutionLightsThePuzzlesOwnParts) {
  for (Flag f : {&MyVar::towel_hit, &MyVar::hint1, &MyVar::hint2}) *f = true;
  enter("main", 2);
  ASSERT_EQ(std::string(nextStep(currentView()).step->id), "safe");
  Clip* lock = live("Symbol3copy3_124");
  ASSERT_NE(lock, nullptr);
  std::vector<int> frames;
  for (int k = 1; k <= 4; ++k) frames.push_back(lock->findChild("d" + std::to_string(k))->currentFrame());
  ok("key hint");
  ok("tap root/hint_card/nudge");
  ok("tap root/hint_card/place");
  ok("tap root/hint_card/solution");
  ok("tap root/hint_card/close");
  // The place's ring stays on the first wheel a while; the later wheels
  // light first in their own order, each after the one before.
  int firstLit[5] = {0, 0, 0, 0, 0};
  for (int t = 1; t <= 100; ++t) {
    settle(100);
    for (int k = 2; k <= 4; ++k)
      if (!firstLit[k] && lock->findChild("d" + std::to_string(k))->glow()) firstLit[k] = t;
  }
  EXPECT_GT(firstLit[2], 0);
  EXPECT_GT(firstLit[3], firstLit[2]);
  EXPECT_GT(firstLit[4], firstLit[3]);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(lock->findChild("d" + std::to_string(k))->currentFrame(), frames[size_t(k - 1)]);
    EXPECT_FALSE(lock->findChild("d" + std::to_string(k))->glow());
  }
  EXPECT_FALSE(MyVar::num1836);
}

// The card's last line shows only with a walkthrough video to go to.
TEST_F(NextStepTest, VideoLineOnlyWithAnAddress) {
  for (const bool configured : {true, false}) {
    SCOPED_TRACE(configured);
    root().my_VIDEO_ID = configured ? "https://example.org/v" : "";
    ok("key hint");
    ASSERT_TRUE(hintCardOpen());
    EXPECT_EQ(root().findChild("hint_card/video")->visible(), configured);
    ok("tap root/hint_card/close");
  }
}

}  // namespace
}  // namespace fh::testing

namespace fh::testing {
namespace {

// A hint speaks the player's language: no clip names or numbered parts
// ("s17", "m12", "Symbol2copy5_438") in anything the card shows.
TEST(StepWords, NoRowShowsTheHousesInnerNames) {
  const std::regex inner(R"(\b[a-zA-Z]{1,2}\d+\b|Symbol|_)");
  for (const StepRow& s : stepRows()) {
    for (const char* words : {s.what, s.nudge, s.solution}) {
      if (!words) continue;
      EXPECT_FALSE(std::regex_search(words, inner)) << s.id << ": " << words;
    }
  }
}

}  // namespace
}  // namespace fh::testing
