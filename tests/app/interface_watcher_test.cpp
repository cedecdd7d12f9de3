// The interface watcher and the whole offline flow it drives: a fake
// interface source stands for the machine; the watcher's thread only posts,
// and the game thread runs the check, as the window loop does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "app/interface_watcher.h"
#include "tests/shell/game_fixture.h"

namespace fh::testing {
namespace {

using namespace std::chrono_literals;

struct FakeMachine {
  std::mutex mu;
  std::vector<NetworkInterface> now{{"eth0", true}};
  std::vector<NetworkInterface> list() {
    std::lock_guard lk(mu);
    return now;
  }
  void set(bool up) {
    std::lock_guard lk(mu);
    now = {{"eth0", up}};
  }
};

// Waits (real time) until the watcher has posted at least n changes.
bool waitFor(std::atomic<int>& posted, int n) {
  for (int i = 0; i < 400 && posted < n; ++i) std::this_thread::sleep_for(5ms);
  return posted >= n;
}

TEST(InterfaceWatcher, PostsOnlyWhenTheListChanges) {
  FakeMachine m;
  std::atomic<int> posted{0};
  InterfaceWatcher w([&] { return m.list(); }, [&] { ++posted; }, 10ms);
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(posted, 0) << "nothing changed";
  m.set(false);
  EXPECT_TRUE(waitFor(posted, 1));
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(posted, 1) << "one change, one post";
  m.set(true);
  EXPECT_TRUE(waitFor(posted, 2));
}

using OfflineFlow = GameTest;

// Losing the network in a game stops the clock at once and shows the pop-up
// 2000 ms later; the network coming back hides it and the clock runs on.
TEST_F(OfflineFlow, TheWatcherDrivesTheConnectivityCheck) {
  ok(kToMain);
  FakeMachine m;
  std::atomic<int> posted{0};
  InterfaceWatcher w([&] { return m.list(); }, [&] { ++posted; }, 10ms);
  // The game thread: each post becomes a network change, as in the window loop.
  int seen = 0;
  auto deliver = [&] {
    for (; seen < posted; ++seen) {
      game.app->interfaces = m.list();
      game.rt.dispatchAppEvent(AppEvent::NetworkChange);
    }
  };
  m.set(false);
  ASSERT_TRUE(waitFor(posted, 1));
  deliver();
  EXPECT_TRUE(MyVar::monVal);
  const int score = root().score;
  game.rt.advance(1900);
  EXPECT_FALSE(root().findChild("popUp")->visible());
  game.rt.advance(200);
  EXPECT_TRUE(root().findChild("popUp")->visible());
  EXPECT_EQ(root().score, score) << "the clock stands still offline";
  m.set(true);
  ASSERT_TRUE(waitFor(posted, 2));
  deliver();
  EXPECT_FALSE(root().findChild("popUp")->visible());
  EXPECT_FALSE(MyVar::monVal);
  game.rt.advance(2000);
  EXPECT_GT(root().score, score);
}

// Entering a scene checks again: the marker each scene carries.
TEST_F(OfflineFlow, EachSceneEntryChecksTheNetwork) {
  ok(kToMain);
  game.app->interfaces = {{"eth0", false}};
  ok("tap root/Right_btn\nwait 2100\nexpect visible:root/popUp == true\n");
  game.app->interfaces = {{"eth0", true}};
  root().findChild("popUp")->setVisible(false);
  MyVar::monVal = true;
  ok("tap root/Left_btn\n");
  EXPECT_FALSE(MyVar::monVal);
}

}  // namespace
}  // namespace fh::testing
