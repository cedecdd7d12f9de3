#pragma once
// The clips of the inventory bar: the bar `pannals` with its scrolled
// `content` (icons md1..md40 over slot markers nn0..nn21), the flying copy
// `called` of the arrival animation and the glow `drops` behind it.
#include <string>

#include "engine/clip.h"
#include "engine/geometry.h"

namespace fh {

// Where things rest, in the coordinates of their parents.
constexpr Point kIconRest{200, 74.2};       // outside the bar's window
constexpr Point kIconParked{1500, 1000};    // a used item's icon
constexpr double kOffscreenX = -500;        // the flying copy and the glow between arrivals
constexpr Point kArrivalCentre{390, 200};
constexpr Point kFlightEnd{40, 90};
constexpr double kNewIconY = 74.2;
constexpr double kScrollStep = 341;
constexpr Rect kBarWindow{6, 46, 80, 341};  // in the bar's space
constexpr double kBarWidth = 92;             // the bar covers the stage from x 0 to here
// Slot k sits at (kSlotX, kSlotTop + k * kSlotPitch) in content coordinates.
constexpr double kSlotX = 46, kSlotTop = 88.6, kSlotPitch = 85.25;

// Icon md<N>: frame 1 normal, frame 2 selected (its ring). The five
// stackable icons are of class "StackIcon", whose layout adds their count
// label `gtxt` (assets/layouts/inventory.json).
class InventoryIcon : public Clip {
 public:
  explicit InventoryIcon(const std::string& cls);
  int id = 0;
};

// `pannals`: the bar. Its frame action arms the scroll arrows.
class castel_1223_252 : public Clip {
 public:
  explicit castel_1223_252(const std::string& cls);
  void arm();
  void scrollBy(double dy);
};

// `called`: frame N pictures item N.
class FlyingCopy : public Clip {
 public:
  explicit FlyingCopy(const std::string& cls);
  int id = 0;
};

}  // namespace fh
