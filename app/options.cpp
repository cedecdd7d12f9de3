/*
 * Turns the command line into an Options and works out the default directories for saves and
 * settings. parseOptions goes through argv once, taking each argument as an option with a value, a
 * bare flag or an error, and checks combinations after the loop, so --monkey may come before
 * --headless. Rejections go through fail, which prints the reason with the usage and yields exit
 * code 2. Nothing is kept between calls: the directory functions read the environment each time.
 */
#include "app/options.h"

#include "app/printable.h"

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string_view>

// FH_VERSION is the project's version, from project() in CMakeLists.txt: the
// one place it is written.
#ifndef FH_VERSION
#error "FH_VERSION comes from CMakeLists.txt"
#endif

namespace fh {

std::string usageText() {
  return "Usage: fernhollow [--headless] [--script FILE] [--data-dir DIR] [--fullscreen]\n"
         "                  [--size WxH] [--mute] [--no-ads] [--settings FILE]\n"
         "                  [--help] [--version]\n"
         "\n"
         "  --headless       run without a window (needs --script)\n"
         "  --script FILE    play the automation script FILE: at real speed in the window,\n"
         "                   or at once on a virtual clock with --headless\n"
         "  --data-dir DIR   keep the saved game (and the settings) in DIR\n"
         "                   (default: $XDG_DATA_HOME/fernhollow or ~/.local/share/fernhollow)\n"
         "  --fullscreen     start in full screen\n"
         "  --size WxH       open the window W x H points large (default 1280x768); with\n"
         "                   --headless, the size of the script's screenshots (default 800x480)\n"
         "  --mute           start with music and sound effects silent\n"
         "  --no-ads         no house ads: every ad request fails, as with no network\n"
         "  --settings FILE  read the game's web addresses and ad ids from FILE instead\n"
         "                   of the installed settings.json (as FERNHOLLOW_SETTINGS does)\n"
         "  --monkey N       (with --headless) play N random events on the virtual clock,\n"
         "                   checking the game's invariants after each; with --seed S,\n"
         "                   --data-dir DIR (empty or new) and --from SAVE to start from a save\n"
         "  --monkey-replay E  play the run of --seed up to its event E, listing the events,\n"
         "                   and leave monkey-S-E.png\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n";
}

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/fernhollow";
  // An empty HOME counts as unset; otherwise the path would begin at the file system's root.
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/fernhollow";
  return "./fernhollow-data";
}

std::string defaultConfigDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/fernhollow";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/fernhollow";
  // The same relative directory as defaultDataDir's last resort, so with neither variable usable
  // the settings and the save share it.
  return "./fernhollow-data";
}

namespace {

// "1280x768": two whole numbers from 200 to 16384 and nothing else.
bool parseSize(std::string_view v, int* w, int* h) {
  // One loop reads both numbers. For "1280x768", round 0 stops at the 'x' with 1280, and round 1
  // steps over it and reads 768.
  int* out[2] = {w, h};
  size_t i = 0;
  for (int k = 0; k < 2; ++k) {
    if (k == 1) {
      if (i >= v.size() || v[i] != 'x') return false;
      ++i;
    }
    long n = 0;
    size_t digits = 0;
    // Six digits at most keep n far from overflow. A seventh digit stays unread and fails a later
    // check.
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9' && digits < 6; ++i, ++digits)
      n = n * 10 + (v[i] - '0');
    // The width is stored before the height is read, so "800x9" returns false with *w already 800.
    if (!digits || n < 200 || n > 16384) return false;
    *out[k] = int(n);
  }
  // Anything left over, as in "1280x768x", makes the size invalid.
  return i == v.size();
}

// The message quotes what was typed: its control characters come out escaped.
// A whole number of at most 19 digits and nothing else.
bool parseCount(std::string_view v, unsigned long long* n) {
  // Nineteen nines are still below 2^64 (about 1.8e19), so the sum below cannot wrap; twenty
  // digits could.
  if (v.empty() || v.size() > 19) return false;
  *n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
    *n = *n * 10 + unsigned(c - '0');
  }
  return true;
}

// Returns the exit code, so a caller can report and leave in one statement.
int fail(std::ostream& err, const std::string& what) {
  err << "fernhollow: " << printable(what, 400) << "\n\n" << usageText();
  return 2;
}

}  // namespace

// Rely on out only after -1: after an error it holds whatever was read before the bad argument.
int parseOptions(int argc, char** argv, Options& out, std::ostream& err) {
  out = Options{};
  // Kept apart from out.headless, which is set only once the combinations have passed.
  bool headlessAsked = false;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) break;
    const std::string_view arg = argv[i];
    std::string_view name = arg;
    std::string_view value;
    bool hasInlineValue = false;
    // Splits at the first '=' only, so "--script=a=b" gives the value "a=b".
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        hasInlineValue = true;
      }
    }

    if (name == "--script" || name == "--data-dir" || name == "--size" || name == "--settings" ||
        name == "--monkey" || name == "--monkey-replay" || name == "--seed" || name == "--from") {
      // The test for a leading "--" applies only to a separate argument; an inline value is taken
      // as written.
      if (!hasInlineValue) {
        // "--script --mute" is a forgotten value, not a file named "--mute".
        if (i + 1 < argc && argv[i + 1] && std::string_view(argv[i + 1]).rfind("--", 0) != 0)
          value = argv[++i];
      }
      if (value.empty()) return fail(err, "option '" + std::string(name) + "' needs a value");
      if (name == "--size") {
        if (!parseSize(value, &out.width, &out.height))
          return fail(err, "--size wants WIDTHxHEIGHT, each 200 to 16384, not '" +
                               std::string(value) + "'");
        continue;
      }
      if (name == "--monkey" || name == "--monkey-replay" || name == "--seed") {
        unsigned long long n = 0;
        // Zero is refused for the two monkey options because 0 in Options means they were not
        // given. A seed may be 0, which is also its default.
        if (!parseCount(value, &n) || (name != "--seed" && (n < 1 || n > 1000000000000ull)))
          return fail(err, std::string(name) + " wants a whole number" +
                               (name == "--seed" ? "" : " from 1") + ", not '" + std::string(value) + "'");
        if (name == "--seed") out.seed = n;
        else (name == "--monkey" ? out.monkey : out.monkeyReplay) = long(n);
        continue;
      }
      if (name == "--from") {
        out.from = std::string(value);
        continue;
      }
      (name == "--script" ? out.script : name == "--settings" ? out.settingsFile : out.dataDir) =
          std::string(value);
      continue;
    }

    // Stays null when the name is no known flag, which leads to the errors below.
    bool* flag = nullptr;
    if (name == "--headless") flag = &headlessAsked;
    else if (name == "--fullscreen") flag = &out.fullscreen;
    else if (name == "--mute") flag = &out.mute;
    else if (name == "--no-ads") flag = &out.noAds;
    else if (name == "--help") flag = &out.help;
    else if (name == "--version") flag = &out.version;

    if (flag) {
      if (hasInlineValue) return fail(err, "option '" + std::string(name) + "' takes no value");
      *flag = true;
      continue;
    }
    // A lone "-" falls through and is reported as an unexpected argument.
    if (arg.size() > 1 && arg[0] == '-')
      return fail(err, "unknown option '" + std::string(arg) + "'");
    return fail(err, "unexpected argument '" + std::string(arg) + "'");
  }

  // Handled after the loop, so a bad argument beats --help, but before the combination checks, so
  // "--headless --help" still prints the help.
  if (out.help) {
    std::cout << usageText();
    return 0;
  }
  if (out.version) {
    // Adjacent literals are joined at compile time, so FH_VERSION must be defined as a quoted
    // string.
    std::cout << "fernhollow " FH_VERSION "\n";
    return 0;
  }
  const bool monkey = out.monkey > 0 || out.monkeyReplay > 0;
  if (monkey && !headlessAsked) return fail(err, "--monkey and --monkey-replay need --headless");
  if (monkey && !out.script.empty()) return fail(err, "--monkey plays no --script");
  if (out.monkey > 0 && out.monkeyReplay > 0)
    return fail(err, "--monkey and --monkey-replay do not go together");
  if (!monkey && !out.from.empty()) return fail(err, "--from is for --monkey");
  if (headlessAsked && out.script.empty() && !monkey)
    return fail(err, "--headless needs --script FILE (there is nothing to play without a window)");
  // A script without --headless plays in the window, at real speed, to be watched.
  out.headless = headlessAsked;
  return -1;
}

}  // namespace fh
