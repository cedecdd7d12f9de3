#pragma once
// The clips of the house that take no input, as tables (for the tests too).
#include <span>

#include "scenes/game_clip.h"

namespace fh {

struct StateDisplayRow {
  const char* cls;
  Flag solved;                  // frame 3 once set, frame 1 until then
  const char* child = nullptr;  // on frame 3: hidden once taken
  Flag taken = nullptr;
};

struct DetailDisplayRow {
  const char* cls;
  const char* child;
  Flag flag;
  bool showWhenSet;  // shown exactly when the flag is set (else exactly when it is not)
};

struct AmbientRow {
  const char* cls;
  int rest;  // the frame it settles on once the spray has been used
};

std::span<const StateDisplayRow> stateDisplayRows();
std::span<const DetailDisplayRow> detailDisplayRows();
std::span<const AmbientRow> ambientRows();

// A tile of the row rotation puzzle: frame k sets `val` to k.
class RotationTile : public GameClip {
 public:
  explicit RotationTile(const std::string& cls);
  int val = 0;
};

}  // namespace fh
