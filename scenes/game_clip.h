#pragma once
// GameClip: the base of every clip of the house and its puzzles. A clip is
// built afresh each time it is shown and rebuilds its look from the progress
// flags; these are the verbs every clip uses to do that (hold on a label when
// a flag is set, arm a child, use the selected item, unlock at a frame, offer
// a reward, wait). Named children are looked up loudly: a missing child is a
// broken layout, reported with the class and the child's name.
#include <functional>
#include <string>
#include <string_view>

#include "engine/clip.h"
#include "inventory/items.h"
#include "shell/house_map.h"

namespace fh {

class Ads;

// A progress flag of MyVar, named by address: &MyVar::knife_hit (`Flag`,
// shell/house_map.h).

// An object lying on a frame, picked up with a press.
struct Reward {
  const char* child = nullptr;  // instance name; nullptr: no reward
  ItemId item;                  // item it gives (Item::Star: stacked)
  Flag taken = nullptr;
  // Runs after the taken flag is set and before the item enters the bar.
  void (*before)(class GameClip&) = nullptr;
};

// A frame of a clip's timeline, by its number or its label.
struct FrameAt {
  FrameAt(int f) : frame(f) {}
  FrameAt(const char* l) : label(l) {}
  int frame = 0;
  const char* label = nullptr;  // when set, the frame is the label's
};

class GameClip : public Clip {
 public:
  // The class name the clip is registered under; its layout comes from the
  // layout library (assets/layouts).
  explicit GameClip(const std::string& cls);

  static Ads& root();

  // ---- restoring a look ---------------------------------------------------
  // Holds here; when the flag is set, holds on `label` instead (running that
  // frame's action). Returns the flag.
  bool holdOr(Flag f, std::string_view label);
  bool holdOr(Flag f, int frame);
  // Shows the child exactly when the flag is set.
  void showIf(std::string_view child, bool shown);

  // ---- input --------------------------------------------------------------
  // Hand cursor and a click (press) handler; arming again keeps one handler.
  void armClick(std::string_view child, std::function<void()> fn);
  void armPress(std::string_view child, std::function<void()> fn);
  // The child takes no more taps: hand cursor and handlers off.
  void disarm(std::string_view child);
  static void lockInput();
  static void unlockInput();
  // The use step of a target: with `item` selected, the flag is set, the item
  // leaves the bar, input locks (unless `lock` is false), `sound` (when named)
  // plays and the clip plays from `from` (a frame number or a label).
  void armUse(std::string_view target, ItemId item, Flag done, FrameAt from, bool lock = true,
              const char* sound = nullptr);
  // A tap on the target sets the flag and holds on (or plays from) a frame;
  // `sound`, when named, is the sound of the step.
  void armStep(std::string_view target, Flag done, int frame, bool play = false,
               const char* sound = nullptr);

  // ---- answers to taps (presentation only: no state changes here) -----------
  // Some held item is selected in the bar.
  static bool anySelected();
  // The armed child whose tap is being handled now and the clip that armed it
  // (nullptr outside a tap).
  static Clip* tapped();
  static GameClip* tappedOwner();
  // In the tap of a target that takes no items: with an item selected the
  // target refuses it (the tap still does what it does).
  static void refuseHeldItem();
  // The first direct child drawing this picture, or nullptr.
  Clip* byArt(std::string_view art) const;

  // ---- items --------------------------------------------------------------
  // Item `item` is the selected one in the bar.
  static bool selected(ItemId item);
  // With `item` selected: sets the flag, the item leaves the bar, true.
  // Otherwise nothing happens and false; as an answer, a wrong item selected
  // is refused by the tapped target, and a locked target with nothing
  // selected rattles and says its line (scenes/answers.h).
  static bool useSelected(ItemId item, Flag done);
  // Gives an item from the point just pressed; a star follows the stacking rule.
  static void give(ItemId item);
  // Restores a reward on the current frame: hidden when taken, else armed.
  void offerReward(const Reward& r);
  // The stone icon shows again unless all three targets have been hit.
  static void showStoneUnlessDone();
  static bool allStonesHit();

  // ---- structure ----------------------------------------------------------
  // The back button of the scene wrapper (clip, spot, controller, wrapper).
  Clip& backButton() const;
  // The nearest ancestor of that class.
  Clip* ancestorOf(std::string_view cls) const;

  // Told when a close-up of its scene has closed, to a clip of the room view
  // that shows the state of another close-up: it reads its flags again.
  virtual void closeUpClosed() {}

  // ---- time ---------------------------------------------------------------
  // One-shot delay owned by this clip: it never fires once the clip is gone.
  void after(double ms, std::function<void()> fn);
};

// A numbered child's name: numbered("m", 3) is "m3".
inline std::string numbered(const char* prefix, int k) { return prefix + std::to_string(k); }

}  // namespace fh
