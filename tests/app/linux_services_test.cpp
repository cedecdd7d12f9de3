/*
 * Checks how LinuxAppServices hands web addresses to an external opener and how it lists network
 * interfaces. Each fixture test gets a temporary directory with a shell script in place of the
 * browser opener: openUrl starts the script, the script records its arguments in a file under
 * runs, and awaitRuns turns those files back into argument lists. The runs are detached, so their
 * records must be waited for and may come in a different order from the calls.
 */
#include "app/linux_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace fh {
namespace {

namespace fs = std::filesystem;

// A fake browser opener: a shell script that writes its arguments, NUL
// separated, into a file of its own per run under <dir>/runs.
class FakeOpener : public testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "fh-open-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string's own buffer, so templ is the real
    // path only after this call.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir = templ;
    runs = dir + "/runs";
    fs::create_directory(runs);
    script = dir + "/opener";
    // The shell's process id, $$, gives concurrent runs separate files. Writing to a .part name
    // and renaming it afterwards means a record under its final name is complete. The temporary
    // stream closes at the end of the statement, before anything runs the script.
    std::ofstream(script) << "#!/bin/sh\n"
                             "out=\"" << runs << "/run.$$\"\n"
                             "printf '%s\\0' \"$@\" > \"$out.part\"\n"
                             "mv \"$out.part\" \"$out\"\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The runs recorded so far, waiting (a bounded while) for `count` of them:
  // the opener runs detached, so its record arrives a moment after openUrl.
  std::vector<std::vector<std::string>> awaitRuns(size_t count) {
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < 1000; ++i) {
      // Each pass rereads the whole directory, so a run seen in an earlier pass is not counted
      // twice. After 1000 passes of 5 ms, about five seconds, whatever has arrived is returned and
      // the caller's comparison decides.
      out.clear();
      for (const auto& e : fs::directory_iterator(runs)) {
        if (e.path().extension() == ".part") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<std::string> argv;
        std::string arg;
        for (char c : ss.str()) {
          // NUL ends an argument rather than separating two, so "a\0b\0" gives {a, b} and an empty
          // argument is kept.
          if (c == '\0') {
            argv.push_back(arg);
            arg.clear();
          } else {
            arg += c;
          }
        }
        out.push_back(argv);
      }
      if (out.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return out;
  }

  std::string dir, runs, script;
};

TEST_F(FakeOpener, WebAddressesReachTheOpenerAsExactlyOneArgument) {
  LinuxAppServices app(script);
  // This file appears only if a shell runs one of the touch commands inside the addresses. They
  // spell the space as ${IFS} because an address with a real space is refused before any opener
  // starts.
  const std::string mark = dir + "/pwned";
  const std::string urls[] = {
      "http://example.com/",
      "https://example.com/walkthrough?v=abc&list=1",
      "https://example.com/$(touch${IFS}" + mark + ")",
      "https://example.com/;touch${IFS}" + mark,
      "https://example.com/`touch${IFS}" + mark + "`",
      "https://example.com/a|b>c<d'e\"f*?~#!",
  };
  for (const auto& u : urls) EXPECT_TRUE(app.openUrl(u)) << u;

  auto got = awaitRuns(std::size(urls));
  // Multisets ignore the order of arrival but keep duplicates, so an address opened twice or split
  // into two arguments breaks the equality.
  std::multiset<std::vector<std::string>> seen(got.begin(), got.end());
  std::multiset<std::vector<std::string>> want;
  for (const auto& u : urls) want.insert({u});
  EXPECT_EQ(seen, want);
  EXPECT_FALSE(fs::exists(mark)) << "an address went through a shell";
}

TEST_F(FakeOpener, OtherAddressesAreRefusedAndStartNothing) {
  LinuxAppServices app(script);
  const std::string refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "https://example.com/a b",
      "https://example.com/\nsecond",
      "ftp://example.com/",
      "http://",
      "HTTP-ish://example.com",
      " https://example.com/",
  };
  for (const auto& u : refused) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.openUrl(u)) << u;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("refusing"), std::string::npos) << err;
    // The address holding a newline would make two lines here if it were echoed raw.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, control bytes escaped";
  }
  // One good address afterwards: its run must be the only one recorded.
  ASSERT_TRUE(app.openUrl("https://example.com/ok"));
  auto got = awaitRuns(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::vector<std::string>{"https://example.com/ok"});
}

TEST_F(FakeOpener, AnOpenerThatCannotStartIsReportedNotFatal) {
  // Without its execute bit the script still exists but cannot be started, a different failure
  // from the missing path and from the bare name looked up on PATH.
  fs::permissions(script, fs::perms::owner_read | fs::perms::owner_write);
  const std::string openers[] = {dir + "/no-such-program", script /* not executable */,
                                 "fh-no-such-program-on-path"};
  for (const auto& opener : openers) {
    SCOPED_TRACE(opener);
    LinuxAppServices app(opener);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.openUrl("https://example.com/"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not start"), std::string::npos) << err;
  }
}

TEST(LinuxAppServices, NetworkInterfacesLeaveOutLoopbackAndNameEachOnce) {
  LinuxAppServices app;
  std::set<std::string> names;
  // A machine with only loopback gives an empty list and passes: the rules apply to the entries
  // there are.
  for (const auto& ni : app.networkInterfaces()) {
    EXPECT_FALSE(ni.name.empty());
    EXPECT_NE(ni.name, "lo");
    EXPECT_TRUE(names.insert(ni.name).second) << ni.name << " listed twice";
  }
}

}  // namespace
}  // namespace fh
