#pragma once
// The automation driver: plays a text script against the running game on the
// runtime's virtual clock. Every tap goes through the stage's hit testing, so
// a scripted tap behaves exactly as a player's tap would. The language is
// described in docs/SCRIPTS.md.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/runtime.h"

namespace fh {

// What the driver needs from the game and the backend it runs on. Any hook
// may be left empty: a query then knows nothing, a screenshot fails, a
// network switch only dispatches the event, and the game never asks to exit.
struct ScriptHooks {
  // Value of `flag:NAME` (kind "flag"), `root:NAME` (kind "root") or the held
  // list (kind "inventory", name ""), formatted as text ("true"/"false",
  // numbers like 420 or 0.5 - see scriptNumber - strings as they are), or
  // nullopt when unknown. The held list is the ids comma-separated, "-" when empty.
  std::function<std::optional<std::string>(const std::string& kind, const std::string& name)> query;
  // Writes a PNG of the stage to path; false on failure, with the reason in *why
  // (the driver prints it, escaped, on the line that asked).
  std::function<bool(const std::string& path, std::string* why)> screenshot;
  std::function<void(bool online)> setNetwork;              // net on|off (then a NetworkChange app event is dispatched)
  std::function<bool()> exitRequested;                      // the game asked to exit: stop the script successfully
  // `set flag:NAME VALUE`: sets a progress field; false for an unknown name or a bad value.
  std::function<bool(const std::string& name, const std::string& value)> setFlag;
  // Lets `ms` of the game's time pass: the driver steps the virtual clock
  // itself when this is empty; the window passes real time and returns false
  // once it has been closed (the run then ends).
  std::function<bool(double ms)> passTime;
  // `goto LABEL`: the root holds on that frame label, as a door does; false for an unknown label.
  std::function<bool(const std::string& label)> gotoLabel;
};

// No real script comes near these: a longer file or line is refused (exit 2).
constexpr long long kMaxScriptBytes = 8ll << 20;
constexpr size_t kMaxScriptLine = 4096;

// Exit codes of a run.
constexpr int kScriptOk = 0;          // ran to the end, reached `quit`, or the game exited
constexpr int kScriptExpectFailed = 1;
constexpr int kScriptBad = 2;         // malformed line, unknown command, bad target, failed screenshot

// Runs the script text; `file` names it in messages ("FILE:LINE: why"),
// which go to `err`. Returns one of the exit codes above.
int runScript(Runtime& rt, const std::string& text, const std::string& file, const ScriptHooks& hooks,
              std::ostream& err);
// Reads and runs a script file; an unreadable file prints a message and returns 2.
int runScriptFile(Runtime& rt, const std::string& path, const ScriptHooks& hooks, std::ostream& err);

// Resolves a target path ("root/pannals/content/md3", "Symbol266_113/m2"): the
// first name is `root` or the class name of exactly one live clip in the
// stage's tree, the rest are child names. Returns nullptr and, if `why` is
// given, the reason when it does not resolve.
Clip* resolveTarget(Runtime& rt, const std::string& path, std::string* why);

// Stage-space axis-aligned box of the clip's art and visible children.
Rect globalBounds(const Clip& c);

// A number as scripts print and compare it: no trailing zeros, at most 12
// significant digits (420, 0.5, -3751). Hooks may use it to format values.
std::string scriptNumber(double v);

}  // namespace fh
