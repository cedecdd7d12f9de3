// The snow layer's background cycle: reading the list, the pictures, the
// cross-fade, and what happens when a background cannot be read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/sdl_picture_loader.h"
#include "effects/snow_backgrounds.h"
#include "effects/snow_effect.h"
#include "engine/runtime.h"

namespace fh {
namespace {

// Fills every pixel with the same opaque colour, so a single pixel read back later tells which
// picture it came from.
std::shared_ptr<PixelBuffer> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  auto p = std::make_shared<PixelBuffer>(w, h);
  for (size_t i = 0; i < p->rgba.size(); i += 4) {
    p->rgba[i] = r;
    p->rgba[i + 1] = g;
    p->rgba[i + 2] = b;
    p->rgba[i + 3] = 255;
  }
  return p;
}

// Pictures by path; any other path is a missing file. Records what was asked.
struct FakeLoader : PictureLoader {
  // A null value stands for a file that exists but cannot be decoded; a path without an entry is a
  // missing file. The two differ only in the error text.
  std::map<std::string, std::shared_ptr<PixelBuffer>> files;
  std::vector<std::string> asked;
  std::shared_ptr<PixelBuffer> load(const std::string& path, std::string* err) override {
    // Recorded before the lookup, so a failing load counts as asked for too. untilNextBackground()
    // relies on this to notice the broken picture.
    asked.push_back(path);
    auto it = files.find(path);
    if (it == files.end() || !it->second) {
      *err = it == files.end() ? "no such file" : "not a picture";
      return nullptr;
    }
    return it->second;
  }
};

// Wind and gravity stay absent, so an entry made here touches only the picture and the countdown.
// The default "4" gives 4 * 30 = 120 ticks.
SnowBackground entry(std::string url, std::optional<std::string> duration = "4") {
  return {std::move(url), std::move(duration), std::nullopt, std::nullopt};
}

// Makes the snow layer itself the stage's root and hands it a fake loader, so no test in this
// fixture reads the disk. The loader is shared, so a test can add pictures or read the list of
// requests while the effect holds it.
struct Backgrounds : ::testing::Test {
  Runtime rt;
  SnowEffect* snow = nullptr;
  std::shared_ptr<FakeLoader> files = std::make_shared<FakeLoader>();

  void SetUp() override {
    snow = static_cast<SnowEffect*>(rt.stage().setRoot(std::make_unique<SnowEffect>()));
    snow->setPictureLoader(files);
    // The two pictures differ in width as well as colour, so a test can tell them apart by buffer
    // width alone. 400 x 100 is wider in shape than the 800 x 480 stage and 80 x 60 is narrower,
    // so the cover fit is decided once by height and once by width.
    files->files["red.png"] = solid(400, 100, 255, 0, 0);
    files->files["blue.png"] = solid(80, 60, 0, 0, 255);
    files->files["broken.png"] = nullptr;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) rt.step();
  }
  // Runs the countdown out: the next background is asked for and has arrived.
  void untilNextBackground() {
    const size_t asked = files->asked.size();
    // Steps until the loader sees one more request. The limit of 2000 ticks, about 66 seconds at
    // 30 a second, turns a stalled cycle into a failed assertion instead of an endless loop. An
    // entry refused before it reaches the loader does not end the wait.
    for (int i = 0; i < 2000 && files->asked.size() == asked; ++i) rt.step();
    ASSERT_GT(files->asked.size(), asked);
  }
  // The snapshot must hold a buffer by now; callers check that first or know an earlier background
  // has been captured.
  const uint8_t* snapshotPixel(int x, int y) const { return snow->snapshot()->buffer()->at(x, y); }
};

TEST(BackgroundList, LocalPicturePaths) {
  struct Case {
    const char* url;
    const char* path;  // nullptr: refused
  };
  // Only file: addresses are decoded: they lose query and fragment, and "%20" becomes a space. A
  // cut-off escape, one that is not hexadecimal or one that gives a zero byte refuses the whole
  // address, as does a host other than localhost.
  const Case cases[] = {
      {"pictures/dusk.png", "pictures/dusk.png"},
      {"/usr/share/fh/night.jpg", "/usr/share/fh/night.jpg"},
      {"odd%20name.png", "odd%20name.png"},  // plain paths are taken as they stand
      {"file:///usr/share/a%20b.png", "/usr/share/a b.png"},
      {"file://localhost/tmp/x.png", "/tmp/x.png"},
      {"FILE:/tmp/x.png", "/tmp/x.png"},
      {"file:rel/x.png", "rel/x.png"},
      {"file:///tmp/x.png?v=2#top", "/tmp/x.png"},
      {"http://example.com/a.png", nullptr},
      {"https://example.com/a.png", nullptr},
      {"data:image/png;base64,AAAA", nullptr},
      {"ftp://host/a.png", nullptr},
      {"file://otherhost/tmp/x.png", nullptr},
      {"file:///tmp/bad%2", nullptr},
      {"file:///tmp/bad%zz.png", nullptr},
      {"file:///tmp/a%00b.png", nullptr},
      {"file://", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::string err;
    const std::optional<std::string> p = localPicturePath(c.url, &err);
    if (c.path) {
      EXPECT_EQ(p, std::optional<std::string>(c.path)) << c.url;
    } else {
      // The message dereferences p, which is fine because the streamed part is evaluated only when
      // the expectation fails, and then p holds a path.
      EXPECT_FALSE(p) << c.url << " -> " << *p;
      EXPECT_FALSE(err.empty()) << c.url;
    }
  }
}

TEST(BackgroundList, NumbersInAttributes) {
  struct Case {
    std::optional<std::string> text;
    std::optional<double> value;
  };
  // Blanks around a number are allowed but the rest of the text must be used up, so "3px" yields
  // nothing. Words for infinity or not-a-number and values too large for a double, such as 1e999,
  // count as no number as well.
  const Case cases[] = {
      {"12", 12.0},      {" -0.5 ", -0.5},        {"+3", 3.0},          {"1e1", 10.0},
      {"0.25", 0.25},    {"", std::nullopt},      {"  ", std::nullopt}, {"abc", std::nullopt},
      {"3px", std::nullopt}, {"NaN", std::nullopt}, {"Infinity", std::nullopt},
      {"inf", std::nullopt}, {"1e999", std::nullopt}, {"+-1", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(backgroundNumber(c.text), c.value) << c.text.value_or("<absent>");
}

TEST(BackgroundList, EntriesAreTheRootsChildElementsInOrder) {
  std::vector<SnowBackground> list;
  std::string err;
  ASSERT_TRUE(parseBackgroundList(
      R"(<?xml version="1.0"?>
         <backgrounds>
           <!-- dusk first -->
           <background url="a.png" duration="12" wind="-0.5"/>
           text between
           <picture url="b &amp; c.png" gravity="0.8"/>
           <background/>
         </backgrounds>)",
      list, &err))
      << err;
  // Comments and loose text make no entries, and the element's name does not matter: background
  // and picture both count.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].url, "a.png");
  EXPECT_EQ(list[0].duration, "12");
  EXPECT_EQ(list[0].wind, "-0.5");
  EXPECT_FALSE(list[0].gravity);
  EXPECT_EQ(list[1].url, "b & c.png");
  EXPECT_EQ(list[1].gravity, "0.8");
  // A missing attribute stays absent instead of becoming an empty string, and the element still
  // takes its place in the list.
  EXPECT_FALSE(list[2].url);

  for (const char* bad : {"<backgrounds><background url=\"a.png\">", "", "just words",
                          "<a url='x'/><b url='y'/>"}) {
    list.assign(1, SnowBackground{});
    err.clear();
    EXPECT_FALSE(parseBackgroundList(bad, list, &err)) << bad;
    EXPECT_FALSE(err.empty()) << bad;
  }
}

TEST_F(Backgrounds, DisplayTimeIsTheDurationOrTenSecondsForThreeOrLessOrNotANumber) {
  struct Case {
    std::optional<std::string> duration;
    int loadCnt;
  };
  // The limit is inclusive: "3" falls back to 10 s, or 10 * 30 = 300 ticks, while "3.5" is kept
  // and gives 3.5 * 30 = 105.
  const Case cases[] = {{"2", 300}, {"3", 300}, {"-5", 300}, {"3.5", 105}, {"20", 600},
                        {"soon", 300}, {"", 300}, {std::nullopt, 300}};
  for (const Case& c : cases) {
    snow->load({entry("red.png", c.duration)});
    EXPECT_EQ(snow->loadCnt(), c.loadCnt) << c.duration.value_or("<absent>");
  }
}

TEST_F(Backgrounds, TheFirstBackgroundIsFittedToCoverAndFadesInOverTheTransition) {
  snow->load({entry("red.png")});  // builds the component first
  ASSERT_TRUE(snow->built());
  ASSERT_TRUE(snow->backgroundLoader());
  EXPECT_EQ(snow->backgroundHolder()->childAt(1), snow->backgroundLoader());  // above the snapshot
  EXPECT_FALSE(snow->backgroundLoader()->buffer());  // the picture arrives after this handler
  // Advancing by zero delivers the waiting picture without using up any of the fade, so the
  // counter below can still be checked at its full 60.
  rt.advance(0);
  ASSERT_TRUE(snow->backgroundLoader()->buffer());
  BitmapClip& bg = *snow->backgroundLoader();
  // 400 x 100 into 800 x 480: the height decides, scale 4.8, the sides cut evenly.
  EXPECT_DOUBLE_EQ(bg.scaleX(), 4.8);
  EXPECT_DOUBLE_EQ(bg.scaleY(), 4.8);
  // (800 - 1920) / 2 = -560: the picture starts left of the stage and overhangs equally on the
  // right.
  EXPECT_DOUBLE_EQ(bg.x(), (800 - 400 * 4.8) / 2);
  EXPECT_DOUBLE_EQ(bg.y(), 0);
  EXPECT_EQ(bg.alpha(), 0);
  EXPECT_EQ(snow->transitionCnt(), 60);  // 2 s at 30 frames a second

  // The whole fade takes 61 ticks. After the first, alpha is still 0; 30 more bring it to one
  // half, and another 30 bring it to 1 and leave the counter at -1, which marks that no fade is
  // running.
  rt.step();
  EXPECT_EQ(bg.alpha(), 0);
  ticks(30);
  EXPECT_NEAR(bg.alpha(), 0.5, 1e-12);
  ticks(30);
  EXPECT_EQ(bg.alpha(), 1.0);
  EXPECT_EQ(snow->transitionCnt(), -1);
  ticks(5);
  EXPECT_EQ(bg.alpha(), 1.0);

  // A new size refits the picture on the next tick.
  snow->setSize(1600, 1200);
  rt.step();
  // 1200 / 100 = 12 beats 1600 / 400 = 4, so the height decides again and x becomes (1600 - 4800)
  // / 2 = -1600.
  EXPECT_DOUBLE_EQ(bg.scaleX(), 12);
  EXPECT_DOUBLE_EQ(bg.x(), (1600 - 400 * 12) / 2.0);
  EXPECT_DOUBLE_EQ(bg.y(), 0);
}

TEST_F(Backgrounds, TheCycleSnapshotsTheOutgoingPictureAndFadesTheNextOverIt) {
  snow->load({entry("red.png", "4"), entry("blue.png", "5"), entry("broken.png")});
  rt.advance(0);
  // loadId() is the index of the entry to load next, so it already reads 1 while entry 0 is being
  // shown.
  EXPECT_EQ(snow->loadId(), 1);
  EXPECT_FALSE(snow->snapshot()->buffer());  // nothing went before the first
  untilNextBackground();
  // 4 s shown: 120 ticks of countdown, then the load on the tick it runs out.
  EXPECT_EQ(rt.frames(), 122u);
  EXPECT_EQ(files->asked.back(), "blue.png");
  ASSERT_TRUE(snow->snapshot()->buffer());
  EXPECT_EQ(snow->snapshot()->buffer()->width, 800);
  EXPECT_EQ(snow->snapshot()->buffer()->height, 480);
  EXPECT_EQ(snapshotPixel(400, 240)[0], 255);  // the red one, as it was on screen
  EXPECT_EQ(snapshotPixel(400, 240)[2], 0);
  EXPECT_EQ(snow->backgroundLoader()->buffer()->width, 80);
  // The new picture starts out invisible above the snapshot, so the change of buffers does not
  // show as a jump.
  EXPECT_EQ(snow->backgroundLoader()->alpha(), 0);
  // Width asks for 800 / 80 = 10 and height for 480 / 60 = 8; the larger one wins, as covering
  // requires.
  EXPECT_DOUBLE_EQ(snow->backgroundLoader()->scaleX(), 10);  // 80 x 60 covering 800 x 480

  // A resize during the fade stretches the snapshot with the rest.
  snow->setSize(1000, 960);
  rt.step();
  // The snapshot keeps the 800 x 480 pixels it was taken with and is only scaled: 1000 / 800 =
  // 1.25 across and 960 / 480 = 2 down.
  EXPECT_DOUBLE_EQ(snow->snapshot()->scaleX(), 1000.0 / 800);
  EXPECT_DOUBLE_EQ(snow->snapshot()->scaleY(), 2.0);
  // Back to the first size, so that the next snapshot has its centre at (400, 240) again.
  snow->setSize(800, 480);

  // The broken third picture keeps the blue one in the snapshot, with one line on stderr.
  ::testing::internal::CaptureStderr();
  untilNextBackground();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
  EXPECT_EQ(snapshotPixel(400, 240)[2], 255);
  EXPECT_EQ(snapshotPixel(400, 240)[0], 0);
  // With the loader clip empty, the snapshot beneath it is what remains visible.
  EXPECT_FALSE(snow->backgroundLoader()->buffer());
  // The index wraps after the third entry even though that one failed.
  EXPECT_EQ(snow->loadId(), 0);

  // ...and the cycle goes on from the first again.
  untilNextBackground();
  EXPECT_EQ(files->asked.back(), "red.png");
  ASSERT_TRUE(snow->backgroundLoader()->buffer());
  EXPECT_EQ(snow->backgroundLoader()->buffer()->width, 400);
}

TEST_F(Backgrounds, ABackgroundThatCannotBeReadLeavesThePreviousOneShowing) {
  struct Case {
    const char* url;
    bool reachesLoader;
  };
  for (const Case& c : {Case{"gone.png", true}, Case{"broken.png", true},
                        Case{"http://example.com/red.png", false}, Case{"", false}}) {
    // Each case gets its own runtime and effect, so the position in the list and the snapshot of
    // one case cannot leak into the next. Only the fake loader is shared, which is why its record
    // is cleared before the request under test.
    Runtime local;
    auto* s = static_cast<SnowEffect*>(local.stage().setRoot(std::make_unique<SnowEffect>()));
    s->setPictureLoader(files);
    s->load({entry("red.png", "1000"), entry(c.url)});
    local.advance(0);
    local.advance(100000);  // well past the red one's time and the fade
    files->asked.clear();
    ::testing::internal::CaptureStderr();
    // Without an argument, load() goes on to the next entry at once instead of waiting for the
    // countdown.
    s->load();
    local.advance(0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.url << ": " << err;
    // A web address or an empty one is turned down before the loader is asked; a missing or
    // undecodable file is found out only by asking it.
    EXPECT_EQ(files->asked.size(), c.reachesLoader ? 1u : 0u) << c.url;
    ASSERT_TRUE(s->snapshot()->buffer()) << c.url;
    EXPECT_EQ(s->snapshot()->buffer()->at(10, 10)[0], 255) << c.url;  // still red
    EXPECT_EQ(s->snapshot()->buffer()->at(10, 10)[1], 0) << c.url;
    // No picture arrived, so no fade is started. The countdown is set all the same, to 4 * 30 =
    // 120, which keeps the cycle moving past a bad entry.
    EXPECT_EQ(s->transitionCnt(), -1) << c.url;
    EXPECT_EQ(s->loadCnt(), 120) << c.url;  // and its own time counts down to the next
  }
}

TEST_F(Backgrounds, ListXmlThatIsNotWellFormedChangesNothing) {
  ASSERT_TRUE(snow->loadXml(R"(<list><b url="red.png" duration="4"/><b url="blue.png"/></list>)"));
  rt.advance(0);
  // Ten ticks bring the countdown to a value of its own, so a rejected list that restarted it
  // would show up in the comparison below.
  ticks(10);
  const int cnt = snow->loadCnt();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(snow->loadXml(R"(<list><b url="blue.png" duration="4"></list>)"));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(snow->backgrounds().size(), 2u);
  EXPECT_EQ(snow->loadCnt(), cnt);
  EXPECT_EQ(snow->backgroundLoader()->buffer()->width, 400);
  untilNextBackground();  // the old list cycles on
  EXPECT_EQ(files->asked.back(), "blue.png");
}

TEST_F(Backgrounds, EntriesMaySetWindAndGravityWhichThenEase) {
  snow->load({SnowBackground{"red.png", "4", "2", "lots"}});
  EXPECT_EQ(snow->wind(), 0);
  rt.step();
  // Wind from a list entry is a target and not an immediate value: the first of 72 easing ticks
  // covers 1/72 of the way from 0 to 2.
  EXPECT_DOUBLE_EQ(snow->wind(), 2.0 / 72);
  EXPECT_DOUBLE_EQ(snow->gravity(), 0.4);  // "lots" is no number
}

TEST_F(Backgrounds, AShorterNewListStartsOverWhenThePositionIsPastItsEnd) {
  snow->load({entry("red.png"), entry("red.png"), entry("red.png")});
  snow->load();
  // The list of three leaves the position at 1 and the second load() moves it to 2. That lies past
  // the end of a one-entry list, so entry 0 is taken, and the position after it wraps to 0 again.
  EXPECT_EQ(snow->loadId(), 2);
  snow->load({entry("blue.png")});
  rt.advance(0);
  EXPECT_EQ(files->asked.back(), "blue.png");
  EXPECT_EQ(snow->loadId(), 0);
}

TEST_F(Backgrounds, ALoadingBackgroundPutsDetachedFlakesBackOnTop) {
  // Builds the component first, so that there are flakes to detach.
  snow->setComponentInspectorSetting(false);
  snow->detachFlakes();
  snow->load({entry("red.png")});
  // The call to load() alone does not put the flakes back; that happens once the waiting work is
  // delivered by advance(0).
  EXPECT_FALSE(snow->flakesAttached());
  rt.advance(0);
  ASSERT_TRUE(snow->flakesAttached());
  EXPECT_EQ(snow->childAt(snow->numChildren() - 1), snow->flakeContainer());
}

// The SDL loader end to end: files on disk, addressed by path and by file: address.
TEST(SdlPictures, DecodeFilesAndReportWhatCannotBeRead) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("fh_snow_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    // Each stream is a temporary that closes at the end of its statement, so the file is fully
    // written before the loader opens it.
    std::ofstream(dir / "red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
           R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";
    // A correct PNG signature with no valid chunks after it: the file looks like a picture at
    // first and fails only when it is decoded.
    std::ofstream(dir / "broken.png") << "\x89PNG\r\n\x1a\n but nothing after it";
  }
  SdlPictureLoader loader;
  std::string err;
  auto pic = loader.load((dir / "red.svg").string(), &err);
  ASSERT_TRUE(pic) << err;
  EXPECT_EQ(pic->width, 40);
  EXPECT_EQ(pic->height, 20);
  EXPECT_EQ(pic->at(20, 10)[0], 255);
  EXPECT_EQ(pic->at(20, 10)[1], 0);
  EXPECT_EQ(pic->at(20, 10)[3], 255);
  for (const char* name : {"broken.png", "missing.png"}) {
    err.clear();
    EXPECT_FALSE(loader.load((dir / name).string(), &err)) << name;
    EXPECT_FALSE(err.empty()) << name;
  }

  Runtime rt;
  auto* snow = static_cast<SnowEffect*>(rt.stage().setRoot(std::make_unique<SnowEffect>()));
  // This effect is given no loader of its own, so it uses the one installed here for the whole
  // process. It is taken out again at the end so that later tests do not inherit it.
  installSdlPictureLoader();
  // One entry uses a file: address and the other a plain path, so both spellings go through the
  // real loader.
  ASSERT_TRUE(snow->loadXml("<l><b url='file://" + (dir / "red.svg").string() +
                            "' duration='4'/><b url='" + (dir / "broken.png").string() + "'/></l>"));
  rt.advance(0);
  ASSERT_TRUE(snow->backgroundLoader()->buffer());
  EXPECT_DOUBLE_EQ(snow->backgroundLoader()->scaleX(), 24);  // 40 x 20 covering 800 x 480
  ::testing::internal::CaptureStderr();
  // Longer than the 4 seconds of the first entry, so the broken one comes up, and the red picture
  // must survive in the snapshot.
  rt.advance(5000);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("broken.png"), std::string::npos) << log;
  EXPECT_EQ(snow->snapshot()->buffer()->at(400, 240)[0], 255);
  PictureLoader::setCurrent(nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fh
