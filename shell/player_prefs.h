#pragma once
// What the player chooses, kept apart from the game and its save: the store
// "settings" (on the desktop $XDG_CONFIG_HOME/fernhollow/settings.json). Every
// choice here is presentation only; none changes a rule, a timing or the save.
// Nothing is cached: each read asks the store, so a new runtime (a test, a
// relaunch) sees its own settings.
namespace fh {

inline constexpr const char* kPrefsStore = "settings";

struct PlayerPrefs {
  // "Answers to taps": a wrong item shakes its target, a locked thing rattles,
  // scenery says a line, puzzles say what they wait for. Off gives the
  // house's old silence, where a tap that does not apply does nothing at all.
  bool answers = true;
  // The menu's sound toggle as the player last left it. A program run starts
  // with sound off when it was left off (until a new game's Next, which
  // always turns sound on), so Continue after a silent game stays silent.
  bool sound = true;
  // Loudness of the music and of the effects, each 0 (silent) to 1; the
  // menus' sound toggle still silences both.
  double musicVolume = 1;
  double effectsVolume = 1;
  // The size of the clue pages' and the notebook's text.
  enum class TextSize { Normal, Large } textSize = TextSize::Normal;
  // Less on the move: thinner snow, no glowing pulses. The game's own
  // timings are the same either way.
  bool reducedMotion = false;
  // The window fills the screen (F11 switches it too).
  bool fullscreen = false;
  // The stage stretched over the whole window instead of kept in its own
  // shape (5:3) inside a soft frame.
  bool stretch = false;
};

// The preferences in force; a missing or wrong-typed value gives its default.
PlayerPrefs playerPrefs();
// Writes them to the store "settings" and flushes it; false when the device
// refused (the choice still holds for this run).
bool setPlayerPrefs(const PlayerPrefs& p);
// One line on stderr for each stored value of the wrong type (run at start).
void reportBadPlayerPrefs();

// Keeps the sound toggle's state for the next run.
void rememberSound(bool on);

// Shorthand for the switch every answer checks.
inline bool answersOn() { return playerPrefs().answers; }
// Text of the clue pages, the notebook and the inspection panel drawn large.
inline bool largeText() { return playerPrefs().textSize == PlayerPrefs::TextSize::Large; }
// The factor such text is scaled by.
inline double textScale() { return largeText() ? 1.25 : 1.0; }
inline bool reducedMotion() { return playerPrefs().reducedMotion; }
// Hands the volumes to the runtime's sound output (at start and after a change).
void applyPlayerVolumes();

}  // namespace fh
