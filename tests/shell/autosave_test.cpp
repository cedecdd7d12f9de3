// Progress is never lost: a second after each kind of step (a pick-up, a door
// opened, an item used, a puzzle solved) the save on disk holds it, so a game
// killed then (no handler runs on SIGKILL: what is on disk is all a relaunch
// has) continues from that step. Time passing alone never writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_boot.h"
#include "engine/store.h"
#include "shell/my_var.h"

namespace fh::testing {
namespace {

namespace fs = std::filesystem;

// The walkthrough from its first line to the line that checks `until`.
std::string walkthroughUpTo(const std::string& until) {
  std::ifstream in(std::string(FH_TEST_SCRIPT_DIR) + "/walkthrough.fhs");
  std::string line, out;
  while (std::getline(in, line)) {
    out += line + '\n';
    if (line.find(until) != std::string::npos) return out;
  }
  ADD_FAILURE() << "the walkthrough never checks " << until;
  return out;
}

int play(HeadlessGame& g, const std::string& script, std::string* err) {
  std::ostringstream e;
  const int rc = runScript(g.rt, script, "inline", g.hooks(), e);
  *err = e.str();
  return rc;
}

struct Step {
  const char* kind;
  const char* check;  // the walkthrough's check right after the step
};

class Autosave : public ::testing::TestWithParam<Step> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fh-autosave-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(Autosave, ASecondAfterTheStepARelaunchContinuesFromIt) {
  const Step& s = GetParam();
  std::string err;
  {
    MyVar::reset_fun();
    HeadlessGame first(dir_.string());
    first.start();
    ASSERT_EQ(play(first, walkthroughUpTo(s.check) + "wait 1100\n", &err), 0) << err;
    // Gone without Home, without going to the background, without exiting.
  }
  MyVar::reset_fun();
  HeadlessGame again(dir_.string());
  again.start();
  const std::string flag = std::string(s.check).substr(std::string("expect flag:").size());
  EXPECT_EQ(play(again, "wait 6300\ntap root/loadbtn\nwait 500\nexpect flag:" + flag + "\n", &err), 0)
      << s.kind << ": " << err;
}

INSTANTIATE_TEST_SUITE_P(EachKindOfStep, Autosave,
                         ::testing::Values(Step{"door opened", "expect flag:click1 == true"},
                                           Step{"pick-up", "expect flag:knife_taken == true"},
                                           Step{"item used", "expect flag:stone1_hit == true"},
                                           Step{"puzzle solved", "expect flag:leafdone == true"}),
                         [](const ::testing::TestParamInfo<Step>& p) {
                           std::string n = p.param.kind;
                           for (char& c : n) if (c == ' ' || c == '-') c = '_';
                           return n;
                         });

TEST(AutosaveClock, TimePassingAloneWritesNothing) {
  const fs::path dir = fs::temp_directory_path() / ("fh-autosave-idle-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  MyVar::reset_fun();
  HeadlessGame g(dir.string());
  g.start();
  std::string err;
  ASSERT_EQ(play(g, "wait 6300\ntap root/play_btn\ntap root/next_btn\nwait 1500\n", &err), 0) << err;
  const fs::path file = dir / "fernhollow.json";
  const std::string was = fs::exists(file) ? (std::ostringstream() << std::ifstream(file).rdbuf()).str() : "";
  ASSERT_EQ(play(g, "wait 5000\n", &err), 0) << err;
  const std::string now = fs::exists(file) ? (std::ostringstream() << std::ifstream(file).rdbuf()).str() : "";
  EXPECT_EQ(now, was) << "five seconds of clock alone wrote the save";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fh::testing
