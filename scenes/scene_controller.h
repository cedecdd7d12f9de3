#pragma once
// The seven scenes: each is a wrapper (the close-up's back button `Down_btn`
// and the controller `dor`) around a controller holding the room picture,
// its close-up spots m1..mN and the objects lying in the room. Tapping an
// armed spot raises it and, 10 ms later, shows its close-up (its frame 2);
// the back button returns to the room. A spot retires for good once the
// flag that says its close-up has nothing more to offer is set. The scenes'
// rows are the house's map (shell/house_map.h).
#include <string>

#include "scenes/game_clip.h"
#include "shell/house_map.h"

namespace fh {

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
