/*
 * Drives a running game from a text script, turning its lines into taps, keys, waits and checks.
 * runScriptFile reads and bounds the file, runScript hands the text to a Runner, and its loop
 * splits a line into tokens, finds the command in a table and calls its handler. A handler returns
 * -1 to go on or an exit code that ends the run. Pointer commands queue events and then deliver
 * them, which may destroy clips, so Clip pointers are not kept between commands. Sounds gather
 * between commands for a later expect to read and clear.
 */
#include "app/script_driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <span>
#include <sstream>
#include <vector>

#include "app/printable.h"
#include "engine/parse_number.h"
#include "engine/text_field.h"

namespace fh {

namespace {

// Longest wait one line may ask for (a day of game time) and the most moves
// one drag may make: a typo like `wait 1e15` must not hang the run.
constexpr double kMaxWaitMs = 24.0 * 3600.0 * 1000.0;
constexpr long kMaxDragSteps = 10000;

// The text has its quotes and escapes removed, so begin and end (one past the last character) are
// what allow the original spelling to be cut from the line again.
struct Token {
  std::string text;
  size_t begin = 0, end = 0;  // where it stands in the line, quotes included
};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Splits a line into tokens. Outside double quotes a '#' ends the line. In
// quotes, \" and \\ stand for a quote and a backslash.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string* why) {
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    if (isSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Token t;
    t.begin = i;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        const char c = line[i];
        if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          t.text += line[i + 1];
          i += 2;
        } else if (c == '"') {
          ++i;
          closed = true;
          break;
        } else {
          t.text += c;
          ++i;
        }
      }
      if (!closed) {
        *why = "unterminated quote";
        return false;
      }
      // Without this, "a"b would silently become two values, a and b.
      if (i < n && !isSpace(line[i]) && line[i] != '#') {
        *why = "a closing quote must end the value";
        return false;
      }
    } else {
      // Outside quotes a backslash is an ordinary character, and a '#' ends the value even in
      // mid-word: a#b gives a.
      while (i < n && !isSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          *why = "a quote may only start a value";
          return false;
        }
        t.text += line[i++];
      }
    }
    t.end = i;
    // An empty pair of quotes is pushed too, as an empty value that counts as an argument.
    out.push_back(std::move(t));
  }
  return true;
}

// Takes one leading '+' off before parsing; an empty string or a lone '+' is no number. On failure
// *v is left as it was.
bool parseNumber(const std::string& s, double* v) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  const std::optional<double> d = parseWholeNumber(std::string_view(b, size_t(e - b)));
  if (!d) return false;
  *v = *d;
  return true;
}

bool nearlyEqual(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Values print as they are, except that an empty value or one with spaces is
// quoted so a failure message shows where it begins and ends.
std::string shown(const std::string& v) {
  if (!v.empty() && v.find_first_of(" \t") == std::string::npos) return v;
  return "\"" + v + "\"";
}

// An empty list reads "-", so a script can write `expect played == -` for silence; two names read
// "a,b" with no space.
std::string joined(const std::vector<std::string>& v) {
  if (v.empty()) return "-";
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    out += v[i];
  }
  return out;
}

// Walks the whole subtree, c itself included, parents before their children, and adds to what
// `out` already holds.
void collectClass(Clip* c, const std::string& cls, std::vector<Clip*>& out) {
  if (c->className() == cls) out.push_back(c);
  for (size_t i = 0; i < c->numChildren(); ++i) collectClass(c->childAt(i), cls, out);
}

struct Stop {
  int code;
};

// The state of one run: the line number for messages, the sounds heard so far and whether the
// window was closed. It keeps references to the file name and the hooks, so both must outlive it.
class Runner {
 public:
  Runner(Runtime& rt, const std::string& file, const ScriptHooks& hooks, std::ostream& err)
      : rt_(rt), file_(file), hooks_(hooks), err_(err) {}

  int run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    // Sounds the game started before the first line count as played too.
    drainSounds();
    while (std::getline(in, line)) {
      ++lineNo_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Measured after the carriage return is dropped, so files with either line ending have the
      // same limit.
      if (line.size() > kMaxScriptLine)
        return bad("a line of more than " + std::to_string(kMaxScriptLine) + " characters");
      std::vector<Token> toks;
      std::string why;
      if (!tokenize(line, toks, &why)) return bad(why);
      if (toks.empty()) continue;
      // Asked after the line has been split, so a malformed line still fails the run when the game
      // has asked to exit; a well-formed one ends it as a success.
      if (exitRequested()) return kScriptOk;
      const int code = command(line, toks);
      // Collected after the command has run, so an `expect played` sees the sounds of the commands
      // before it.
      drainSounds();
      if (code >= 0) return code;
    }
    return kScriptOk;
  }

 private:
  // A command's tokens (the command first) and its whole line.
  struct Call {
    // References into run()'s locals, good for the length of one command.
    const std::string& line;
    const std::vector<Token>& t;
    const std::string& cmd() const { return t[0].text; }
  };
  // A command of the language: its name, how many arguments it takes, the
  // usage a wrong count is told, and what it does (-1 to go on, else the
  // exit code of the run).
  struct CommandRow {
    const char* name;
    size_t arity;
    const char* usage;
    int (Runner::*run)(const Call&);
  };

  // Rows may share a handler, which then tells its commands apart by cmd(). A new command needs a
  // row here and a handler.
  static std::span<const CommandRow> commands() {
    static const CommandRow kCommands[] = {
        {"tap", 1, "tap T", &Runner::pointerOn},
        {"press", 1, "press T", &Runner::pointerOn},
        {"release", 1, "release T", &Runner::pointerOn},
        {"tapxy", 2, "tapxy X Y", &Runner::pointerAt},
        {"move", 2, "move X Y", &Runner::pointerAt},
        {"drag", 4, "drag T DX DY STEPS", &Runner::drag},
        {"wait", 1, "wait MS", &Runner::waitLine},
        {"key", 1, "key back|menu|search|other|hint|space|a..z", &Runner::key},
        {"keyup", 1, "keyup space", &Runner::keyUp},
        {"app", 1, "app deactivate|activate", &Runner::app},
        {"net", 1, "net on|off", &Runner::net},
        {"screenshot", 1, "screenshot FILE.png", &Runner::screenshot},
        {"set", 2, "set flag:NAME VALUE", &Runner::set},
        {"goto", 1, "goto LABEL", &Runner::gotoLine},
        {"quit", 0, "quit", &Runner::quit},
        {"expect", 3, "expect LHS OP VALUE", &Runner::expectLine},
    };
    return kCommands;
  }

  // Runs one command: -1 to go on, else the exit code of the run.
  int command(const std::string& line, const std::vector<Token>& t) {
    const std::string& cmd = t[0].text;
    const size_t args = t.size() - 1;
    for (const CommandRow& c : commands()) {
      if (cmd != c.name) continue;
      // Handlers index t[1] up to t[arity] without looking at the size, so this check must come
      // before the call.
      if (args != c.arity) {
        std::ostringstream m;
        m << cmd << " takes " << c.arity << (c.arity == 1 ? " argument" : " arguments") << " ("
          << c.usage << "), got " << args;
        return bad(m.str());
      }
      return (this->*c.run)(Call{line, t});
    }
    return bad("unknown command \"" + cmd + "\"");
  }

  // tap, press, release T
  int pointerOn(const Call& c) {
    Clip* clip = target(c.t[1].text);
    if (!clip) return kScriptBad;
    // The point is copied out before any event goes out, so a tap's Up lands where its Down did,
    // even if the clip moves or is destroyed. A tap queues both events and delivers them together.
    const Point p = centre(*clip);
    if (c.cmd() != "release") rt_.queuePointer(PointerAction::Down, p);
    if (c.cmd() != "press") rt_.queuePointer(PointerAction::Up, p);
    deliver();
    return -1;
  }

  // tapxy, move X Y
  int pointerAt(const Call& c) {
    // Takes the coordinates as given and looks up no clip, so it can reach spots where nothing
    // stands. A move on its own leaves the button state alone.
    double x = 0, y = 0;
    if (!number(c.t[1].text, &x) || !number(c.t[2].text, &y)) return kScriptBad;
    if (c.cmd() == "tapxy") {
      rt_.queuePointer(PointerAction::Down, {x, y});
      rt_.queuePointer(PointerAction::Up, {x, y});
    } else {
      rt_.queuePointer(PointerAction::Move, {x, y});
    }
    deliver();
    return -1;
  }

  int waitLine(const Call& c) {
    double ms = 0;
    if (!number(c.t[1].text, &ms)) return kScriptBad;
    // Both ends are allowed: `wait 0` passes, and so does 86400000, a full day.
    if (ms < 0 || ms > kMaxWaitMs) {
      return bad("bad number \"" + c.t[1].text + "\": a wait is 0 to " + scriptNumber(kMaxWaitMs) +
                 " ms");
    }
    wait(ms);
    return -1;
  }

  int key(const Call& c) {
    struct Named {
      const char* name;
      HardwareKey key;
    };
    static const Named kKeys[] = {{"back", HardwareKey::Back},     {"menu", HardwareKey::Menu},
                                  {"search", HardwareKey::Search}, {"other", HardwareKey::Other},
                                  {"hint", HardwareKey::Hint},     {"space", HardwareKey::Space}};
    const std::string& k = c.t[1].text;
    for (const Named& n : kKeys)
      if (k == n.name) {
        // Keys go straight to the runtime and not through the pointer queue.
        rt_.dispatchKey(n.key);
        return -1;
      }
    if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z') {
      // A letter key: heard as any other key, then by the game's shortcuts.
      rt_.dispatchKey(HardwareKey::Other);
      rt_.dispatchLetter(k[0]);
      return -1;
    }
    return bad("unknown key \"" + k + "\" (back, menu, search, other, hint, space or a letter)");
  }

  int keyUp(const Call& c) {
    const std::string& k = c.t[1].text;
    if (k != "space") return bad("keyup takes space, not \"" + k + "\"");
    rt_.dispatchKeyUp(HardwareKey::Space);
    return -1;
  }

  int app(const Call& c) {
    const std::string& a = c.t[1].text;
    if (a == "deactivate") rt_.dispatchAppEvent(AppEvent::Deactivate);
    else if (a == "activate") rt_.dispatchAppEvent(AppEvent::Activate);
    else return bad("unknown app event \"" + a + "\" (deactivate or activate)");
    return -1;
  }

  int net(const Call& c) {
    const std::string& a = c.t[1].text;
    if (a != "on" && a != "off") return bad("net takes on or off, not \"" + a + "\"");
    // The hook comes first, so the network has switched by the time the game hears of the change.
    // With no hook the event is still sent.
    if (hooks_.setNetwork) hooks_.setNetwork(a == "on");
    rt_.dispatchAppEvent(AppEvent::NetworkChange);
    return -1;
  }

  int screenshot(const Call& c) {
    const std::string& path = c.t[1].text;
    // The last four characters are compared in lower case, so shot.PNG passes; a bare ".png" is
    // refused because it has no name before the ending.
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    if (path.size() <= 4 || ext != ".png")
      return bad("a screenshot file name ends in .png: \"" + path + "\"");
    std::string why;
    // A missing hook counts as a failed screenshot, with no reason to add to the message.
    if (!hooks_.screenshot || !hooks_.screenshot(path, &why))
      return bad("screenshot " + shown(path) + " failed" + (why.empty() ? "" : ": " + why));
    return -1;
  }

  int set(const Call& c) {
    const std::string& lhs = c.t[1].text;
    // rfind from position 0 tests for the prefix. `set flag:door 1` hands the hook the name door
    // and the value 1, both as text.
    if (lhs.rfind("flag:", 0) != 0) return bad("set takes flag:NAME, not " + shown(lhs));
    if (!hooks_.setFlag || !hooks_.setFlag(lhs.substr(5), c.t[2].text))
      return bad("cannot set " + shown(lhs) + " to " + shown(c.t[2].text) +
                 ": unknown flag or bad value");
    return -1;
  }

  int gotoLine(const Call& c) {
    if (!hooks_.gotoLabel || !hooks_.gotoLabel(c.t[1].text))
      return bad("the root has no frame label " + shown(c.t[1].text));
    // Nothing is queued here; this also collects clips that the jump to the label left as garbage.
    deliver();
    return -1;
  }

  int quit(const Call&) { return kScriptOk; }

  int expectLine(const Call& c) {
    const std::vector<Token>& t = c.t;
    // Cut from the line itself, so a failure shows the check as written. In `expect frame:root >=
    // 5 # late` it takes 15 characters from position 7: `frame:root >= 5`.
    return expect(c.line.substr(t[1].begin, t[3].end - t[1].begin), t[1].text, t[2].text,
                  t[3].text);
  }

  // drag T DX DY STEPS
  int drag(const Call& call) {
    const std::vector<Token>& t = call.t;
    Clip* c = target(t[1].text);
    if (!c) return kScriptBad;
    double dx = 0, dy = 0, steps = 0;
    if (!number(t[2].text, &dx) || !number(t[3].text, &dy) || !number(t[4].text, &steps))
      return kScriptBad;
    // Checked while still a double, so the cast to long below is in range and 2.5 is refused, not
    // cut to 2.
    if (steps < 1 || steps > double(kMaxDragSteps) || steps != std::floor(steps)) {
      return bad("bad number \"" + t[4].text + "\": STEPS is a whole number from 1 to " +
                 std::to_string(kMaxDragSteps));
    }
    // The clip is not touched after this: the Down delivered below may destroy it.
    const Point from = centre(*c);
    const long n = long(steps);
    rt_.queuePointer(PointerAction::Down, from);
    deliver();
    Point at = from;
    for (long i = 1; i <= n; ++i) {
      // The last move lands exactly on the end point, whatever the rounding.
      const double f = i == n ? 1.0 : double(i) / double(n);
      // Each point is worked out from the start, so rounding does not add up. From x = 100, a DX
      // of 30 in 3 steps gives 110, 120 and 130.
      at = {from.x + dx * f, from.y + dy * f};
      rt_.queuePointer(PointerAction::Move, at);
      deliver();
      // One step of the runtime per move, so STEPS also sets how much game time the drag takes.
      rt_.step();
      if (exitRequested()) return -1;  // the next line sees it and stops
    }
    rt_.queuePointer(PointerAction::Up, at);
    deliver();
    return -1;
  }

  // rt.advance(ms); while the game may ask to exit, one frame at a time so
  // the clock stops with it.
  void wait(double ms) {
    // With this hook the caller passes the time itself. False from it means the window was closed,
    // which ends the run at the next command.
    if (hooks_.passTime) {
      if (!hooks_.passTime(ms)) closed_ = true;
      return;
    }
    if (!hooks_.exitRequested) {
      rt_.advance(ms);
      return;
    }
    // Waiting 100 ms from a fresh clock steps the frames due at 33.3, 66.7 and 100 ms. The 1e-9
    // keeps rounding from losing a frame due exactly at the end.
    const double end = rt_.now() + ms;
    // Frame k is due at k * 1000 / 30 ms, counted as the runtime counts it.
    while (double(rt_.frames() + 1) * 1000.0 / Runtime::kFrameRate <= end + 1e-9) {
      rt_.step();
      if (exitRequested()) return;
    }
    // The remainder holds no frame but still counts: after two waits of 20 ms the clock stands at
    // 40, and the frame due at 33.3 runs in the second.
    rt_.advance(end - rt_.now());
  }

  // Two ways to fail: kScriptBad when the check itself makes no sense, kScriptExpectFailed when it
  // was understood and did not hold.
  int expect(const std::string& expr, const std::string& lhs, const std::string& op,
             const std::string& want) {
    if (op != "==" && op != "!=" && op != "<=" && op != ">=")
      return bad("unknown operator \"" + op + "\" (==, !=, <= or >=)");
    std::string actual;
    if (!subject(lhs, &actual)) return kScriptBad;
    double a = 0, b = 0;
    // Compared as numbers only when both sides are numbers, so +5 equals 5; otherwise == and !=
    // compare the exact text.
    const bool numbers = parseNumber(actual, &a) && parseNumber(want, &b);
    bool pass = false;
    std::string note;
    if (op == "==" || op == "!=") {
      const bool same = numbers ? nearlyEqual(a, b) : actual == want;
      pass = (op == "==") == same;
    } else if (!numbers) {
      // Ordering text fails as an unmet expectation, not as a bad script.
      note = " (" + op + " needs numbers on both sides)";
    } else {
      // The tolerance counts in favour of the check: 10.0000000001 <= 10 passes.
      pass = op == "<=" ? (a <= b || nearlyEqual(a, b)) : (a >= b || nearlyEqual(a, b));
    }
    if (pass) return -1;
    err_ << file_ << ':' << lineNo_ << ": expect " << expr << " failed: actual " << shown(actual)
         << note << '\n';
    return kScriptExpectFailed;
  }

  // The current value of an expect's left side; false (with the message
  // printed) when the script asks for something that does not exist.
  bool subject(const std::string& lhs, std::string* out) {
    if (lhs == "played") {
      *out = joined(played_);
      // Reading empties the list, so the next `expect played` sees just the sounds since this one.
      played_.clear();
      return true;
    }
    if (lhs == "inventory") return query("inventory", "", "the held list", out);
    // Splits at the first colon; later ones belong to the name, so flag:a:b asks for the flag a:b.
    const size_t colon = lhs.find(':');
    if (colon == std::string::npos) return badSubject(lhs);
    const std::string kind = lhs.substr(0, colon), arg = lhs.substr(colon + 1);
    if (kind == "flag" || kind == "root") {
      if (arg.empty()) {
        bad(kind + ": needs a name");
        return false;
      }
      return query(kind, arg, kind + " \"" + arg + "\"", out);
    }
    // Passes no place for a reason, so a target that is not found is an answer and not an error. A
    // class with several live clips does not resolve either and reads "false".
    if (kind == "exists") {
      *out = resolveTarget(rt_, arg, nullptr) ? "true" : "false";
      return true;
    }
    // Kinds are checked before the target is looked up, so a misspelt kind is reported as such and
    // not as a missing clip.
    if (kind != "frame" && kind != "label" && kind != "visible" && kind != "x" && kind != "y" &&
        kind != "alpha" && kind != "text")
      return badSubject(lhs);
    Clip* c = target(arg);
    if (!c) return false;
    if (kind == "frame") *out = std::to_string(c->currentFrame());
    else if (kind == "label") *out = c->currentLabel().empty() ? "-" : c->currentLabel();
    else if (kind == "visible") *out = c->visible() ? "true" : "false";
    else if (kind == "x") *out = scriptNumber(c->x());
    else if (kind == "y") *out = scriptNumber(c->y());
    else if (kind == "alpha") *out = scriptNumber(c->alpha());
    else {
      auto* tf = dynamic_cast<TextField*>(c);
      if (!tf) {
        bad("\"" + arg + "\" is not a text field");
        return false;
      }
      *out = tf->text();
    }
    return true;
  }

  // `what` serves the message alone. A missing hook and a hook without an answer both read as
  // unknown.
  bool query(const std::string& kind, const std::string& name, const std::string& what,
             std::string* out) {
    std::optional<std::string> v;
    if (hooks_.query) v = hooks_.query(kind, name);
    if (!v) {
      bad("unknown " + what);
      return false;
    }
    *out = *v;
    return true;
  }

  bool badSubject(const std::string& lhs) {
    bad("unknown expect subject \"" + lhs +
        "\" (flag:, root:, frame:, label:, visible:, x:, y:, alpha:, text:, exists:, inventory, played)");
    return false;
  }

  // Prints the reason itself, so a caller that gets nullptr just fails.
  Clip* target(const std::string& path) {
    std::string why;
    Clip* c = resolveTarget(rt_, path, &why);
    if (!c) bad(why);
    return c;
  }

  bool number(const std::string& s, double* v) {
    if (parseNumber(s, v)) return true;
    bad("bad number \"" + s + "\"");
    return false;
  }

  // The middle of the clip's bounding box, which for an odd shape may lie outside what is drawn.
  static Point centre(const Clip& c) {
    const Rect r = globalBounds(c);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  // Clip pointers taken before this call may dangle after it. It must not be called from inside a
  // handler, where clips still in use could be collected.
  void deliver() {
    rt_.deliverInput();
    // We are outside any handler here, so clips the input destroyed can go now.
    Clip::collectGarbage();
  }

  void drainSounds() {
    for (auto& s : rt_.takeSoundLog()) played_.push_back(std::move(s));
  }

  bool exitRequested() const { return closed_ || (hooks_.exitRequested && hooks_.exitRequested()); }
  bool closed_ = false;  // the window was closed during a wait

  // The reason may quote text from the script, so it goes through printable() before it is shown.
  // Callers that return bool drop the code and return false.
  int bad(const std::string& why) {
    err_ << file_ << ':' << lineNo_ << ": " << printable(why) << '\n';
    return kScriptBad;
  }

  Runtime& rt_;
  const std::string& file_;
  const ScriptHooks& hooks_;
  std::ostream& err_;
  int lineNo_ = 0;
  // Sounds in the order played, since the last `expect played` or the start of the run.
  std::vector<std::string> played_;
};

}  // namespace

// Whole values below 1e15 print without a point or exponent, and the bound keeps the cast in
// range. Others get 12 significant digits, which hides rounding noise: 0.1 + 0.2 prints as 0.3,
// and 1e15 as 1e+15.
std::string scriptNumber(double v) {
  if (v == 0) return "0";  // also -0
  char buf[64];
  if (std::abs(v) < 1e15 && v == std::floor(v)) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  } else {
    std::snprintf(buf, sizeof buf, "%.12g", v);
  }
  return buf;
}

Rect globalBounds(const Clip& c) {
  const Rect r = c.bounds();  // in the parent's space
  // The clip's own matrix is already in r, so the parent's is applied and not the clip's, which
  // would count it twice.
  if (!c.parent()) return r;
  return transformBox(c.parent()->globalMatrix(), r);
}

// The first part is "root" or the class of a single live clip; the rest are child names walked
// down from it, as in Door/handle. Returns nullptr with the reason in *why, which may be null.
Clip* resolveTarget(Runtime& rt, const std::string& path, std::string* why) {
  std::string scratch;
  std::string& w = why ? *why : scratch;
  if (path.empty()) {
    w = "empty target";
    return nullptr;
  }
  std::vector<std::string> parts;
  // Empty parts are kept here so that the check below can refuse a leading, doubled or trailing
  // slash: a//b gives a, an empty part and b.
  for (size_t at = 0;;) {
    const size_t slash = path.find('/', at);
    parts.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  for (auto& p : parts) {
    if (p.empty()) {
      w = "empty name in target \"" + path + "\"";
      return nullptr;
    }
  }
  Clip* root = rt.stage().root();
  if (!root) {
    w = "no root clip on the stage";
    return nullptr;
  }
  Clip* c = nullptr;
  // "root" is taken first, so a class of that name cannot be reached by it.
  if (parts[0] == "root") {
    c = root;
  } else {
    std::vector<Clip*> found;
    collectClass(root, parts[0], found);
    if (found.empty()) {
      w = "no live clip of class \"" + parts[0] + "\"";
      return nullptr;
    }
    // Picking one of several would make the script depend on the tree's order, so an ambiguous
    // class is refused.
    if (found.size() > 1) {
      w = std::to_string(found.size()) + " live clips of class \"" + parts[0] +
          "\"; name one through its parent";
      return nullptr;
    }
    c = found[0];
  }
  std::string walked = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) {
    Clip* next = c->findChild(parts[i]);
    if (!next) {
      w = "\"" + walked + "\" has no child \"" + parts[i] + "\"";
      return nullptr;
    }
    c = next;
    walked += "/" + parts[i];
  }
  return c;
}

int runScript(Runtime& rt, const std::string& text, const std::string& file, const ScriptHooks& hooks,
              std::ostream& err) {
  return Runner(rt, file, hooks, err).run(text);
}

int runScriptFile(Runtime& rt, const std::string& path, const ScriptHooks& hooks, std::ostream& err) {
  // Only a regular file of a size no real script reaches: a FIFO without a
  // writer, a device or /dev/zero must not hang or exhaust the run.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    err << path << ": cannot read the script: " << std::strerror(errno) << "\n";
    return kScriptBad;
  }
  // Checked on the open descriptor, so the file tested is the one read below, even if the path
  // changes meanwhile.
  struct stat st {};
  std::string why;
  if (::fstat(fd, &st) != 0) why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode)) why = "not a regular file";
  else if (st.st_size > kMaxScriptBytes) why = "longer than " + std::to_string(kMaxScriptBytes) + " bytes";
  std::string text;
  // `why` doubles as the stop flag: a reason set by the checks above skips reading, and one set
  // inside ends it.
  while (why.empty()) {
    char buf[65536];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);  // a failed read is an error, never the end of the script
    } else if (n == 0) {
      break;
    } else {
      text.append(buf, size_t(n));
      // Counted again because the file can grow after fstat; the text overshoots the limit by less
      // than one buffer before this stops it.
      if (text.size() > size_t(kMaxScriptBytes)) why = "longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    }
  }
  ::close(fd);
  if (!why.empty()) {
    err << path << ": cannot read the script: " << why << "\n";
    return kScriptBad;
  }
  // The path also serves as the file name in the run's messages.
  return runScript(rt, text, path, hooks, err);
}

}  // namespace fh
