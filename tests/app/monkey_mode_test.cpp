// The --monkey mode: its runs repeat exactly, its events replay from their
// text, and each of its invariants catches the fault it is there for.
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/game_boot.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// Gives every run a data directory of its own and a text of the game's state that two runs can be
// compared by. The game is read through Ads::instance() and MyVar, which the whole process shares,
// so the tests let one Monkey end before the next starts.
class MonkeyMode : public ::testing::Test {
 protected:
  // A fresh data directory for each run.
  MonkeyOptions options(uint64_t seed) {
    MonkeyOptions o;
    o.seed = seed;
    // The counter keeps two runs with the same seed apart: the second options(11) gets another
    // folder, so it cannot find a save the first one left.
    o.dataDir = (fs::path(::testing::TempDir()) /
                 ("fh-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(runs_++)))
                    .string();
    // Cleared but not created: a test that plants a file in the directory has to create it first.
    fs::remove_all(o.dataDir);
    dirs_.push_back(o.dataDir);
    return o;
  }
  ~MonkeyMode() override {
    for (auto& d : dirs_) fs::remove_all(d);
  }
  // Where the game stands: the screen, the held list and every flag.
  static std::string state() {
    std::ostringstream s;
    const Ads& r = *Ads::instance();
    s << r.currentLabel() << " [";
    for (int id : r.array) s << id << ' ';
    s << "] top " << MyVar::TopCount << " score " << r.score << ' ';
// Expanded once for each flag in the four lists below, so a flag added to one of them joins the
// comparison by itself. The values run together without a separator, which is enough for comparing
// whole texts.
#define FH_STATE(type, name, def) s << MyVar::name;
    FH_MYVAR_TAKEN(FH_STATE) FH_MYVAR_HIT(FH_STATE) FH_MYVAR_CLICK(FH_STATE) FH_MYVAR_PUZZLE(FH_STATE)
#undef FH_STATE
    return s.str();
  }

  int runs_ = 0;
  std::vector<std::string> dirs_;
};

TEST_F(MonkeyMode, TheSameSeedPlaysTheSameRunAndItsEventsReplayFromText) {
  std::vector<std::string> events, states;
  {
    Monkey m(options(11));
    bool played = false;
    for (int i = 0; i < 1500; ++i) {
      ASSERT_EQ(m.step(), "") << "event " << m.events() << ": " << m.lastEvent();
      events.push_back(m.lastEvent());
      states.push_back(state());
      const int f = Ads::instance()->currentFrame();
      // Stays true once a frame from 4 to 10 was seen; a run stuck on the title would repeat
      // exactly and prove little.
      played |= f >= 4 && f <= 10;
    }
    EXPECT_TRUE(played) << "random play never got past the title";
  }
  {
    Monkey again(options(11));
    for (int i = 0; i < 1500; ++i) {
      ASSERT_EQ(again.step(), "");
      ASSERT_EQ(again.lastEvent(), events[size_t(i)]) << "event " << i + 1;
      ASSERT_EQ(state(), states[size_t(i)]) << "event " << i + 1;
    }
  }
  {
    // The texts alone (what --monkey-replay lists) play the same game.
    Monkey replay(options(99));
    // The seed differs on purpose: if play() drew anything from it, the states would part from
    // those of seed 11.
    for (size_t i = 0; i < events.size(); ++i) {
      std::string e = events[i];
      if (auto cut = e.find(" (exit"); cut != std::string::npos) e.erase(cut);
      ASSERT_EQ(replay.play(e), "") << e;
      ASSERT_EQ(state(), states[i]) << "event " << i + 1 << ": " << e;
    }
    EXPECT_EQ(replay.events(), long(events.size())) << "every played event counts, repeats too";
  }
  Monkey other(options(12));
  for (int i = 0; i < 50; ++i) other.step();
  EXPECT_NE(other.lastEvent() + state(), events[49] + states[49]) << "another seed, another run";
}

// Each invariant, broken on purpose in a game that is being played.
TEST_F(MonkeyMode, EveryInvariantCatchesItsFault) {
  struct Case {
    const char* what;
    std::function<void(Monkey&)> breakIt;
    const char* says;
  };
  const Case cases[] = {
      {"an id twice", [](Monkey&) { Ads::instance()->array = {6, 6}; }, "holds 6 twice"},
      {"an id past 40", [](Monkey&) { Ads::instance()->array = {41}; }, "holds the id 41"},
      {"23 items", [](Monkey&) {
         // Ids 1 to 23 differ and stay below 41, so only their number is at fault.
         auto& a = Ads::instance()->array;
         a.clear();
         for (int id = 1; id <= 23; ++id) a.push_back(id);
       }, "holds 23 ids"},
      {"a flag falls", [](Monkey& m) {
         // A fall shows only against an earlier look, so one check has to see the flag true first.
         MyVar::click1 = true;
         EXPECT_EQ(m.check(), "");
         MyVar::click1 = false;
       }, "click1 went from true to false"},
      {"an item lost", [](Monkey&) {
         MyVar::hammer_taken = true;
         Ads::instance()->array.clear();
       }, "item 6 was picked up"},
      {"an icon off its slot", [](Monkey&) {
         // The list and the flag agree on item 6, which leaves its place as the only fault.
         Ads& r = *Ads::instance();
         r.array = {6};
         MyVar::hammer_taken = true;
         r.icon(6)->setPos(900, 900);
       }, "md6 is not at its slot 0"},
      {"two selected", [](Monkey&) {
         Ads::instance()->icon(3)->gotoAndStop(2);
         Ads::instance()->icon(4)->gotoAndStop(2);
       }, "2 icons are selected"},
      {"a close-up of another scene", [](Monkey&) { MyVar::TopCount = 8; }, "TopCount is 8 in main"},
      {"a long input lock", [](Monkey& m) {
         m.game().rt.stage().setInputLocked(true);
         m.play("wait 10500");
       }, "input lock has been on for more than 10 s"},
      {"a save the game cannot continue", [](Monkey& m) {
         // The game in memory is put in order first, so the fault is only in the store: a text
         // where the held list belongs, flushed because the check is of the save on disk.
         MyVar::hammer_taken = true;
         Ads::instance()->array = {6};
         Ads::instance()->slotLayout();
         m.game().rt.store("fernhollow").write("array", "6");
         m.game().rt.store("fernhollow").flush();
       }, "the save on disk fails the save check: its \"array\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Monkey m(options(5));
    // Into the first room: New Game and Next.
    ASSERT_EQ(m.play("tap 400 318"), "");
    ASSERT_EQ(m.play("tap 640 440"), "");
    ASSERT_EQ(m.play("wait 1000"), "");
    ASSERT_EQ(Ads::instance()->currentLabel(), "main");
    c.breakIt(m);
    const std::string verdict = m.check();
    EXPECT_NE(verdict.find(c.says), std::string::npos) << verdict;
  }
}

// From a save (--from): Continue restores it and random play goes on from there.
TEST_F(MonkeyMode, PlaysOnFromASave) {
  MonkeyOptions o = options(3);
  // The save lies beside the data directory, not in it, and so needs its own entry for removal.
  const std::string save = o.dataDir + "-from.json";
  dirs_.push_back(save);
  std::ofstream(save) << R"({"lastFrame": 5, "array": [6], "hammer_taken": true, "click1": true})";
  o.fromSave = save;
  Monkey m(o);
  ASSERT_TRUE(Ads::instance()->findChild("loadbtn")->visible()) << "Continue is offered";
  // The tap goes to the button's middle, wherever the layout puts it: an x of 300 and a width of
  // 200 would give 400.
  const Rect b = globalBounds(*Ads::instance()->findChild("loadbtn"));
  ASSERT_EQ(m.play("tap " + scriptNumber(b.x + b.w / 2) + " " + scriptNumber(b.y + b.h / 2)), "")
      << "Continue";
  EXPECT_EQ(Ads::instance()->currentLabel(), "f1");
  EXPECT_EQ(Ads::instance()->array, std::vector<int>{6});
  for (int i = 0; i < 300; ++i) ASSERT_EQ(m.step(), "") << m.lastEvent();
}

// The same options run twice: refused with 2 while the directory holds fernhollow.json, even as an
// empty object, and played to the end with 0 once it is gone.
TEST_F(MonkeyMode, ARunNeedsADataDirectoryWithoutASave) {
  MonkeyOptions o = options(1);
  o.events = 10;
  fs::create_directories(o.dataDir);
  std::ofstream(fs::path(o.dataDir) / "fernhollow.json") << "{}";
  std::ostringstream out, err;
  EXPECT_EQ(runMonkey(o, 0, out, err), 2);
  EXPECT_NE(err.str().find("already holds a save"), std::string::npos) << err.str();
  fs::remove(fs::path(o.dataDir) / "fernhollow.json");
  std::ostringstream out2, err2;
  EXPECT_EQ(runMonkey(o, 0, out2, err2), 0) << err2.str();
  EXPECT_NE(out2.str().find("seed 1, 10 events"), std::string::npos) << out2.str();
  EXPECT_NE(out2.str().find("flags set: "), std::string::npos) << out2.str();
}

}  // namespace
}  // namespace fh
