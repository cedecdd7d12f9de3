#pragma once
// The root's state as one table: every field of `Ads` that is state of the
// running game, with its type, its value at launch and three marks. The
// declarations, the New Game reset (`resetvaribl`), the save record's write
// and read (`saveFun`, `loadFun`), the record's check (`saveProblem`) and the
// driver's reading by name (`describe`) are all made from this table, so a
// new field is one row here.
//
// X(type, name, init, reset, save, shown, meaning), in declared order.
//   reset  NewGame: New Game gives it `init` again (`resetvaribl`).
//          Flow:    New Game's own steps give it its value (Play, Next, the
//                   clock's first second), not `resetvaribl`.
//          Kept:    lasts across games (settings, mute, timer handles,
//                   arrow targets, ad steps).
//          Never:   nothing in the game writes it; it keeps `init`.
//   save   No:      not in the save record.
//          Saved:   written by `saveFun` under its name, read back by `loadFun`.
//          Empty:   a live object of the running game: written empty (null)
//                   and never read back; the game replaces it first.
//          From("key"): not written; `loadFun` restores it from that key.
//   shown  Shown:   the automation driver reads it by name (`root:name`).
//          Hidden:  not readable by the driver.
#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/runtime.h"
#include "engine/text_style.h"

namespace fh::field {

enum class Reset { NewGame, Flow, Kept, Never };
inline constexpr Reset NewGame = Reset::NewGame;
inline constexpr Reset Flow = Reset::Flow;
inline constexpr Reset Kept = Reset::Kept;
inline constexpr Reset Never = Reset::Never;

struct Save {
  enum Mode { No, Saved, Empty, From } mode;
  const char* key = nullptr;  // From: the key it is restored from
};
inline constexpr Save No{Save::No};
inline constexpr Save Saved{Save::Saved};
inline constexpr Save Empty{Save::Empty};
constexpr Save From(const char* key) { return {Save::From, key}; }

inline constexpr bool Shown = true;
inline constexpr bool Hidden = false;

}  // namespace fh::field

// clang-format off
#define FH_ADS_FIELDS(X)                                                                           \
  X(bool, hasWifi, false, Kept, No, Shown, "an active network interface was found")                \
  X(bool, hasMobile, false, Kept, No, Shown,                                                       \
    "second result of the connectivity check; nothing sets it true")                               \
  X(bool, adStatus, false, Kept, No, Shown,                                                        \
    "a full-screen ad was asked to show and is not yet closed or disposed")                        \
  X(bool, gametimePause, false, Flow, No, Shown,                                                   \
    "the in-game menu is open: clock and countdown stand still")                                   \
  X(bool, gameStatus, false, Flow, Saved, Shown,                                                   \
    "the final screen has been reached: the countdown stops")                                      \
  X(TimerId, tInt, 0, Kept, No, Shown, "the 1000 ms countdown timer")                              \
  X(double, timeCnt, 0, Flow, Saved, Shown, "the countdown's value")                               \
  X(bool, gameInterPause, false, Never, No, Shown,                                                 \
    "never set; the loader's full-screen ad needs it false")                                       \
  X(bool, timedeactive, false, Kept, No, Shown,                                                    \
    "the app went to the background during a game: clock, countdown and music stand still")        \
  X(bool, gametimeStart, false, Flow, No, Shown,                                                   \
    "a game is running, from its start or Continue to Home or the final screen")                   \
  X(bool, ExitAdShow, false, Kept, No, Shown,                                                      \
    "the exit ad has been shown; the exit dialog follows")                                         \
  X(bool, isBackground, false, Kept, No, Shown,                                                    \
    "the exit dialog is up: no full-screen ad, no banner request")                                 \
  X(bool, bg_mut, false, Kept, No, Shown, "music muted")                                           \
  X(bool, ef_mut, false, Flow, No, Shown, "all sound off; Next clears it, Play does not")          \
  X(std::string, Ustr, {}, Kept, No, Shown,                                                        \
    "where Up leads; empty until the parlour has been entered")                                    \
  X(std::string, Rstr, {}, Kept, No, Shown, "where Right leads")                                   \
  X(std::string, Tstr, {}, Kept, No, Shown, "where Left leads")                                    \
  X(std::string, bgSndObj, {}, Kept, Empty, Shown, "library name of the music; empty: none")       \
  X(ChannelId, bgChannel, -1, Kept, No, Hidden, "the channel the music plays on")                  \
  X(TimerId, gid, 0, Kept, Empty, Shown, "the 1000 ms game-clock timer")                           \
  X(TimerId, cleartimer, 0, Never, Empty, Hidden, "stays empty")                                   \
  X(std::vector<double>, backArray, {}, NewGame, Saved, Shown, "no behaviour reads it")            \
  X(std::vector<int>, array, {}, NewGame, Saved, Shown,                                            \
    "item ids in the inventory bar, newest first")                                                 \
  X(ClipRef, sizingMc, {}, Never, Empty, Hidden, "never set")                                      \
  X(ClipRef, dummyclip, {}, Kept, Empty, Shown, "the flying copy, set by every selection")         \
  X(std::optional<std::string>, min, {}, Flow, Saved, Shown,                                       \
    "the clock's minutes, two or more digits")                                                     \
  X(std::optional<std::string>, sec, {}, Flow, Saved, Shown, "the clock's seconds, two digits")    \
  X(int, ksk, 0, Never, Saved, Shown, "always 0")                                                  \
  X(int, objectTaken, 0, NewGame, Saved, Shown, "no behaviour reads it")                           \
  X(int, timerunss, 0, NewGame, Saved, Shown, "seconds of play counted by the clock")              \
  X(std::string, subSoundObj, {}, Kept, Empty, Shown, "the effect played last")                    \
  X(ChannelId, subSoundChannel, -1, Kept, No, Hidden, "the channel of the effect played last")     \
  X(int, score, 0, NewGame, Saved, Shown, "the score: 7 a second of play")                         \
  X(bool, once, false, NewGame, No, Shown,                                                         \
    "the one-time set-up of a running game is done; gates saving")                                 \
  X(ClipRef, anothermov, {}, Kept, Empty, Shown, "the selected inventory icon")                    \
  X(int, ans, 0, NewGame, Saved, Shown, "item id of the selected icon")                            \
  X(std::optional<std::string>, pFrame, {}, Never, Saved, Shown, "never set")                      \
  X(TextStyle, myFormat, {}, Kept, No, Hidden, "the final score's text format")                    \
  X(int, gesec, 0, NewGame, Saved, Shown, "no behaviour reads it")                                 \
  X(std::vector<double>, puzzlearry, {}, NewGame, Saved, Shown, "no behaviour reads it")           \
  X(std::vector<double>, arr, {}, NewGame, Saved, Shown, "no behaviour reads it")                  \
  X(std::vector<double>, dummyarry, {}, NewGame, From("arr"), Shown,                               \
    "no behaviour reads it; restored from arr")                                                    \
  X(int, sub, 0, NewGame, Saved, Shown, "no behaviour reads it")                                   \
  X(int, mm, 0, NewGame, Saved, Shown, "no behaviour reads it")                                    \
  X(std::vector<std::string>, clueArr, {""}, NewGame, Saved, Shown, "always one empty text")       \
  X(int, total, 40, NewGame, No, Shown, "number of item ids: ids run 1..total")                    \
  X(bool, LoaderAdShow, false, Kept, No, Shown, "the loader's full-screen-ad step is pending")     \
  X(std::string, bta, {}, Kept, No, Shown, "banner ad unit (a setting, given at launch)")          \
  X(std::string, ita, {}, Kept, No, Shown, "full-screen ad unit (a setting, given at launch)")     \
  X(std::string, my_VIDEO_ID, {}, Kept, No, Shown,                                                 \
    "address of the walkthrough video (a setting, given at launch)")                               \
  X(bool, saveFailed, false, Kept, No, Hidden,                                                     \
    "the last save or clear could not reach the disk; the title says so")                          \
  X(std::vector<std::string>, saidOnce, {}, NewGame, No, Hidden,                                   \
    "what the game's voice has said once this game (presentation)")                                \
  X(std::vector<int>, cluesNoted, {}, NewGame, No, Hidden,                                         \
    "the clues the notebook has noted this game, in order (presentation)")                         \
  X(int, hudLinesSaid, -1, Flow, No, Hidden,                                                       \
    "the clock's and hourglass's lines said this game; -1 before the game's first second")
// clang-format on
