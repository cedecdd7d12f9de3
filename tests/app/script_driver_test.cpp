/*
 * Runs short text scripts against a small clip tree and checks what reaches the clips, the clock,
 * the hooks and the error stream. The fixture builds the tree from clips registered by class name,
 * answers "expect" queries from its own maps, and passes each script to runScript, whose return
 * code and messages the tests compare. Code 0 means the script ran and its expectations held, 1
 * means an expectation failed, and 2 means the script could not be read or carried out. The tests
 * share one runtime within a fixture, so clicks, sounds and frames add up across runs until SetUp
 * builds a new tree.
 */
#include "app/script_driver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/game_boot.h"
#include "engine/text_field.h"
#include "shell/my_var.h"

namespace fh {

// A button that counts what reaches it and plays "button" on a click.
class DriverTestButton : public Clip {
 public:
  // The handlers capture this, so the counters belong to the one clip that received the event. The
  // hit area is in local units: a button placed at (100, 100) takes points from there to (200,
  // 140).
  explicit DriverTestButton(const std::string& cls) {
    setClassName(cls);
    setHitArea(Rect{0, 0, 100, 40});
    on(EventType::Press, "count", [this](const PointerEvent&) { ++presses; });
    on(EventType::Release, "count", [this](const PointerEvent&) { ++releases; });
    on(EventType::Click, "count", [this](const PointerEvent&) {
      ++clicks;
      Runtime::current().playSound("button");
    });
  }
  int presses = 0, releases = 0, clicks = 0;
};
// Registration happens during static initialisation, before a test can run, so that Clip::create
// can build the class from its name in addClass.
const bool kButtonRegistered = registerGameClip<DriverTestButton>("DriverTestButton");

// Five frames, "open" on 2 and "done" on 4; holds on whatever frame it is sent to.
class DriverTestStrip : public Clip {
 public:
  // The stop keeps the strip on frame 1 while the clock runs; otherwise the frame and label
  // expectations would depend on how many frames had passed.
  explicit DriverTestStrip(const std::string& cls) : Clip(&layout()) {
    setClassName(cls);
    stop();
  }
  // The layout is a function-local static because the base constructor receives its address before
  // the strip itself is built. It is created on first use and outlives the clips that point to it.
  static const Layout& layout() {
    static const Layout l{5, {{2, "open"}, {4, "done"}}, {}, ""};
    return l;
  }
};
const bool kStripRegistered = registerGameClip<DriverTestStrip>("DriverTestStrip");

// A handle that follows the pointer while held, recording each move and the
// frame it arrived on, and where it was let go.
class DriverTestSlider : public Clip {
 public:
  struct Move {
    Point p;
    uint64_t frame;
  };
  explicit DriverTestSlider(const std::string& cls) {
    setClassName(cls);
    setHitArea(Rect{0, 0, 40, 40});
    // Move and release are listened for on the stage, and only once a press has landed on the
    // handle. A drag soon leaves the 40 x 40 hit area, so listeners on the clip would lose the
    // pointer. The points recorded are in stage coordinates.
    on(EventType::Press, "grab", [this](const PointerEvent&) {
      Stage& s = Runtime::current().stage();
      s.onStage(StageEvent::Move, "slider", ref(), [this](Point p) {
        moves.push_back({p, Runtime::current().frames()});
      });
      s.onStage(StageEvent::Release, "slider", ref(), [this](Point p) { letGo = p; });
    });
  }
  std::vector<Move> moves;
  // Empty until a release follows a press, so a test can tell "never let go" from a release at (0,
  // 0).
  std::optional<Point> letGo;
};
const bool kSliderRegistered = registerGameClip<DriverTestSlider>("DriverTestSlider");

namespace {

// T must be the class registered under cls: the static_cast is unchecked. The parent takes
// ownership, and the returned pointer is only good while the clip stays in the tree.
template <class T>
T* addClass(Clip& parent, const char* cls, const char* name, double x, double y) {
  auto c = Clip::create(cls);
  c->setName(name);
  c->setPos(x, y);
  return static_cast<T*>(parent.addChild(std::move(c)));
}

class ScriptDriver : public ::testing::Test {
 protected:
  // Also called directly by the pointer test to start each case afresh. It must therefore reassign
  // each raw clip pointer and zero coverClicks, since those refer to the previous tree.
  void SetUp() override {
    rt.setSoundOutput(std::make_unique<SilentSound>(std::vector<std::string>{"button"}));
    Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
    btn = addClass<DriverTestButton>(*root, "DriverTestButton", "btn", 100, 100);
    covered = addClass<DriverTestButton>(*root, "DriverTestButton", "covered", 300, 100);
    // Same place and size as "covered" but added after it, so it lies on top. A tap aimed at
    // "covered" has to land here, which shows that taps go through hit testing and not straight to
    // the named clip.
    auto cover = std::make_unique<Clip>();
    cover->setName("cover");
    cover->setPos(300, 100);
    cover->setHitArea(Rect{0, 0, 100, 40});
    cover->on(EventType::Click, "count", [this](const PointerEvent&) { ++coverClicks; });
    root->addChild(std::move(cover));

    auto panel = std::make_unique<Clip>();
    panel->setName("panel");
    panel->setPos(400, 200);
    // Scale and alpha differ from their defaults so that the bounds test can see the scale applied
    // and "expect alpha" has something to read.
    panel->setScale(2);
    panel->setAlpha(0.5);
    auto score = std::make_unique<TextField>(50, 20);
    score->setName("score");
    score->setPos(10, 10);
    score->setText("hello world");
    panel->addChild(std::move(score));
    auto tag = std::make_unique<TextField>();
    tag->setName("tag");
    // Quotes and a # inside the text make the script's parser prove that it unescapes \" and does
    // not start a comment inside quotes.
    tag->setText("a \"b\" #c");
    tag->setVisible(false);
    panel->addChild(std::move(tag));
    auto ghost = std::make_unique<Clip>();
    ghost->setName("ghost");
    // Hidden, yet large enough to cover the buttons: x runs from 400 - 2 * 500 = -600 to 1400 on
    // the stage. If hidden clips took part in hit testing or bounds, the taps and the bounds test
    // would go wrong.
    ghost->setHitArea(Rect{-500, -500, 1000, 1000});
    ghost->setVisible(false);
    panel->addChild(std::move(ghost));
    root->addChild(std::move(panel));

    // "early" stays on frame 1, before the first label, so its label reads as "-". "mid" sits on
    // 3, between "open" and "done".
    addClass<DriverTestStrip>(*root, "DriverTestStrip", "early", 0, 0);
    addClass<DriverTestStrip>(*root, "DriverTestStrip", "mid", 0, 0)->gotoAndStop(3);
    slider = addClass<DriverTestSlider>(*root, "DriverTestSlider", "slider", 600, 300);
    coverClicks = 0;

    // Answers the expect kinds that belong to the game. The map is read at the moment of the
    // query, so a timer can change a value while a script runs. A missing key gives nullopt, which
    // the driver reports as an unknown name with code 2, not as a failed expectation.
    hooks.query = [this](const std::string& kind, const std::string& name) -> std::optional<std::string> {
      if (kind == "inventory") return inventory;
      auto it = values.find(kind + ":" + name);
      if (it == values.end()) return std::nullopt;
      return it->second;
    };
  }

  // Clears the messages of the previous run but leaves the runtime as it is. "t.fh" is the file
  // name that the expected messages begin with.
  int run(const std::string& script) {
    err.str("");
    return runScript(rt, script, "t.fh", hooks, err);
  }

  Runtime rt;
  ScriptHooks hooks;
  std::ostringstream err;
  std::map<std::string, std::string> values{
      {"flag:knife_taken", "true"}, {"root:score", "420"}, {"root:name", "Mira Fen"}};
  std::string inventory = "3,4";
  DriverTestButton* btn = nullptr;
  DriverTestButton* covered = nullptr;
  DriverTestSlider* slider = nullptr;
  int coverClicks = 0;
};

TEST_F(ScriptDriver, PointerCommandsGoThroughHitTestingWithoutAdvancingTheClock) {
  struct Case {
    const char* script;
    bool locked;
    int presses, releases, clicks, coverClicks;
  };
  // The columns after the script are the input lock, then presses, releases and clicks on btn,
  // then clicks on the cover. A click needs both press and release on the same clip, so a lone
  // press or a release elsewhere gives none. The point (150, 99) is one unit above the button's
  // top edge at 100.
  const Case cases[] = {
      {"tap root/btn", false, 1, 1, 1, 0},
      {"press root/btn", false, 1, 0, 0, 0},
      {"release root/btn", false, 0, 1, 0, 0},
      {"press root/btn\nrelease root/btn", false, 1, 1, 1, 0},
      {"press root/btn\nrelease root/covered", false, 1, 0, 0, 0},
      {"tapxy 150 120", false, 1, 1, 1, 0},
      {"tapxy 150 99", false, 0, 0, 0, 0},
      {"tap root/covered", false, 0, 0, 0, 1},
      {"tap root/btn", true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    SetUp();  // a fresh tree for every case
    // A tap on a locked stage still returns 0: the events are dropped, but the script itself has
    // not failed.
    rt.stage().setInputLocked(c.locked);
    EXPECT_EQ(run(c.script), 0) << err.str();
    EXPECT_EQ(btn->presses, c.presses);
    EXPECT_EQ(btn->releases, c.releases);
    EXPECT_EQ(btn->clicks, c.clicks);
    EXPECT_EQ(coverClicks, c.coverClicks);
    EXPECT_EQ(covered->presses + covered->releases + covered->clicks, 0);
    EXPECT_EQ(rt.frames(), 0u);
  }
}

TEST_F(ScriptDriver, DragSpreadsMovesEvenlyWithAFrameAfterEachThenReleasesAtTheEnd) {
  ASSERT_EQ(run("drag DriverTestSlider 30 -60 3"), 0) << err.str();
  ASSERT_EQ(slider->moves.size(), 3u);
  const Point start{620, 320};  // centre of the 40 x 40 handle at (600, 300)
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(slider->moves[i].p.x, start.x + 10.0 * double(i + 1));
    EXPECT_DOUBLE_EQ(slider->moves[i].p.y, start.y - 20.0 * double(i + 1));
    // Each move is delivered before its frame is advanced, so move i arrives while the frame count
    // is still i. The steps are 30 / 3 = 10 across and -60 / 3 = -20 down, ending at (650, 260).
    EXPECT_EQ(slider->moves[i].frame, i);
  }
  EXPECT_EQ(rt.frames(), 3u);
  ASSERT_TRUE(slider->letGo);
  EXPECT_DOUBLE_EQ(slider->letGo->x, 650);
  EXPECT_DOUBLE_EQ(slider->letGo->y, 260);
}

TEST_F(ScriptDriver, WaitAdvancesTheVirtualClockExactly) {
  int fired = 0;
  values["root:fired"] = "0";
  auto fire = [&] { values["root:fired"] = std::to_string(++fired); };
  // Due at 10 ms, while the first frame comes at about 33 ms. It must fire on its own time and not
  // wait for the frame.
  rt.setTimeout(10, {}, fire);  // falls between two frames
  rt.setTimeout(1000, {}, fire);
  rt.setTimeout(1050, {}, fire);
  // The waits add up to 9, 10, 999 and 1000 ms, then 1040 and 1050. Each timer is checked just
  // before and just at its due time, and the run of short waits shows that small steps lose
  // nothing.
  EXPECT_EQ(run("wait 9\n"
                "expect root:fired == 0\n"
                "wait 1\n"
                "expect root:fired == 1\n"
                "wait 989\n"
                "expect root:fired == 1\n"
                "wait 1\n"
                "expect root:fired == 2\n"
                "wait 10\nwait 10\nwait 10\nwait 10\n"
                "expect root:fired == 2\n"
                "wait 10\n"
                "expect root:fired == 3\n"),
            0)
      << err.str();
  EXPECT_EQ(rt.frames(), 31u);  // 1050 ms: frame 31 is at 1033.3 ms
}

TEST_F(ScriptDriver, AGameThatAsksToExitEndsTheRunSuccessfully) {
  bool exiting = false;
  hooks.exitRequested = [&] { return exiting; };
  rt.setTimeout(500, {}, [&] { exiting = true; });
  // The score is 420, so the expect line would fail if it were reached. A result of 0 shows that
  // the exit request ended the script in the middle of the wait.
  EXPECT_EQ(run("wait 5000\nexpect root:score == 0"), 0) << err.str();
  EXPECT_NEAR(rt.now(), 500, 1e-6);  // the clock stops with the game
}

TEST_F(ScriptDriver, ExpectKindsAndOperators) {
  struct Case {
    const char* line;
    int code;
  };
  // Two numeric sides compare as numbers, so 420 equals 420.0; otherwise the text is compared
  // whole. An ordering operator on text counts as a failed expectation, code 1, not as a malformed
  // script.
  const Case cases[] = {
      {"expect flag:knife_taken == true", 0},
      {"expect flag:knife_taken != true", 1},
      {"expect root:score == 420.0", 0},
      {"expect root:score != 420.0", 1},
      {"expect root:score >= 420", 0},
      {"expect root:score <= 419.5", 1},
      {"expect root:name == \"Mira Fen\"", 0},
      {"expect root:name != Mira", 0},
      {"expect root:name <= 3", 1},
      {"expect inventory == 3,4", 0},
      {"expect frame:root/mid == 3", 0},
      {"expect frame:root/early >= 2", 1},
      {"expect label:root/mid == open", 0},   // frame 3 falls back to "open" on 2
      {"expect label:root/early == -", 0},
      {"expect visible:root/panel/ghost == false", 0},
      {"expect visible:root/panel/score == false", 1},
      {"expect x:root/btn == 100", 0},
      {"expect y:root/btn >= 100.5", 1},
      {"expect alpha:root/panel == 0.5", 0},
      {"expect x:DriverTestSlider == 600", 0},
      {"expect text:root/panel/score == \"hello world\" # the # here is a comment", 0},
      {"expect text:root/panel/score == hello", 1},
      {"expect text:root/panel/tag == \"a \\\"b\\\" #c\"", 0},
      {"expect exists:root/panel/score == true", 0},
      {"expect exists:root/nothing/here == false", 0},
      {"expect exists:DriverTestButton == false", 0},  // two of them: not one clip
      {"expect exists:Nobody == true", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(run(c.line), c.code) << err.str();
    const std::string out = err.str();
    // A failed expectation writes exactly one line and a passing one writes nothing.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.code == 0 ? 0 : 1) << out;
  }
}

TEST_F(ScriptDriver, PlayedListsTheSoundsSinceTheLastAsk) {
  // Asking for "played" empties the list, so a second ask at once gives "-". Repeated sounds are
  // kept, in order, joined by commas.
  rt.playSound("button");  // before the script: still counts
  EXPECT_EQ(run("expect played == button\n"
                "expect played == -\n"
                "tap root/btn\n"
                "wait 100\n"
                "tap root/btn\n"
                "expect played == button,button\n"
                "expect played == -\n"),
            0)
      << err.str();
}

TEST_F(ScriptDriver, MessagesNameTheFileAndLine) {
  struct Case {
    const char* script;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"# setup\n\nwait 10\nexpect root:score == 421", 1,
       "t.fh:4: expect root:score == 421 failed: actual 420\n"},
      {"expect   root:name ==   \"Ann\"   # who", 1,
       "t.fh:1: expect root:name ==   \"Ann\" failed: actual \"Mira Fen\"\n"},
      {"expect root:name >= 3", 1,
       "t.fh:1: expect root:name >= 3 failed: actual \"Mira Fen\" (>= needs numbers on both sides)\n"},
      {"tap root/btn\nexpect played == -", 1, "t.fh:2: expect played == - failed: actual button\n"},
      {"jump root/btn", 2, "t.fh:1: unknown command \"jump\"\n"},
      {"tap", 2, "t.fh:1: tap takes 1 argument (tap T), got 0\n"},
      {"wait 10 20", 2, "t.fh:1: wait takes 1 argument (wait MS), got 2\n"},
      {"tapxy 10 ten", 2, "t.fh:1: bad number \"ten\"\n"},
      {"drag root/btn 5 5 1.5", 2,
       "t.fh:1: bad number \"1.5\": STEPS is a whole number from 1 to 10000\n"},
      {"tap Nobody/x", 2, "t.fh:1: no live clip of class \"Nobody\"\n"},
      {"tap DriverTestButton", 2,
       "t.fh:1: 2 live clips of class \"DriverTestButton\"; name one through its parent\n"},
      {"\ntap root/panel/nope", 2, "t.fh:2: \"root/panel\" has no child \"nope\"\n"},
      {"tap root//btn", 2, "t.fh:1: empty name in target \"root//btn\"\n"},
      {"expect flag:nope == true", 2, "t.fh:1: unknown flag \"nope\"\n"},
      {"expect text:root/btn == x", 2, "t.fh:1: \"root/btn\" is not a text field\n"},
      {"expect x:root/btn < 3", 2, "t.fh:1: unknown operator \"<\" (==, !=, <= or >=)\n"},
      {"expect \"root:name == x", 2, "t.fh:1: unterminated quote\n"},
      {"tap root/btn\nquit\nexpect root:score == 0", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(run(c.script), c.code);
    EXPECT_EQ(err.str(), c.message);
  }
}

TEST_F(ScriptDriver, KeysAppEventsNetworkAndScreenshotsReachTheirHooks) {
  std::vector<std::string> log;
  rt.onKey("t", {}, [&](HardwareKey k) { log.push_back("key " + std::to_string(int(k))); });
  rt.onAppEvent("t", {}, [&](AppEvent e) { log.push_back("app " + std::to_string(int(e))); });
  hooks.setNetwork = [&](bool on) { log.push_back(on ? "online" : "offline"); };
  hooks.screenshot = [&](const std::string& p, std::string*) {
    log.push_back("shot " + p);
    return true;
  };
  // The single log fixes the order across hooks and handlers. Going offline calls the network hook
  // first and then raises app event 2, so one "net off" leaves two entries. The numbers pin the
  // enum values of the keys and events.
  ASSERT_EQ(run("key back\nkey search\napp deactivate\nnet off\nscreenshot \"shots/one two.png\"\napp activate"),
            0)
      << err.str();
  const std::vector<std::string> want{"key 0", "key 2", "app 1", "offline", "app 2",
                                      "shot shots/one two.png", "app 0"};
  EXPECT_EQ(log, want);

  // This hook fails without filling in a reason, so the message ends at "failed" with no colon.
  // The code is 2, and quit on the next line does not turn it into a success.
  hooks.screenshot = [](const std::string&, std::string*) { return false; };
  EXPECT_EQ(run("screenshot a.png\nquit"), 2);
  EXPECT_EQ(err.str(), "t.fh:1: screenshot a.png failed\n");
}

// A screenshot that cannot be written says so once, on the script's line,
// with the path and the reason escaped: a script's escape and bell
// characters never reach the terminal.
TEST(ScriptScreenshot, AFailedScreenshotNamesItsLineAndEscapesThePath) {
  MyVar::reset_fun();
  HeadlessGame game("");
  game.start();
  std::ostringstream err;
  ::testing::internal::CaptureStderr();
  // The driver writes to the string stream, so whatever lands in the captured stderr came from
  // somewhere else. The path holds a raw escape (0x1b) and a bell (0x07), which must come out as
  // the visible text \x1b and \x07.
  const int rc = runScript(game.rt, "wait 100\nscreenshot \"/nonexistent-dir/\x1b[2J\a.png\"\n",
                           "shot.fhs", game.hooks(), err);
  const std::string stray = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 2);
  EXPECT_EQ(stray, "") << "nothing printed beside the driver's own line";
  const std::string msg = err.str();
  // Only the beginning is compared, because the reason after the colon depends on the system.
  EXPECT_EQ(msg.rfind("shot.fhs:2: screenshot /nonexistent-dir/\\x1b[2J\\x07.png failed: ", 0), 0u)
      << msg;
  EXPECT_EQ(std::count(msg.begin(), msg.end(), '\n'), 1) << msg;
  for (unsigned char c : msg) EXPECT_TRUE((c >= 0x20 && c != 0x7f) || c == '\n') << int(c);
}

TEST_F(ScriptDriver, ScriptFiles) {
  const std::string path = ::testing::TempDir() + "script_driver_test.fh";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  // Windows line ends: the carriage return must be dropped, or the value would be "1\r" and the
  // message below would not match.
  std::fputs("tap root/btn\r\nexpect root:score == 1\r\n", f);
  std::fclose(f);
  std::ostringstream out;
  EXPECT_EQ(runScriptFile(rt, path, hooks, out), 1);
  EXPECT_EQ(out.str(), path + ":2: expect root:score == 1 failed: actual 420\n");
  EXPECT_EQ(btn->clicks, 1);
  // Removing the file here is what makes path the missing-file case in the loop below.
  std::remove(path.c_str());

  // Missing, a directory, a FIFO with no writer, a device: each is refused
  // at once with exit 2, and nothing waits for ever.
  const std::string fifo = ::testing::TempDir() + "script_driver_test.fifo";
  ::unlink(fifo.c_str());
  // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would hang
  // the test. The unlink before it clears a leftover, since mkfifo fails if the name exists.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& unreadable : {path, ::testing::TempDir(), fifo, std::string("/dev/zero")}) {
    std::ostringstream e;
    EXPECT_EQ(runScriptFile(rt, unreadable, hooks, e), 2) << unreadable;
    EXPECT_EQ(e.str().rfind(unreadable + ": cannot read the script: ", 0), 0u) << e.str();
  }
  ::unlink(fifo.c_str());
}

// A script no one writes by hand: a huge file or line is refused, and a
// message quotes a bad token short and with its control characters escaped.
TEST_F(ScriptDriver, OversizedScriptsAndHostileTokens) {
  const std::string path = ::testing::TempDir() + "script_driver_big.fh";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    // Nine chunks of 1 MiB with no newline make a 9 MiB file that is a single comment. It has
    // nothing to execute, so the refusal must come from its size.
    const std::string chunk(1 << 20, '#');
    for (int i = 0; i < 9; ++i) std::fwrite(chunk.data(), 1, chunk.size(), f);
    std::fclose(f);
  }
  std::ostringstream big;
  EXPECT_EQ(runScriptFile(rt, path, hooks, big), 2);
  EXPECT_NE(big.str().find("longer than"), std::string::npos) << big.str().substr(0, 200);
  std::remove(path.c_str());

  std::ostringstream longLine;
  // The line is 5005 characters long, over the limit of 4096, and must be refused before its huge
  // number is used.
  EXPECT_EQ(runScript(rt, "wait " + std::string(5000, '1') + "\n", "t", hooks, longLine), 2);
  EXPECT_NE(longLine.str().find("a line of more than 4096"), std::string::npos) << longLine.str().substr(0, 200);

  std::ostringstream hostile;
  EXPECT_EQ(runScript(rt, "key \x1b[2J" + std::string(3000, 'x') + "\n", "t", hooks, hostile), 2);
  const std::string msg = hostile.str();
  EXPECT_EQ(msg.find('\x1b'), std::string::npos) << "the escape reaches the terminal";
  EXPECT_NE(msg.find("\\x1b[2J"), std::string::npos) << msg;
  // The token alone is over 3000 characters, so a message under 400 shows that it was cut short.
  EXPECT_LT(msg.size(), 400u);
}

TEST_F(ScriptDriver, GlobalBoundsCoverVisibleChildrenInStageSpace) {
  std::string why;
  // Takes the same path syntax as the script commands; on failure the reason goes into why.
  Clip* panel = resolveTarget(rt, "root/panel", &why);
  ASSERT_TRUE(panel) << why;
  // The text field (50 x 20 at 10, 10) in a panel at (400, 200) scaled by 2;
  // the hidden children do not count.
  const Rect want{420, 220, 100, 40};
  // Both clips give the same rectangle, since the field is the panel's only visible child and the
  // panel has no area of its own.
  for (const Clip* c : {panel, panel->findChild("score")}) {
    const Rect r = globalBounds(*c);
    EXPECT_DOUBLE_EQ(r.x, want.x);
    EXPECT_DOUBLE_EQ(r.y, want.y);
    EXPECT_DOUBLE_EQ(r.w, want.w);
    EXPECT_DOUBLE_EQ(r.h, want.h);
  }
}

}  // namespace
}  // namespace fh
