#pragma once
// The house's map: its seven scenes, one row each, in the order of the
// root's frames. Everything that knows the scenes reads this table: the
// root's timeline (which wrapper lives on which frame), the walk between the
// rooms (which arrows each entry shows and where they lead), the scene
// controllers (their spots, what retires each, the objects lying in the
// room), the save check (the frames a saved game may go on in), the hint
// planner and the art kept ready in the window. A new room is a new row here
// plus its layout file.
#include <span>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace fh {

using Flag = bool*;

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
  int item;
  Flag taken;
};

// An arrow of a scene: whether the scene's entry shows it, and the scene it
// leads to (the target is stored even when the arrow is hidden).
struct SceneArrow {
  bool shown;
  const char* to;  // Up only: nullptr keeps the target a scene entered before stored
};

struct SceneRow {
  const char* label;       // the root's frame label: "main", "f1".."f6"
  int frame;               // the root's frame
  const char* name;        // "The Parlour": the room's name on screen
  const char* inSentence;  // "the parlour": the same inside a sentence
  const char* wrapper;     // class of the scene wrapper, the root's `scene` on that frame
  const char* controller;  // class of the wrapper's `dor`
  SceneArrow left, right, up;
  Point upAt;  // where the Up arrow stands in this scene
  std::vector<SpotRow> spots;
  std::vector<ScenePickup> pickups;
};

std::span<const SceneRow> sceneRows();
// The scene on that frame of the root, or shown under that label; nullptr for
// the other screens (loader, title, instructions, final screen).
const SceneRow* sceneAtFrame(int frame);
const SceneRow* sceneNamed(const std::string& label);
// The first and last scene frames (the scenes take consecutive frames).
int firstSceneFrame();
int lastSceneFrame();
// The most close-up spots any scene has.
int mostSpots();
// Where the Up arrow of a scene leads once the game has passed through the
// scene that stores its target; nullptr when its Up arrow is hidden.
const char* upLeadsTo(const SceneRow& s);
// The spot class of spot k (from 1) of a scene: "main_m3".
std::string spotClass(const SceneRow& s, int k);

}  // namespace fh
