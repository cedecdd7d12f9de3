/*
 * Checks how the command line becomes an Options struct, with the exit code and texts that go with
 * it, and where the game keeps its data by default. parse() hands the arguments to parseOptions as
 * main would and brings back the code, the struct and what was printed, which the tests then
 * compare. A code of -1 means the line was accepted, 0 that help or the version was printed, 2
 * that the line was refused. The data directory depends on environment variables, which EnvGuard
 * changes for one case and puts back.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fh {
namespace {

struct Parsed {
  int code;
  Options opts;
  std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
  // The program's name goes in before any pointer is taken, since inserting moves the strings.
  args.insert(args.begin(), "fernhollow");
  std::vector<char*> argv;
  // The pointers lead into args itself, with a null after the last that the count leaves out:
  // --mute alone gives a count of 2 and three entries.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Parsed p;
  // A dirty struct: whatever it held before must not leak into the result.
  p.opts.mute = p.opts.fullscreen = true;
  p.opts.script = p.opts.dataDir = "stale";
  std::ostringstream err;
  // Help and version go to the real stdout, not to a stream the caller passes, so it has to be
  // captured around the call.
  testing::internal::CaptureStdout();
  p.code = parseOptions(static_cast<int>(args.size()), argv.data(), p.opts, err);
  p.out = testing::internal::GetCapturedStdout();
  p.err = err.str();
  return p;
}

struct Good {
  std::vector<std::string> args;
  bool headless;
  std::string script, dataDir;
  bool fullscreen, mute;
};

TEST(Options, AcceptedCommandLines) {
  // Only the first = splits a name from its value, so /tmp/x=y stays whole; a value that begins
  // with a dash gets through after =; of two --script the last wins.
  const Good cases[] = {
      {{}, false, "", "", false, false},
      {{"--fullscreen", "--mute"}, false, "", "", true, true},
      {{"--script", "walk.txt"}, false, "walk.txt", "", false, false},
      {{"--script=walk.txt"}, false, "walk.txt", "", false, false},
      {{"--headless", "--script", "a b.txt"}, true, "a b.txt", "", false, false},
      {{"--data-dir", "/tmp/save", "--mute"}, false, "", "/tmp/save", false, true},
      {{"--data-dir=/tmp/x=y"}, false, "", "/tmp/x=y", false, false},
      {{"--script=-odd-name.txt"}, false, "-odd-name.txt", "", false, false},
      {{"--script", "a", "--script", "b"}, false, "b", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Parsed p = parse(c.args);
    EXPECT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.opts.headless, c.headless);
    EXPECT_EQ(p.opts.script, c.script);
    EXPECT_EQ(p.opts.dataDir, c.dataDir);
    EXPECT_EQ(p.opts.fullscreen, c.fullscreen);
    EXPECT_EQ(p.opts.mute, c.mute);
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out, "");
  }
}

TEST(Options, RejectedCommandLinesExitWithTwoAndTheUsage) {
  // A following option is not taken as a value, an empty value counts as none, and --help does not
  // excuse an unknown option. 12x768 is well formed but still refused, and 99999999999 is past
  // what a 32-bit int holds.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--script"}, "'--script' needs a value"},
      {{"--script="}, "'--script' needs a value"},
      {{"--script", "--mute"}, "'--script' needs a value"},
      {{"--data-dir"}, "'--data-dir' needs a value"},
      {{"--data-dir", ""}, "'--data-dir' needs a value"},
      {{"--headless"}, "--headless needs --script"},
      {{"--headless", "--mute"}, "--headless needs --script"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--mute=yes"}, "'--mute' takes no value"},
      {{"--help", "--frob"}, "unknown option '--frob'"},
      {{"save.json"}, "unexpected argument 'save.json'"},
      {{"--mute", "-"}, "unexpected argument '-'"},
      {{"--size", "1280"}, "--size wants WIDTHxHEIGHT"},
      {{"--size=1280x"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "12x768"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "1280x768x2"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "99999999999x768"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "-1280x768"}, "--size wants WIDTHxHEIGHT"},
      // What was typed comes back escaped: no escape sequence reaches the terminal.
      {{"--\x1b[2Jbogus"}, "unknown option '--\\x1b[2Jbogus'"},
      {{"--size", "1x\a\r"}, "not '1x\\x07\\x0d'"},
      {{"--mute=\x7f"}, "'--mute' takes no value"},
      {{"\x1b]0;title\x07"}, "unexpected argument '\\x1b]0;title\\x07'"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    Parsed p = parse(args);
    EXPECT_EQ(p.code, 2);
    EXPECT_NE(p.err.find("fernhollow: "), std::string::npos) << p.err;
    EXPECT_NE(p.err.find(message), std::string::npos) << p.err;
    EXPECT_NE(p.err.find(usageText()), std::string::npos) << "usage missing: " << p.err;
    EXPECT_EQ(p.out, "");
    // Read as unsigned char, because a signed one would make bytes from 0x80 up negative and fail
    // the test for printable text.
    for (unsigned char c : p.err) EXPECT_TRUE((c >= 0x20 && c != 0x7f) || c == '\n') << int(c);
  }
}

TEST(Options, TheMonkeyTakesItsCountSeedAndSave) {
  Parsed p = parse({"--headless", "--monkey", "5000", "--seed=42", "--from", "s.json", "--data-dir", "d"});
  EXPECT_EQ(p.code, -1) << p.err;
  EXPECT_TRUE(p.opts.headless);
  EXPECT_EQ(p.opts.monkey, 5000);
  EXPECT_EQ(p.opts.seed, 42u);
  EXPECT_EQ(p.opts.from, "s.json");
  EXPECT_EQ(p.opts.dataDir, "d");
  Parsed r = parse({"--headless", "--monkey-replay", "17", "--seed", "3"});
  EXPECT_EQ(r.code, -1) << r.err;
  EXPECT_EQ(r.opts.monkeyReplay, 17);
  // 0 stands for a mode not asked for; given as a count it is refused below.
  EXPECT_EQ(r.opts.monkey, 0);

  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"--monkey", "10"}, "need --headless"},
      {{"--headless", "--monkey", "0"}, "--monkey wants a whole number from 1"},
      {{"--headless", "--monkey", "1e6"}, "--monkey wants a whole number from 1"},
      {{"--headless", "--monkey", "10", "--seed", "-1"}, "--seed wants a whole number"},
      {{"--headless", "--monkey", "10", "--script", "a.fhs"}, "plays no --script"},
      {{"--headless", "--monkey", "10", "--monkey-replay", "3"}, "do not go together"},
      {{"--from", "s.json"}, "--from is for --monkey"},
  };
  for (const auto& [args, message] : bad) {
    SCOPED_TRACE(testing::PrintToString(args));
    Parsed b = parse(args);
    EXPECT_EQ(b.code, 2);
    EXPECT_NE(b.err.find(message), std::string::npos) << b.err;
  }
}

TEST(Options, SizeSetsTheWindow) {
  Parsed p = parse({"--size", "1920x1080"});
  EXPECT_EQ(p.code, -1) << p.err;
  EXPECT_EQ(p.opts.width, 1920);
  EXPECT_EQ(p.opts.height, 1080);
  Parsed d = parse({});
  EXPECT_EQ(d.opts.width, 0) << "no --size: the window's own default";
}

TEST(Options, HelpAndVersionPrintToStdoutAndExitWithZero) {
  Parsed help = parse({"--mute", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, usageText());
  EXPECT_EQ(help.err, "");
  for (const char* opt : {"--script", "--data-dir", "--headless", "--fullscreen", "--mute",
                          "--settings", "--version"})
    EXPECT_NE(usageText().find(opt), std::string::npos) << opt;

  Parsed version = parse({"--version"});
  EXPECT_EQ(version.code, 0);
  // FH_VERSION has to be a string literal, since it is joined to its neighbours when compiled.
  EXPECT_EQ(version.out, "fernhollow " FH_VERSION "\n") << "the project's version";
  EXPECT_EQ(version.err, "");

  // Asking for help is never an error, even with an incomplete --headless.
  EXPECT_EQ(parse({"--headless", "--help"}).code, 0);
}

// Sets or unsets environment variables for one scope.
class EnvGuard {
 public:
  void set(const char* name, const char* value) {
    // Only the first change of a name saves the old value; a second would save the guard's own.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty text, and the value
      // is copied because a later setenv may overwrite what getenv points to.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Options, DefaultDataDirFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // Only an absolute XDG_DATA_HOME counts: a relative or empty one falls back to HOME as if unset,
  // and with neither a folder in the current directory is used.
  const Case cases[] = {
      {"/data", "/home/ann", "/data/fernhollow"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/fernhollow"},
      {"", "/home/ann", "/home/ann/.local/share/fernhollow"},
      {nullptr, "/home/ann", "/home/ann/.local/share/fernhollow"},
      {nullptr, nullptr, "./fernhollow-data"},
      {"/data", nullptr, "/data/fernhollow"},
  };
  for (const auto& c : cases) {
    // Made anew for each row, so the real variables are back before the next one is set.
    EnvGuard env;
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace fh
