#pragma once
// The command line of the fernhollow program:
//   fernhollow [--headless] [--script FILE] [--data-dir DIR] [--fullscreen]
//              [--size WxH] [--mute] [--no-ads] [--settings FILE] [--help] [--version]
//   fernhollow --headless --monkey N --seed S [--data-dir DIR] [--from SAVE]
//   fernhollow --headless --monkey-replay EVENT --seed S [--data-dir DIR] [--from SAVE]
#include <iosfwd>
#include <string>

namespace fh {

struct Options {
  bool headless = false;    // no window (--headless, which needs --script)
  std::string script;       // automation script to play: on the virtual clock headless, else in the window
  std::string dataDir;      // where the save lives; empty: defaultDataDir()
  bool fullscreen = false;
  int width = 0, height = 0;  // --size; 0: the window's default
  bool mute = false;        // start with nothing reaching the speakers
  bool noAds = false;       // the ad service answers every request with a failure
  std::string settingsFile; // --settings: the game's settings file; empty: the installed one
  long monkey = 0;           // --monkey N: play N random events headless (0: no monkey)
  long monkeyReplay = 0;     // --monkey-replay EVENT: the run of --seed up to that event
  unsigned long long seed = 0;
  std::string from;          // --from SAVE: the monkey starts from this save file
  bool help = false;
  bool version = false;
};

// Reads argv into out. Returns -1 when the program should go on, or the exit
// code to leave with right now: 0 after printing the help or the version to
// stdout, 2 after printing what was wrong and the usage to err. "--script"
// and "--data-dir" take their value as the next argument or after '='
// ("--script=walk.txt"); the value may not be empty or look like an option.
// "--size" takes WIDTHxHEIGHT.
int parseOptions(int argc, char** argv, Options& out, std::ostream& err);

// The usage and option list printed by --help (ends with a newline).
std::string usageText();

// $XDG_DATA_HOME/fernhollow when XDG_DATA_HOME is set and absolute, else
// $HOME/.local/share/fernhollow, else ./fernhollow-data when HOME is unset.
std::string defaultDataDir();
// Where the player's settings live: $XDG_CONFIG_HOME/fernhollow when set and
// absolute, else ~/.config/fernhollow.
std::string defaultConfigDir();

}  // namespace fh
