#pragma once
// The hotspots of the house as tables: one row per clip where an object is
// found or used. The bespoke clips (the knife cabinet, the plaster wall, the
// music box, the token-board box, the drawer, the clock, the curtain) are
// short sequences of the same verbs in hotspots.cpp; the tables are exposed
// for the tests that walk every row.
#include <optional>
#include <span>

#include "engine/geometry.h"
#include "scenes/game_clip.h"

namespace fh {

enum class UseKind {
  Item,   // the selected item is used and leaves the bar
  Click,  // a tap is enough
  Stone,  // the stone is thrown: it stays in the bar until its third target
};

// Frame 1 arms `w2`; the use step sets `done`, locks input and plays from
// frame 2; the unlock frame unlocks; the resting frame "a3" offers the reward.
// A tap that does not use (the wrong item, or none) only answers (scenes/answers.h).
struct HotspotRow {
  const char* cls;
  UseKind use;
  ItemId item;  // needed item (Item and Stone); Item::None for Click
  Flag done;
  int unlock;
  int rest;           // the frame labelled "a3"
  const char* sound;  // the sound of the use step, as its animation starts (nullptr: none)
  Reward reward;
  void (*onUnlock)(GameClip&) = nullptr;
  void (*onRest)(GameClip&) = nullptr;
  // A touch area for the target `w2` larger than its picture (local space),
  // where players aim at something drawn beside it.
  std::optional<Rect> targetArea = std::nullopt;
};

// A clip that only offers an object lying on its single frame.
struct PickupRow {
  const char* cls;
  Reward reward;
};

// Four hosts open an inner view with a puzzle on frame 2; the solved puzzle
// plays them from frame 3 (input locked until `unlock`), and their reward
// waits on the frame after "a3" (behind a last lid `cc`) or on "a3" itself.
struct InnerViewRow {
  const char* cls;
  Flag solved;
  int unlock;         // "a3" follows it
  bool lidAfterRest;  // "a3" arms `cc`, which plays on to "a5" where the reward lies
  bool recheckOnFrame2;
  bool showsPlacedStars;  // children d1..d4 on frame 1 show the stars placed in the box
  const char* sound;      // as the host opens (frame 3) and as its last lid does
  Reward reward;
};

std::span<const HotspotRow> hotspotRows();
std::span<const PickupRow> pickupRows();
std::span<const InnerViewRow> innerViewRows();

}  // namespace fh
