#pragma once
// The monkey: a random player of the whole game on the virtual clock. It taps
// and presses what takes input now (found through the stage's own hit
// testing, as a player's finger is), uses held items on targets, drags,
// waits, presses the hardware keys, goes to the background and back and
// switches the network. When the game exits it starts it again on the same
// data directory, as a relaunching player would, so saves and Continue are
// played too. After every event it checks the game's invariants; the same
// seed always plays the same run. docs/FUZZING.md describes it.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace fh {

struct HeadlessGame;
class Clip;
class CountingDevice;

struct MonkeyOptions {
  long events = 0;
  uint64_t seed = 0;
  std::string dataDir;   // where the game saves; must hold no save yet
  std::string fromSave;  // a save file copied into dataDir before the first start
};

class Monkey {
 public:
  explicit Monkey(const MonkeyOptions& o);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Plays one random event, then checks the invariants: "" while they hold,
  // else the one that broke.
  std::string step();
  // Plays one event given as text (the form `lastEvent` has), then checks.
  std::string play(const std::string& event);
  // The invariants as they stand now: "" or the first that is broken.
  std::string check();

  long events() const { return events_; }
  int restarts() const { return restarts_; }
  // What the last event did, replayable by `play`: "tap 412 233",
  // "press 40 120 300", "drag 10 20 300 400 12", "wait 500", "key back",
  // "app deactivate", "net off".
  const std::string& lastEvent() const { return lastEvent_; }
  HeadlessGame& game() { return *game_; }

  // How far random play got: the progress flags set at any time, the rooms
  // entered, the close-ups opened and the puzzles solved.
  void report(std::ostream& out) const;
  size_t flagsEverSet() const { return flagsSet_.size(); }
  static size_t flagCount();

 private:
  void begin();
  std::string apply(const std::string& event);
  std::string settle();
  void launch();
  void relaunchIfExited();
  void frame();
  void noteLock();
  void pass(double ms);
  void tapAt(Point p);
  void pressAt(Point p, double holdMs);
  void dragFrom(Point from, Point to, int steps);
  void deliver();
  bool livePoint(Point* p, const Clip* avoid);
  Point anywhere();
  std::string randomEvent();
  void observe();
  double uniform();
  int below(int n);

  MonkeyOptions opts_;
  std::mt19937_64 rng_;
  std::unique_ptr<HeadlessGame> game_;
  std::shared_ptr<CountingDevice> device_;
  long events_ = 0;
  int restarts_ = 0;
  int newGames_ = 0;
  std::string lastEvent_;
  std::string fault_;  // an invariant broken between two checks (a long input lock)
  bool locked_ = false;
  double lockedSince_ = 0;
  long savesSeen_ = 0;
  int startFrame_ = 0;
  bool relaunched_ = false;
  std::vector<bool> flags_;
  std::set<std::string> flagsSet_, rooms_, closeUps_;
};

// The --monkey run: plays o.events events (or, with replayTo >= 1, events up
// to that one, listing each and leaving monkey-<seed>-<event>.png), prints the
// report to out, and stops at the first broken invariant with the seed, the
// event and the invariant on err. 0 when every invariant held, 1 when one
// broke, 2 when the run could not start.
int runMonkey(const MonkeyOptions& o, long replayTo, std::ostream& out, std::ostream& err);

}  // namespace fh
