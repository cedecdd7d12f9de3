#pragma once
// The seven scenes: each is a wrapper (the close-up's back button `Down_btn`
// and the controller `dor`) around a controller holding the room picture,
// its close-up spots m1..mN and the objects lying in the room. Tapping an
// armed spot raises it and, 10 ms later, shows its close-up (its frame 2);
// the back button returns to the room. A spot retires for good once the
// flag that says its close-up has nothing more to offer is set.
#include <span>
#include <string>
#include <vector>

#include "scenes/game_clip.h"

namespace fh {

// Both flags set (the second may be absent).
struct Condition {
  Flag a;
  Flag b = nullptr;
  bool holds() const { return *a && (!b || *b); }
};

struct SpotRow {
  Condition retired;
  Flag armedOnlyWhen = nullptr;  // until set, the spot neither arms nor retires
};

struct ScenePickup {
  const char* child;
  ItemId item;
  Flag taken;
};

struct SceneRow {
  const char* label;       // the root's frame label: "main", "f1".."f6"
  const char* controller;  // class of `dor`
  const char* wrapper;     // class of the scene wrapper
  bool upShown;            // the scene's entry shows the Up arrow
  std::vector<SpotRow> spots;
  std::vector<ScenePickup> pickups;
};

std::span<const SceneRow> sceneRows();
// The spot class of spot k (from 1) of a scene: "main_m3".
std::string spotClass(const SceneRow& s, int k);

// A close-up spot: frame 1 its look in the room, frame 2 its close-up.
class Spot : public GameClip {
 public:
  explicit Spot(const std::string& cls);
  bool select = false;
  int num = 0;
  int ind = 0;
};

class SceneController : public GameClip {
 public:
  SceneController(const std::string& cls, const SceneRow* row);
  // The controller a clip of the house lives in, or nullptr.
  static SceneController* of(const Clip& c);

  void MoveFuns1();
  void clipFuns1();
  void openSpot(int k);  // m1_fun1, m2_fun1, ...
  void tween_fun();
  void setFun();
  void endFun();
  void pickUp(const ScenePickup& p);

  const SceneRow& row() const { return row_; }
  Spot& spot(int k) const;

 private:
  Clip& wrapperBack() const;
  bool retired(int k) const { return row_.spots[size_t(k - 1)].retired.holds(); }
  const SceneRow& row_;
};

class SceneWrapper : public GameClip {
 public:
  explicit SceneWrapper(const std::string& cls);
  void dfun();
};

}  // namespace fh
