#pragma once
// The stage: a fixed-size surface (800 x 480 stage pixels) holding the root
// clip. It hit-tests pointer input and turns it into press, release and
// click events that bubble from the clip under the pointer to its ancestors.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"

namespace fh {

constexpr double kStageWidth = 800;
constexpr double kStageHeight = 480;
// The least touch area of a control, in stage pixels: 48 x 48 CSS pixels on
// a 640 x 360 phone screen, the smallest the stage is shown at (kept in its
// shape there it is 600 x 360: 0.75 of a CSS pixel each stage pixel).
constexpr double kTouchWidth = 64;
constexpr double kTouchHeight = 64;

// Press: a pointer went down anywhere (told before the clip under it hears it).
enum class StageEvent { Move, Release, Press };

class Stage {
 public:
  Stage() = default;
  ~Stage();

  Clip* root() const { return root_.get(); }
  // Installs the root; it shows its frame 1 now.
  Clip* setRoot(std::unique_ptr<Clip> r);
  void clearRoot();

  // The input lock: one switch for the whole tree, not a count.
  void setInputLocked(bool v) { locked_ = v; }
  bool inputLocked() const { return locked_; }

  // Topmost visible clip that takes input and covers the point (stage pixels),
  // resolved to the clip events are delivered to; nullptr for none. A point
  // on no control (nothing with the hand cursor) reaches the topmost control
  // whose area, grown about its centre to the touch size, covers it: a small
  // button takes a finger that lands beside it, while a point on a picture
  // reaches what it always did.
  Clip* hitTest(Point p) const;

  void pointerDown(Point p);
  void pointerUp(Point p);
  void pointerMove(Point p);
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return down_; }

  // Listeners on the stage itself: pointer presses, moves and releases anywhere.
  // Skipped (and dropped) once their owner clip is gone.
  void onStage(StageEvent type, std::string key, ClipRef owner, std::function<void(Point)> fn);
  void offStage(StageEvent type, std::string_view key);

  // True when the pointer rests over a clip that shows the hand cursor.
  bool handCursorAt(Point p) const;
  // True when the pointer rests over `c`: a press there would reach c or a
  // clip inside it (so nothing drawn above c covers the point).
  bool pointerOver(const Clip& c) const;

  // Plays one frame of every playing clip, in tree order.
  void advanceFrames();

 private:
  void bubble(Clip* target, EventType type, Point p);
  void fireStage(StageEvent type, Point p);

  std::unique_ptr<Clip> root_;
  bool locked_ = false;
  bool down_ = false;
  Point pointer_;
  ClipRef pressed_;
  struct StageListener {
    StageEvent type;
    std::string key;
    ClipRef owner;
    std::shared_ptr<std::function<void(Point)>> fn;
  };
  std::vector<StageListener> stageListeners_;
};

}  // namespace fh
