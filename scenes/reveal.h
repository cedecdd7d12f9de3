#pragma once
// The reveal, for a player who is stuck: while Space is held, or after a
// long press (600 ms) on a part of the stage where nothing can be tapped,
// every armed spot, target and pick-up of the view wears a soft glowing
// ring until the key or the finger is let go. The rings are a layer of the
// root that takes no input: the reveal never changes which clip takes a tap,
// and it changes no state of the game.
#include <vector>

#include "engine/clip.h"
#include "engine/runtime.h"

namespace fh {

// A ring of the reveal around one armed clip.
struct RevealRing {
  ClipRef target;
  Rect box;            // the target's box on the stage when the ring was made
  bool arrow = false;  // a way out (an arrow or a back button): a quieter ring
};

// What can be tapped in the view shown now: every visible clip of the scene
// (and the root's arrows) with a hand cursor and a click or press handler
// that a tap can reach. The scenery's lines are not in it, nor the bar, the
// clock or the menu buttons.
std::vector<RevealRing> tappableNow(Clip& root);

// How long a press must rest on an empty part of the stage to reveal.
inline constexpr double kRevealPressMs = 600;

// `reveal`: the layer of rings on the play screens. Its layout is empty
// (assets/layouts/reveal.json): the rings are drawn from what can be tapped.
class RevealLayer : public Clip {
 public:
  explicit RevealLayer(const std::string& cls);
  // The rings are up.
  bool showing() const { return key_ || press_; }
  const std::vector<RevealRing>& rings() const { return rings_; }

  void keyDown() { set(true, press_); }
  void keyUp() { set(false, press_); }

 private:
  void set(bool key, bool press);
  void pressed(Point p);
  void released();
  void refresh();
  void pulse();

  bool key_ = false, press_ = false;
  TimerId pressTimer_ = 0;
  std::vector<RevealRing> rings_;
  double shownAt_ = 0;
  int framesToRefresh_ = 0;
};

}  // namespace fh
