#pragma once
// MyVar: the progress of one playthrough, shared by every clip of the game.
// Every object picked up (`_taken`), used (`_hit`), every spot opened
// (`click1`..`click12`), every puzzle solved and the counters of the stacked
// objects. It is never instantiated; clips read and write the fields by name.
#include <string>
#include <vector>

#include "engine/store.h"

namespace fh {

// X(type, name, default), in declared order. Every group but the control
// fields is saved; of those, FH_MYVAR_SAVED_CONTROL are.
#define FH_MYVAR_SAVED_CONTROL(X) \
  X(int, lastFrame, 0)            \
  X(int, TopCount, 0)             \
  X(int, ClueCount, 0)            \
  X(bool, HitClip, false)

#define FH_MYVAR_CONTROL(X)    \
  X(bool, yes_Clicked, false)   \
  X(bool, no_Clicked, false)    \
  X(bool, monopen, false)       \
  X(bool, monVal, false)        \
  X(bool, Hint_clicked, false)  \
  X(bool, onLoaderStart, false) \
  FH_MYVAR_SAVED_CONTROL(X)     \
  X(int, total, 40)

#define FH_MYVAR_TAKEN(X)                                                                  \
  X(bool, fire_taken, false) X(bool, lock_taken, false) X(bool, knife_taken, false)       \
  X(bool, hammer_taken, false) X(bool, chain_taken, false) X(bool, book_taken, false)     \
  X(bool, key_taken, false) X(bool, crowbar_taken, false) X(bool, cloth_taken, false)     \
  X(bool, gan_taken, false) X(bool, star1_taken, false) X(bool, key2_taken, false)        \
  X(bool, key1_taken, false) X(bool, finalkey_taken, false) X(bool, spanner_taken, false) \
  X(bool, star2_taken, false) X(bool, book1_taken, false) X(bool, broom1_taken, false)    \
  X(bool, tool_taken, false) X(bool, star3_taken, false) X(bool, paper_taken, false)      \
  X(bool, stick_taken, false) X(bool, spary_taken, false) X(bool, towels_taken, false)    \
  X(bool, stone_taken, false) X(bool, battery_taken, false) X(bool, star4_taken, false)   \
  X(bool, tupe_taken, false) X(bool, shape_taken, false) X(bool, paper2_taken, false)     \
  X(bool, lock1_taken, false) X(bool, top_taken, false) X(bool, knife1_taken, false)

#define FH_MYVAR_HIT(X)                                                                   \
  X(bool, fire_hit, false) X(bool, stone1_hit, false) X(bool, stone2_hit, false)          \
  X(bool, stone3_hit, false) X(bool, knife_hit, false) X(bool, lock_hit, false)           \
  X(bool, towel_hit, false) X(bool, finalkey_hit, false) X(bool, spary_hit, false)        \
  X(bool, chain_hit, false) X(bool, cloth_hit, false) X(bool, key2_hit, false)            \
  X(bool, star_hit, false) X(bool, star1_hit, false) X(bool, star2_hit, false)            \
  X(bool, star3_hit, false) X(bool, star4_hit, false) X(bool, battery_hit, false)         \
  X(bool, shape_hit, false) X(bool, book_hit, false) X(bool, key3_hit, false)             \
  X(bool, brooms_hit, false) X(bool, lock1_hit, false) X(bool, crowbar_hit, false)        \
  X(bool, knife1_hit, false) X(bool, tool_hit, false) X(bool, tupe_hit, false)            \
  X(bool, hammer_hit, false) X(bool, tool1_hit, false) X(bool, spanner_hit, false)        \
  X(bool, top_hit, false)

#define FH_MYVAR_CLICK(X)                                                                 \
  X(bool, click1, false) X(bool, click2, false) X(bool, click3, false)                   \
  X(bool, click4, false) X(bool, click5, false) X(bool, click6, false)                   \
  X(bool, click7, false) X(bool, click8, false) X(bool, click9, false)                   \
  X(bool, click10, false) X(bool, click11, false) X(bool, click12, false)

#define FH_MYVAR_PUZZLE(X)                                                                \
  X(bool, num1836, false) X(bool, leafdone, false) X(bool, wheeldone, false)              \
  X(bool, puzzle1, false) X(bool, num362, false) X(bool, movedone, false)                 \
  X(bool, countclick, false) X(bool, swap, false) X(bool, notdone, false)                 \
  X(bool, puzzle2, false) X(bool, puzzle3, false) X(bool, puzzle4, false)                 \
  X(bool, hidden, false) X(bool, hint1, false) X(bool, hint2, false)

#define FH_MYVAR_COUNTERS(X)                                                              \
  X(double, IconCount, 0) X(double, IconCount1, 0) X(double, IconCount2, 0)               \
  X(double, IconCount3, 0) X(double, IconCount4, 0)

// What the save record carries of MyVar, each field under its own name.
#define FH_MYVAR_SAVED(X)                                                                   \
  FH_MYVAR_SAVED_CONTROL(X) FH_MYVAR_TAKEN(X) FH_MYVAR_HIT(X) FH_MYVAR_CLICK(X) FH_MYVAR_PUZZLE(X) \
  FH_MYVAR_COUNTERS(X)

#define FH_MYVAR_ALL(X) \
  FH_MYVAR_CONTROL(X) FH_MYVAR_TAKEN(X) FH_MYVAR_HIT(X) FH_MYVAR_CLICK(X) FH_MYVAR_PUZZLE(X) \
  FH_MYVAR_COUNTERS(X)

struct MyVar {
  MyVar() = delete;

#define FH_DECLARE(type, name, def) static inline type name = def;
  FH_MYVAR_ALL(FH_DECLARE)
#undef FH_DECLARE

  // The persistent store "fernhollow" of the running game.
  static KeyValueStore& so();

  // Every field back to its default (the store stays open).
  static void reset_fun();

  // Reading a field by name, for the automation driver: "true"/"false" or a number.
  static bool describe(const std::string& name, std::string* out);
  // Setting a field by name from text ("true", "false" or a number), for the
  // driver and the preview tools; false for an unknown name or a bad value.
  static bool assign(const std::string& name, const std::string& value);
};

// Formats a number the way the game shows it: 420, 0.5, -3751.
std::string formatNumber(double v);

}  // namespace fh
