// Drawing the display tree: the art catalogue, headless screenshots read
// back pixel by pixel, the art cache's fallbacks, and the window loop's
// input on SDL's dummy video driver.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "app/art_cache.h"
#include "app/art_catalog_loader.h"
#include "app/font_set.h"
#include "app/headless_render.h"
#include "engine/stage_fit.h"
#include "app/renderer.h"
#include "app/sdl_backend.h"
#include "app/tile_map.h"
#include "engine/art_catalog.h"
#include "engine/bitmap.h"
#include "engine/runtime.h"
#include "engine/stage.h"
#include "engine/text_field.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};
constexpr Rgb kNight{0x1d, 0x2a, 0x3a};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

std::string svg(const std::string& viewBox, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">" + body +
         "</svg>";
}

// A folder of this process's own, removed at exit: the catalogue keeps
// naming its files until then.
struct TempDir {
  explicit TempDir(const std::string& name)
      : path(fs::temp_directory_path() / (name + std::to_string(getpid()))) {
    fs::remove_all(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

// Test pictures, loaded into the catalogue once for the whole file.
const fs::path& artDir() {
  static const TempDir dir("fh_render_test_");
  static const bool loaded = [] {
    const fs::path& d = dir.path;
    writeFile(d / "t_red.svg", svg("0 0 100 50", "<rect width=\"100\" height=\"50\" fill=\"#ff0000\"/>"));
    // Left half red, right half green: shows which way a rotation turned.
    writeFile(d / "t_halves.svg",
              svg("0 0 100 20", "<rect width=\"50\" height=\"20\" fill=\"#ff0000\"/>"
                                "<rect x=\"50\" width=\"50\" height=\"20\" fill=\"#00ff00\"/>"));
    writeFile(d / "t_icon.svg", svg("-20 -20 40 40", "<circle r=\"20\" fill=\"#00ff00\"/>"));
    // A red frame 40 wide, clear inside but for a half-seen green square.
    writeFile(d / "t_frame.svg",
              svg("0 0 320 160", "<path fill=\"#ff0000\" fill-rule=\"evenodd\" "
                                 "d=\"M0 0H320V160H0Z M40 40V120H280V40Z\"/>"
                                 "<rect x=\"140\" y=\"60\" width=\"40\" height=\"40\" "
                                 "fill=\"#00ff00\" fill-opacity=\"0.5\"/>"));
    return loadArtCatalog(d.string()) == 4;
  }();
  EXPECT_TRUE(loaded);
  return dir.path;
}

std::unique_ptr<Clip> artClip(const std::string& id, double x, double y) {
  auto c = std::make_unique<Clip>();
  c->setArt(id);
  c->setPos(x, y);
  return c;
}

// A screenshot loaded back as ARGB8888.
class Shot {
 public:
  Shot(const Clip& root, int w, int h, bool keepProportions = true) {
    artDir();
    const std::string path =
        (fs::temp_directory_path() / ("fh_render_shot_" + std::to_string(getpid()) + ".png"))
            .string();
    std::string err;
    EXPECT_TRUE(renderToPng(root, w, h, path, &err, keepProportions)) << err;
    SDL_Surface* raw = IMG_Load(path.c_str());
    EXPECT_NE(raw, nullptr) << IMG_GetError();
    if (raw) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
    fs::remove(path);
  }
  ~Shot() { SDL_FreeSurface(s_); }
  int width() const { return s_ ? s_->w : 0; }
  Rgb at(int x, int y) const {
    const Uint32 p = static_cast<const Uint32*>(s_->pixels)[size_t(y) * size_t(s_->pitch / 4) + size_t(x)];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }
  // Bounding box of pixels brighter than `level` in every channel: x0, y0, x1, y1 (inclusive).
  std::array<int, 4> brightBox(int level) const {
    std::array<int, 4> b{s_->w, s_->h, -1, -1};
    for (int y = 0; y < s_->h; ++y)
      for (int x = 0; x < s_->w; ++x) {
        const Rgb c = at(x, y);
        if (c.r > level && c.g > level && c.b > level) {
          b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        }
      }
    return b;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tol = 6) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
      std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b
                                       << ") want (" << want.r << "," << want.g << "," << want.b
                                       << ")";
}

TEST(ArtCatalogLoader, ReadsViewBoxesAndSkipsFilesWithout) {
  static const TempDir dir("fh_catalog_test_");
  const fs::path& d = dir.path;
  writeFile(d / "cat_icon.svg", svg("-22 -22 44 44", ""));
  writeFile(d / "rooms/cat_room.svg", svg("0,0,800,480", ""));
  writeFile(d / "cat_nobox.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
  writeFile(d / "cat_flat.svg", svg("0 0 40 0", ""));
  writeFile(d / "cat_broken.svg", "<svg viewBox=\"0 0 1 1\"");
  writeFile(d / "cat_notes.txt", "not a picture");

  EXPECT_EQ(loadArtCatalog(d.string()), 2);
  const ArtCatalog& cat = ArtCatalog::instance();
  ASSERT_TRUE(cat.has("cat_icon"));
  const Rect icon = *cat.bounds("cat_icon");
  EXPECT_EQ(icon.x, -22);
  EXPECT_EQ(icon.y, -22);
  EXPECT_EQ(icon.w, 44);
  EXPECT_EQ(icon.h, 44);
  ASSERT_TRUE(cat.has("rooms/cat_room"));
  EXPECT_EQ(cat.bounds("rooms/cat_room")->w, 800);
  EXPECT_EQ(artFilePath("rooms/cat_room"), (d / "rooms/cat_room.svg").string());
  for (const char* skipped : {"cat_nobox", "cat_flat", "cat_broken", "cat_notes"})
    EXPECT_FALSE(cat.has(skipped)) << skipped;
}

TEST(ArtCatalogLoader, ParsesViewBoxText) {
  struct Case {
    const char* text;
    bool ok;
    Rect r;
  };
  const Case cases[] = {
      {"1 2 3 4", true, {1, 2, 3, 4}},
      {"  -1.5e1,0 , 10\t10 ", true, {-15, 0, 10, 10}},
      {"+1 +2 3 4", true, {1, 2, 3, 4}},
      {"0 0 10", false, {}},
      {"0 0 10 10 5", false, {}},
      {"0 0 -10 10", false, {}},
      {"0 0 10 10px", false, {}},
      {"a b c d", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<Rect> r = parseViewBox(c.text);
    ASSERT_EQ(r.has_value(), c.ok) << '"' << c.text << '"';
    if (r) {
      EXPECT_EQ(r->x, c.r.x);
      EXPECT_EQ(r->y, c.r.y);
      EXPECT_EQ(r->w, c.r.w);
      EXPECT_EQ(r->h, c.r.h);
    }
  }
}

TEST(HeadlessRender, StretchesArtAndBitmapsOverTheOutput) {
  Clip root;
  root.addChild(artClip("t_red", 100, 100));  // stage 100..200 x 100..150
  auto buf = std::make_shared<PixelBuffer>(4, 4);
  for (int i = 0; i < 16; ++i) {
    uint8_t* p = buf->rgba.data() + i * 4;
    p[2] = 255;
    p[3] = 255;
  }
  auto bmp = std::make_unique<BitmapClip>(buf);
  bmp->setOffset(-2, -2);
  bmp->setPos(620, 320);
  bmp->setScale(10);  // stage 600..640 x 300..340
  root.addChild(std::move(bmp));

  // Stretched (the player's choice) twice as wide as the stage: everything doubles in x only.
  Shot s(root, 1600, 480, false);
  ASSERT_EQ(s.width(), 1600);
  EXPECT_TRUE(near(s.at(300, 125), kRed));
  EXPECT_TRUE(near(s.at(205, 105), kRed));
  EXPECT_TRUE(near(s.at(395, 145), kRed));
  EXPECT_TRUE(near(s.at(195, 125), kNight));
  EXPECT_TRUE(near(s.at(405, 125), kNight));
  EXPECT_TRUE(near(s.at(300, 155), kNight));
  EXPECT_TRUE(near(s.at(1240, 320), kBlue));
  EXPECT_TRUE(near(s.at(1205, 305), kBlue));
  EXPECT_TRUE(near(s.at(1275, 335), kBlue));
  EXPECT_TRUE(near(s.at(1190, 320), kNight));
  EXPECT_TRUE(near(s.at(1290, 320), kNight));
}

TEST(HeadlessRender, AWideOutputKeepsTheStageInShapeInsideADarkFrame) {
  Clip root;
  root.addChild(artClip("t_red", 100, 100));  // stage 100..200 x 100..150
  // 1600 x 480 keeps the stage 800 x 480, centred: 400 px of frame each side.
  Shot s(root, 1600, 480);
  EXPECT_TRUE(near(s.at(550, 125), kRed));
  EXPECT_TRUE(near(s.at(505, 105), kRed));
  EXPECT_TRUE(near(s.at(595, 145), kRed));
  EXPECT_TRUE(near(s.at(495, 125), kNight));
  EXPECT_TRUE(near(s.at(605, 125), kNight));
  EXPECT_TRUE(near(s.at(300, 125), Rgb{0x16, 0x20, 0x2d}));  // the frame, away from the stage
  EXPECT_TRUE(near(s.at(1300, 125), Rgb{0x16, 0x20, 0x2d}));
  // Beside the stage the frame darkens like a shadow it casts.
  const Rgb edge = s.at(398, 240), far = s.at(300, 240);
  EXPECT_LT(edge.r + edge.g + edge.b, far.r + far.g + far.b);
  EXPECT_TRUE(near(s.at(400, 240), kNight));  // the stage starts at once
  EXPECT_TRUE(near(s.at(1199, 240), kNight));
  // Clip rectangles are the stage's too: stage x 100..150 of the red shows.
  Clip* box = root.addChild(std::make_unique<Clip>());
  box->setPos(100, 300);
  box->setClipRect(Rect{0, 0, 50, 100});
  box->addChild(artClip("t_red", 0, 0));
  Shot c(root, 1600, 480);
  EXPECT_TRUE(near(c.at(525, 325), kRed));
  EXPECT_TRUE(near(c.at(560, 325), kNight));
  // Taller than 5:3: the frame is above and below.
  Shot t(root, 800, 680);
  EXPECT_TRUE(near(t.at(150, 225), kRed));  // stage 100..580 high, red at 100+100..150
  EXPECT_TRUE(near(t.at(150, 40), Rgb{0x16, 0x20, 0x2d}));
  EXPECT_TRUE(near(t.at(150, 650), Rgb{0x16, 0x20, 0x2d}));
}

TEST(StageFit, TheStageIsAsLargeAsFitsCentredOrStretchedWhenAsked) {
  struct Case { int w, h; bool keep; StageBox want; };
  const Case cases[] = {
      {800, 480, true, {0, 0, 800, 480}},      {1280, 768, true, {0, 0, 1280, 768}},
      {1920, 1080, true, {60, 0, 1800, 1080}}, {844, 390, true, {97, 0, 650, 390}},
      {800, 600, true, {0, 60, 800, 480}},     {1920, 1080, false, {0, 0, 1920, 1080}},
      {0, 0, true, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const StageBox b = fitStage(c.w, c.h, c.keep);
    EXPECT_EQ(b, c.want) << c.w << "x" << c.h << " keep " << c.keep << ": " << b.x << "," << b.y
                         << " " << b.w << "x" << b.h;
  }
  // Window points map back through the box: its corners are the stage's.
  const StageBox b = fitStage(1920, 1080, true);
  EXPECT_DOUBLE_EQ(b.stageX(60), 0);
  EXPECT_DOUBLE_EQ(b.stageX(1860), 800);
  EXPECT_DOUBLE_EQ(b.stageY(1080), 480);
  EXPECT_LT(b.stageX(30), 0);  // on the frame: off the stage
}

TEST(HeadlessRender, TextSitsInItsBoxAndStretchesWithTheStage) {
  Clip root;
  TextStyle st;
  st.size = 40;
  st.color = 0xffffff;
  auto t = std::make_unique<TextField>(300, 100, st);
  t->setText("HHH");
  t->setPos(400, 50);
  root.addChild(std::move(t));

  Shot narrow(root, 800, 480), wide(root, 1600, 480, false);
  const auto a = narrow.brightBox(200), b = wide.brightBox(200);
  ASSERT_GE(a[2], 0) << "no text drawn";
  // Inside the box (400..700 x 50..150), starting near its left edge.
  EXPECT_GE(a[0], 400);
  EXPECT_LE(a[0], 412);
  EXPECT_GE(a[1], 50);
  EXPECT_LE(a[3], 150);
  EXPECT_GT(a[2] - a[0], 40);  // three capitals at 40 px
  EXPECT_LT(a[2], 700);
  // On the wide output: same rows, twice the x and the width.
  EXPECT_NEAR(b[0], 2 * a[0], 3);
  EXPECT_NEAR(b[2] - b[0], 2 * (a[2] - a[0]), 4);
  EXPECT_NEAR(b[1], a[1], 1);
  EXPECT_NEAR(b[3], a[3], 1);
}

TEST(HeadlessRender, LongTextWrapsAtTheBoxWidthAndAligns) {
  Clip root;
  TextStyle st;
  st.size = 30;
  st.color = 0xffffff;
  st.align = Align::Right;
  auto t = std::make_unique<TextField>(200, 300, st);
  t->setText("HH HH HH HH\nH");
  t->setPos(100, 20);
  root.addChild(std::move(t));
  Shot s(root, 800, 480);
  const auto box = s.brightBox(200);
  EXPECT_GE(box[0], 100);
  EXPECT_LE(box[2], 300);
  EXPECT_GE(box[2], 290);  // right aligned against the 2 px margin
  EXPECT_GT(box[3] - box[1], 3 * 30);  // wrapped onto several lines
}

TEST(HeadlessRender, AlphaHalvesTheColour) {
  Clip root;
  Clip* half = root.addChild(std::make_unique<Clip>());
  half->setAlpha(0.5);
  half->addChild(artClip("t_red", 0, 0));
  Shot s(root, 800, 480);
  EXPECT_TRUE(near(s.at(50, 25), {(255 + kNight.r) / 2, kNight.g / 2, kNight.b / 2}, 4));
}

TEST(HeadlessRender, ClipRectHidesWhatLiesOutside) {
  Clip root;
  Clip* box = root.addChild(std::make_unique<Clip>());
  box->setPos(100, 0);
  box->setClipRect(Rect{0, 0, 50, 480});  // stage x 100..150
  box->addChild(artClip("t_red", 0, 100));  // stage x 100..200
  Shot s(root, 1600, 480, false);
  EXPECT_TRUE(near(s.at(250, 125), kRed));
  EXPECT_TRUE(near(s.at(310, 125), kNight));
  EXPECT_TRUE(near(s.at(390, 125), kNight));
}

TEST(HeadlessRender, RotationTurnsClockwiseAboutTheOrigin) {
  Clip root;
  Clip* c = root.addChild(artClip("t_halves", 200, 100));
  c->setRotation(90);
  // Local (x, y) lands on (200 - y, 100 + x): the red half above the green.
  Shot s(root, 1600, 480, false);
  EXPECT_TRUE(near(s.at(2 * 190, 125), kRed));
  EXPECT_TRUE(near(s.at(2 * 190, 175), kGreen));
  EXPECT_TRUE(near(s.at(2 * 205, 125), kNight));
  EXPECT_TRUE(near(s.at(2 * 175, 175), kNight));
  EXPECT_TRUE(near(s.at(2 * 190, 205), kNight));
}

TEST(HeadlessRender, GlowIsAHaloUnderTheArt) {
  Clip root;
  Clip* c = root.addChild(artClip("t_red", 300, 200));
  c->setGlow(Glow{0x0000ff, 8, 2, 1});
  Shot s(root, 800, 480);
  EXPECT_TRUE(near(s.at(350, 225), kRed));  // the art stays on top
  const Rgb beside = s.at(297, 225);
  EXPECT_GT(beside.b, kNight.b + 60);
  EXPECT_LT(beside.r, kNight.r + 10);
  EXPECT_TRUE(near(s.at(280, 225), kNight));
}

// A software renderer over a surface we can read directly.
class SurfaceRenderer : public ::testing::Test {
 protected:
  // The cache's budget and stand-ins count every picture in the catalogue, so
  // these tests see only their own four: the game's art, loaded by other tests
  // in the same process, is put aside and restored afterwards.
  void SetUp() override {
    artDir();
    saved_ = ArtCatalog::instance().all();
    ArtCatalog::instance().clear();
    ASSERT_EQ(loadArtCatalog(artDir().string()), 4);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    sr_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sr_, nullptr);
  }
  void TearDown() override {
    SDL_DestroyRenderer(sr_);
    SDL_FreeSurface(surface_);
    ArtCatalog::instance().clear();
    for (const auto& [id, box] : saved_) ArtCatalog::instance().add(id, box);
  }
  Rgb at(int x, int y) const {
    const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[size_t(y) * 800 + size_t(x)];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }
  static void fill(PixelBuffer& b, Rgb c) {
    for (size_t i = 0; i < b.rgba.size(); i += 4) {
      b.rgba[i] = uint8_t(c.r);
      b.rgba[i + 1] = uint8_t(c.g);
      b.rgba[i + 2] = uint8_t(c.b);
      b.rgba[i + 3] = 255;
    }
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sr_ = nullptr;
  std::map<std::string, Rect> saved_;
};

TEST_F(SurfaceRenderer, BitmapsAreUploadedAgainWhenTheirVersionChanges) {
  ArtCache art(sr_, 0);
  FontSet fonts;
  Renderer r(sr_, art, fonts);
  auto buf = std::make_shared<PixelBuffer>(10, 10);
  fill(*buf, kBlue);
  Clip root;
  auto bc = std::make_unique<BitmapClip>(buf);
  bc->setPos(100, 100);
  root.addChild(std::move(bc));

  r.draw(root, 800, 480);
  SDL_RenderFlush(sr_);
  EXPECT_TRUE(near(at(105, 105), kBlue));
  fill(*buf, kGreen);
  r.draw(root, 800, 480);  // same version: the old pixels stand
  SDL_RenderFlush(sr_);
  EXPECT_TRUE(near(at(105, 105), kBlue));
  ++buf->version;
  r.draw(root, 800, 480);
  SDL_RenderFlush(sr_);
  EXPECT_TRUE(near(at(105, 105), kGreen));
}

// The software renderer blits each sprite at its size on the output (other
// renderers draw one geometry call per buffer); the pixels are the same.
TEST_F(SurfaceRenderer, SpriteBatchesDrawEverySpriteAtItsSize) {
  ArtCache art(sr_, 0);
  FontSet fonts;
  Renderer r(sr_, art, fonts);
  PixelBuffer red(10, 10), blue(10, 10), corner(10, 10);
  fill(red, kRed);
  fill(blue, kBlue);
  // Clear but for its lower right quarter (the software renderer keeps only that part).
  for (int y = 5; y < 10; ++y)
    for (int x = 5; x < 10; ++x) {
      uint8_t* p = corner.rgba.data() + (size_t(y) * 10 + size_t(x)) * 4;
      p[1] = p[3] = 255;
    }
  Clip root;
  auto batch = std::make_unique<SpriteBatchClip>();
  batch->setPos(100, 0);
  batch->sprites() = {{&red, 50, 50, 1, 1}, {&blue, 150, 50, 2, 1}, {&red, 250, 50, 1, 1},
                      {&blue, 350, 50, 1, 0},  // invisible
                      {&corner, 450, 50, 1, 1}};
  root.addChild(std::move(batch));
  r.draw(root, 800, 480);
  SDL_RenderFlush(sr_);
  EXPECT_TRUE(near(at(150, 50), kRed));
  EXPECT_TRUE(near(at(241, 41), kBlue));  // the scaled sprite reaches 10 px from its centre
  EXPECT_TRUE(near(at(350, 50), kRed));
  EXPECT_TRUE(near(at(450, 50), kNight));
  EXPECT_TRUE(near(at(162, 50), kNight));
  EXPECT_TRUE(near(at(552, 52), kGreen));
  EXPECT_TRUE(near(at(554, 54), kGreen));
  EXPECT_TRUE(near(at(548, 52), kNight));
  EXPECT_TRUE(near(at(552, 48), kNight));
}

TEST_F(SurfaceRenderer, ArtCacheDrawsTheNearestRasterUntilTheRightOneArrives) {
  ArtCache art(sr_, 1);
  auto texWidth = [](SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return w;
  };
  art.setOutputSize(800, 480);  // queues the whole catalogue
  art.finishAll();
  SDL_Texture* small = art.art("t_icon", 1.0);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(texWidth(small), 40);
  EXPECT_EQ(art.stats().pendingJobs, 0u);

  // Zoomed x2: the x1 raster is drawn while the x2 one is made.
  EXPECT_EQ(art.art("t_icon", 1.8), small);
  art.finishAll();
  EXPECT_EQ(texWidth(art.art("t_icon", 1.8)), 80);

  // A bigger window: the old raster stands in until the new one is there.
  art.setOutputSize(1600, 960);
  EXPECT_NE(art.art("t_icon", 1.0), nullptr);
  art.finishAll();
  EXPECT_EQ(texWidth(art.art("t_icon", 1.0)), 80);
  EXPECT_EQ(art.stats().pendingJobs, 0u);
  EXPECT_EQ(art.art("no_such_picture", 1.0), nullptr);
}

TEST_F(SurfaceRenderer, AFrameThatWouldShowTheSameIsNotDrawn) {
  ArtCache art(sr_, 0);
  FontSet fonts;
  Renderer r(sr_, art, fonts);
  Clip root;
  Clip* pic = root.addChild(artClip("t_red", 100, 100));
  auto buf = std::make_shared<PixelBuffer>(4, 4);
  fill(*buf, kBlue);
  Clip* bmp = root.addChild(std::make_unique<BitmapClip>(buf));
  bmp->setPos(400, 300);
  auto batchOwner = std::make_unique<SpriteBatchClip>();
  SpriteBatchClip* batch = batchOwner.get();
  root.addChild(std::move(batchOwner));
  PixelBuffer flake(4, 4);
  fill(flake, kGreen);
  batch->sprites() = {{&flake, 600, 50, 1, 1}};

  r.draw(root, 800, 480);
  // Paint over the surface: a frame that is skipped leaves it as it is.
  auto scribble = [&] { SDL_FillRect(surface_, nullptr, 0xff000000); };
  scribble();
  EXPECT_FALSE(r.drawIfChanged(root, 800, 480));
  EXPECT_TRUE(near(at(150, 125), {0, 0, 0})) << "the skipped frame drew";

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved", [&] { pic->setPos(101, 100); }},
      {"faded", [&] { pic->setAlpha(0.5); }},
      {"another picture", [&] { pic->setArt("t_icon"); }},
      {"hidden", [&] { pic->setVisible(false); }},
      {"pixels changed", [&] { buf->version++; }},
      {"a sprite moved", [&] { batch->sprites()[0].x += 0.5f; }},
      {"a sprite faded", [&] { batch->sprites()[0].alpha = 0.5f; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    scribble();
    EXPECT_TRUE(r.drawIfChanged(root, 800, 480));
    EXPECT_TRUE(near(at(5, 5), kNight)) << "a changed frame is drawn whole";
    EXPECT_FALSE(r.drawIfChanged(root, 800, 480)) << "and only once";
  }
  EXPECT_TRUE(r.drawIfChanged(root, 1600, 960)) << "a new output size";
}

TEST_F(SurfaceRenderer, AFrameMissingAPictureIsDrawnAgainWhenItLands) {
  ArtCache art(sr_, 1);
  FontSet fonts;
  Renderer r(sr_, art, fonts);
  Clip root;
  root.addChild(artClip("t_red", 100, 100));
  r.draw(root, 800, 480);  // t_red is only queued: the frame lacks it
  art.finishAll();
  EXPECT_TRUE(r.drawIfChanged(root, 800, 480));
  EXPECT_TRUE(near(at(150, 125), kRed));
  art.art("t_icon", 2.0);  // a raster nobody on screen waits for
  art.finishAll();
  EXPECT_FALSE(r.drawIfChanged(root, 800, 480)) << "a whole frame stays whole";
}

TEST_F(SurfaceRenderer, ArtBeyondTheBudgetGoesLeastRecentlyUsedFirstAndAStandInCoversIt) {
  ArtCache art(sr_, 1);
  auto width = [](SDL_Texture* t) {
    int w = 0, h = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return w;
  };
  art.setOutputSize(800, 480);  // every picture and its small copy
  art.finishAll();
  // t_red 100 x 50, t_halves 100 x 20, t_icon 40 x 40, t_frame 320 x 160,
  // and small copies.
  const size_t all = art.stats().bytes;
  ASSERT_GT(all, size_t(34400));
  art.setBudget(all - 1);
  art.art("t_red", 1.0);
  art.art("t_icon", 1.0);
  art.art("t_frame", 1.0);
  art.pump();  // the frame drew all but t_halves: it is the one to go
  EXPECT_LE(art.stats().bytes, art.budget());
  EXPECT_EQ(width(art.art("t_red", 1.0)), 100);
  ArtCache::Found found;
  EXPECT_EQ(width(art.art("t_halves", 1.0, &found)), 100);
  EXPECT_FALSE(found.exact) << "its small copy, scaled up, stands in meanwhile";
  {
    // The stand-in shows the picture: red on the left, green on the right.
    FontSet fonts;
    Renderer r(sr_, art, fonts);
    Clip root;
    root.addChild(artClip("t_halves", 0, 0));
    r.draw(root, 800, 480);
    SDL_RenderFlush(sr_);
    EXPECT_TRUE(near(at(20, 10), kRed, 40));
    EXPECT_TRUE(near(at(80, 10), kGreen, 40));
  }
  art.finishAll();  // back at full size; now t_icon is the least recently used
  EXPECT_EQ(width(art.art("t_halves", 1.0, &found)), 100);
  EXPECT_TRUE(found.exact);
  EXPECT_LE(art.stats().bytes, art.budget());
  art.art("t_icon", 1.0, &found);
  EXPECT_FALSE(found.exact);
  art.art("t_red", 1.0, &found);
  EXPECT_TRUE(found.exact);
}

// Moving between two neighbouring places: each side's pictures are kept while
// the other is shown, whatever the configured budget, so going back
// rasterises nothing again; and with a budget too small for everything, what
// was wanted the most moves ago goes first, however recently it was drawn.
TEST_F(SurfaceRenderer, ArtNearTheWayThePlayerCameGoesLastAndNothingIsRasterisedTwice) {
  {
    ArtCache art(sr_, 1);
    art.setBudget(1);  // far too small: the window's own budget decides
    art.setWindowBudget(true);
    art.setOutputSize(800, 480);
    const std::set<std::string> here = {"t_red", "t_frame"}, there = {"t_halves", "t_icon"};
    auto visit = [&](const std::set<std::string>& place) {
      art.setWanted(place);
      art.finishAll();
      for (const std::string& id : place) art.art(id, 1.0);
      art.pump();
      art.pump();  // the frame after: nothing of it is drawn now
    };
    visit(here);
    visit(there);
    const size_t made = art.stats().rasterised;
    for (int i = 0; i < 3; ++i) {
      visit(here);
      visit(there);
    }
    EXPECT_EQ(art.stats().rasterised, made) << "back and forth rasterises nothing again";
    EXPECT_LE(art.stats().bytes, art.budget());
    ArtCache::Found found;
    for (const char* id : {"t_red", "t_frame", "t_halves", "t_icon"}) {
      art.art(id, 1.0, &found);
      EXPECT_TRUE(found.exact) << id;
    }
  }
  {
    ArtCache art(sr_, 1);
    art.setOutputSize(800, 480);  // every picture and its small copy
    art.finishAll();
    art.setWanted({"t_red"});
    art.setWanted({"t_frame"});
    art.setWanted({"t_halves"});  // t_icon was never wanted
    art.finishAll();
    // Drawn oldest first: t_frame is the least recently used.
    for (const char* id : {"t_frame", "t_halves", "t_icon", "t_red"}) art.art(id, 1.0);
    art.pump();
    // Room for all but t_icon and t_red (100 x 50 and 40 x 40).
    art.setBudget(art.stats().bytes - (100 * 50 + 40 * 40) * 4);
    art.pump();
    EXPECT_LE(art.stats().bytes, art.budget());
    ArtCache::Found found;
    for (const auto& [id, kept] : std::vector<std::pair<const char*, bool>>{
             {"t_halves", true}, {"t_frame", true}, {"t_red", false}, {"t_icon", false}}) {
      art.art(id, 1.0, &found);
      EXPECT_EQ(found.exact, kept) << id;
    }
  }
}

// A screen-sized raster the budget takes keeps a packed copy, and comes back
// from it exactly, never rasterised again while the copy stays; the packed
// copies of pictures no longer wanted go when the packed store is full, the
// wanted ones stay.
TEST_F(SurfaceRenderer, ArtTheBudgetTookComesBackFromItsPackedCopy) {
  for (const bool roomForCopies : {true, false}) {
    ArtCache art(sr_, 1);
    art.setPackedBudget(roomForCopies ? size_t(64) << 20 : 1);
    art.setOutputSize(1600, 960);  // t_frame: 640 x 320, packed
    art.setWanted({"t_frame"});
    art.finishAll();
    ArtCache::Found found;
    art.art("t_frame", 1.0, &found);
    ASSERT_TRUE(found.exact);
    const size_t made = art.stats().rasterised;
    EXPECT_EQ(art.stats().packedBytes, 0u) << "packed only when the texture goes";
    art.setWanted({"t_red"});  // moved on: t_frame is a move away
    art.finishAll();
    art.art("t_red", 1.0);
    art.pump();
    art.setBudget(1);
    art.art("t_red", 1.0);  // a frame without t_frame
    art.pump();
    if (roomForCopies) {
      EXPECT_GT(art.stats().packedBytes, 0u);
      EXPECT_LT(art.stats().packedBytes, size_t(640 * 320 * 4 / 16)) << "flat fills pack tightly";
    } else {
      EXPECT_EQ(art.stats().packedBytes, 0u) << "a move away, and no room for it";
    }
    art.art("t_frame", 1.0, &found);
    EXPECT_FALSE(found.exact) << "its texture went";
    art.finishAll();
    art.art("t_frame", 1.0, &found);
    EXPECT_TRUE(found.exact);
    EXPECT_EQ(art.stats().rasterised, made + (roomForCopies ? 0 : 1)) << roomForCopies;
    EXPECT_EQ(art.stats().unpacked, roomForCopies ? 1u : 0u);
    // What came back is the picture: red frame, clear inside.
    FontSet fonts;
    Renderer r(sr_, art, fonts);
    Clip root;
    root.addChild(artClip("t_frame", 0, 0));
    r.draw(root, 1600, 960);
    SDL_RenderFlush(sr_);
    EXPECT_TRUE(near(at(10, 10), kRed, 40));
    EXPECT_TRUE(near(at(100, 150), kNight, 40));
  }
  {
    // A wanted picture's copy stays however full the store is.
    ArtCache art(sr_, 1);
    art.setPackedBudget(1);
    art.setOutputSize(1600, 960);
    art.setWanted({"t_frame", "t_red"});
    art.finishAll();
    art.art("t_red", 1.0);
    art.pump();
    art.setBudget(1);
    art.art("t_red", 1.0);
    art.pump();
    const size_t made = art.stats().rasterised;
    art.art("t_frame", 1.0);
    art.finishAll();
    EXPECT_EQ(art.stats().rasterised, made);
    EXPECT_EQ(art.stats().unpacked, 1u);
  }
}

// Of the wanted pictures the room views a move shows at once go last, and
// are rasterised ahead first when the budget holds only part of the set.
TEST_F(SurfaceRenderer, RoomViewsAreTheLastWantedPicturesToGo) {
  for (const char* view : {"t_red", "t_halves"}) {
    ArtCache art(sr_, 1);
    art.setWanted({"t_red", "t_halves", "t_icon"}, {view});
    art.setOutputSize(800, 480);
    art.finishAll();
    art.art("t_icon", 1.0);
    art.pump();
    // Room for all but one of t_red (100 x 50) and t_halves (100 x 20).
    art.setBudget(art.stats().bytes - 100 * 20 * 4);
    art.art("t_icon", 1.0);
    art.pump();
    ArtCache::Found found;
    for (const char* id : {"t_red", "t_halves"}) {
      art.art(id, 1.0, &found);
      EXPECT_EQ(found.exact, std::string(id) == view) << id << " with " << view << " the view";
    }
  }
}

TEST_F(SurfaceRenderer, StandInsBeyondAFramesShareWaitForTheNextFrame) {
  ArtCache art(sr_, 1);
  FontSet fonts;
  Renderer r(sr_, art, fonts);
  art.setOutputSize(800, 480);
  art.finishAll();
  // Only the small copies fit: every full raster goes.
  art.setBudget(15000);
  art.pump();
  art.setStandInBudget(1);  // one stand-in a frame
  Clip root;
  root.addChild(artClip("t_red", 0, 0));
  root.addChild(artClip("t_halves", 0, 100));
  ASSERT_TRUE(r.drawIfChanged(root, 800, 480));
  SDL_RenderFlush(sr_);
  EXPECT_EQ(art.stats().standInsDeferred, 1u);
  EXPECT_TRUE(near(at(50, 25), kRed, 40)) << "the first stand-in is drawn";
  EXPECT_TRUE(near(at(20, 110), kNight)) << "the second waits a frame";
  // Nothing in the tree changed (and the rasters asked for may not have
  // landed yet): the next frame is drawn all the same, with the second one.
  ASSERT_TRUE(r.drawIfChanged(root, 800, 480));
  SDL_RenderFlush(sr_);
  EXPECT_TRUE(near(at(20, 110), kRed, 40));
  EXPECT_TRUE(near(at(80, 110), kGreen, 40));
}

// The pieces of a picture the software renderer copies: every pixel that
// shows lies in exactly one piece, clear squares in none, and a piece said to
// be solid is solid throughout.
TEST(TileMap, PiecesCoverWhatShowsOnceAndNothingClear) {
  struct Case {
    const char* what;
    int w, h;
    std::function<uint32_t(int, int)> pixel;
    size_t pieces;  // how few pieces it takes
    bool useful;
  };
  constexpr int T = TileMap::kTile;
  auto ring = [](int w, int h) {  // solid one square wide round the edge, clear inside
    return [=](int x, int y) {
      return x < T || y < T || x >= w - T || y >= h - T ? 0xffff0000u : 0u;
    };
  };
  const Case cases[] = {
      {"all clear", 70, 40, [](int, int) { return 0u; }, 0, true},
      {"all solid", 70, 40, [](int, int) { return 0xff00ff00u; }, 1, true},
      {"all half seen", 70, 40, [](int, int) { return 0x8000ff00u; }, 1, false},
      {"a ring, the middle clear", 6 * T, 10 * T, ring(6 * T, 10 * T), 4, true},
      // Off the squares on the right and at the bottom: the top, the left
      // and right sides (one down the mixed column beside the right), the
      // mixed squares over the bottom edge, and the bottom.
      {"a ring on ragged edges", 6 * T - 5, 4 * T + 3, ring(6 * T - 5, 4 * T + 3), 6, true},
      {"one faint pixel in a clear square", 3 * T, T,
       [](int x, int y) { return x == T + 7 && y == 3 ? 0x01000000u : 0u; }, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> px(size_t(c.w) * size_t(c.h));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) px[size_t(y) * size_t(c.w) + size_t(x)] = c.pixel(x, y);
    const TileMap m = mapTiles(px.data(), c.w, c.h, size_t(c.w) * 4);
    EXPECT_EQ(m.runs.size(), c.pieces);
    EXPECT_EQ(m.useful, c.useful);
    std::vector<int> covered(px.size(), 0);
    for (const TileMap::Run& r : m.runs) {
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= c.w && r.y + r.h <= c.h);
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          const size_t i = size_t(y) * size_t(c.w) + size_t(x);
          ++covered[i];
          if (r.solid) {
            ASSERT_EQ(px[i] >> 24, 0xffu) << "a solid piece with a seen-through pixel";
          }
        }
    }
    for (size_t i = 0; i < px.size(); ++i) {
      if (px[i] >> 24) {
        ASSERT_EQ(covered[i], 1) << "pixel " << i;
      } else {
        ASSERT_LE(covered[i], 1) << "pixel " << i;
      }
    }
  }
}

// A picture that lands pixel for pixel is copied in the pieces that show; it
// looks exactly as the one quad would, at full and at half opacity, and a
// turned one is still drawn whole.
TEST_F(SurfaceRenderer, APictureIsCopiedOnlyWhereItShows) {
  ArtCache art(sr_, 1);
  FontSet fonts;
  Renderer r(sr_, art, fonts);
  art.setOutputSize(800, 480);
  art.finishAll();
  Clip root;
  root.addChild(artClip("t_frame", 50, 50));
  root.addChild(artClip("t_frame", 420, 50))->setAlpha(0.5);
  Clip* turned = root.addChild(artClip("t_frame", 300, 250));
  turned->setRotation(90);
  r.draw(root, 800, 480);
  SDL_RenderFlush(sr_);
  EXPECT_GT(r.lastFrame().drawCalls, 3u) << "the frames went in pieces";
  auto mix = [](Rgb a, Rgb b, double t) {
    return Rgb{int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
  };
  EXPECT_TRUE(near(at(60, 130), kRed));
  EXPECT_TRUE(near(at(200, 60), kRed));
  EXPECT_TRUE(near(at(360, 200), kRed));
  EXPECT_TRUE(near(at(110, 100), kNight)) << "the clear inside";
  EXPECT_TRUE(near(at(210, 130), mix(kNight, kGreen, 0.5), 8));
  EXPECT_TRUE(near(at(430, 130), mix(kNight, kRed, 0.5), 8)) << "half opacity";
  EXPECT_TRUE(near(at(470, 60), mix(kNight, kRed, 0.5), 8)) << "half opacity, where solid";
  EXPECT_TRUE(near(at(580, 130), mix(kNight, kGreen, 0.25), 8));
  EXPECT_TRUE(near(at(480, 100), kNight));
  // Turned a quarter about its corner: the frame runs down from (300, 250).
  EXPECT_TRUE(near(at(220, 270), kRed));
  EXPECT_TRUE(near(at(150, 350), kRed));
  EXPECT_TRUE(near(at(240, 350), kNight));
}

// The window's renderer queues its draw calls and runs them at the present:
// each copy of a picture must keep the opacity it was queued with, though
// the texture's modulation changes after it.
TEST(WindowRenderer, QueuedCopiesKeepTheOpacityTheyWereDrawnWith) {
  artDir();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* win = SDL_CreateWindow("test", 0, 0, 800, 480, SDL_WINDOW_HIDDEN);
  ASSERT_NE(win, nullptr) << SDL_GetError();
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Renderer* sr = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(sr, nullptr) << SDL_GetError();
  std::vector<Uint32> px(800 * 480);
  {
    ArtCache art(sr, 1);
    FontSet fonts;
    Renderer r(sr, art, fonts);
    art.setOutputSize(800, 480);
    art.finishAll();
    Clip root;
    root.addChild(artClip("t_frame", 50, 50))->setAlpha(0.5);
    root.addChild(artClip("t_frame", 420, 50));
    r.draw(root, 800, 480);
    ASSERT_EQ(SDL_RenderReadPixels(sr, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 800 * 4), 0)
        << SDL_GetError();
  }
  SDL_DestroyRenderer(sr);
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  auto at = [&](int x, int y) {
    const Uint32 p = px[size_t(y) * 800 + size_t(x)];
    return Rgb{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  };
  EXPECT_TRUE(near(at(60, 130), Rgb{(kNight.r + 255) / 2, kNight.g / 2, kNight.b / 2}, 8));
  EXPECT_TRUE(near(at(430, 130), kRed));
}

// A window's software renderer keeps what lies under the moving part of the
// list (the snow) flattened in one layer. The frame drawn over it must be
// exactly the frame drawn item by item, at any window size (framed or
// filling it), and a change to a still picture shows in the very next frame.
class LayeredWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    artDir();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // A soft round flake: clear at its edge, half seen in its middle.
    flake_ = PixelBuffer(12, 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        const double d = std::hypot(x - 5.5, y - 5.5) / 6;
        uint8_t* p = flake_.rgba.data() + (size_t(y) * 12 + size_t(x)) * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = uint8_t(std::lround(std::clamp(1 - d, 0.0, 1.0) * 200));
      }
    tint_ = std::make_shared<PixelBuffer>(30, 20);
    for (size_t i = 0; i < tint_->rgba.size(); i += 4) {
      tint_->rgba[i] = 40;
      tint_->rgba[i + 1] = 200;
      tint_->rgba[i + 2] = 90;
      tint_->rgba[i + 3] = uint8_t(60 + i % 150);
    }
    // Under the snow: a background over the whole stage, pictures (one
    // faded, one with a glow) and a bitmap.
    Clip* bg = root_.addChild(artClip("t_red", 0, 0));
    bg->setScaleX(8);
    bg->setScaleY(9.6);
    under_ = root_.addChild(artClip("t_halves", 120, 90));
    root_.addChild(artClip("t_icon", 300, 200))->setAlpha(0.6);
    root_.addChild(artClip("t_frame", 420, 40))->setGlow(Glow{0x3060ff, 6, 2, 0.8});
    root_.addChild(std::make_unique<BitmapClip>(tint_))->setPos(200, 300);
    auto batch = std::make_unique<SpriteBatchClip>();
    snow_ = batch.get();
    root_.addChild(std::move(batch));
    for (int i = 0; i < 60; ++i)
      snow_->sprites().push_back(
          {&flake_, float(13 * i % 800), float(29 * i % 480), 1 + 0.1f * float(i % 7), 1});
    // Over it: a faded frame with a half-seen square, a round picture partly
    // over that square, a turned one, a clipped one.
    over_ = root_.addChild(artClip("t_frame", 60, 250));
    over_->setAlpha(0.7);
    root_.addChild(artClip("t_icon", 235, 335));
    root_.addChild(artClip("t_halves", 600, 300))->setRotation(30);
    root_.addChild(artClip("t_icon", 700, 420))->setMask(Rect{680, 400, 30, 30});
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // How many of the window's pixels differ between the frame the layered
  // renderer draws and the same frame drawn item by item.
  size_t differingPixels(SDL_Renderer* sr, Renderer& layered, Renderer& direct, int w, int h) {
    std::vector<Uint32> a(size_t(w) * size_t(h)), b(a.size());
    layered.draw(root_, w, h);
    EXPECT_EQ(SDL_RenderReadPixels(sr, nullptr, SDL_PIXELFORMAT_ARGB8888, a.data(), w * 4), 0);
    direct.draw(root_, w, h);
    EXPECT_EQ(SDL_RenderReadPixels(sr, nullptr, SDL_PIXELFORMAT_ARGB8888, b.data(), w * 4), 0);
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    return n;
  }
  void fall() {
    for (Sprite& s : snow_->sprites()) s.y = std::fmod(s.y + 3.5f, 480.0f);
  }

  Clip root_;
  PixelBuffer flake_;
  std::shared_ptr<PixelBuffer> tint_;
  Clip *under_ = nullptr, *over_ = nullptr;
  SpriteBatchClip* snow_ = nullptr;
};

TEST_F(LayeredWindow, TheComposedFrameIsTheFrameDrawnItemByItem) {
  for (const auto& [w, h] : {std::pair{1280, 768}, std::pair{1000, 700}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    SDL_Window* win = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    ASSERT_NE(win, nullptr) << SDL_GetError();
    SDL_Renderer* sr = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sr, nullptr) << SDL_GetError();
    {
      ArtCache art(sr, 1);
      FontSet fonts;
      Renderer layered(sr, art, fonts), direct(sr, art, fonts);
      direct.setComposeLayers(false);
      // Every raster the frame wants (the glow's is asked for by a frame),
      // made and uploaded: in one process with the other tests the cache
      // also works through their catalogue, so draw until the frame is whole.
      for (int i = 0; i < 1000; ++i) {
        direct.draw(root_, w, h);
        art.finishAll();
        if (direct.lastFrame().missingArt == 0 && direct.lastFrame().standIns == 0) break;
      }
      // The first frame shows nothing moving yet; the second makes the
      // layer; the third is drawn over it.
      layered.draw(root_, w, h);
      EXPECT_FALSE(layered.lastComposed());
      fall();
      EXPECT_EQ(differingPixels(sr, layered, direct, w, h), 0u);
      EXPECT_TRUE(layered.lastComposed());
      EXPECT_TRUE(layered.lastLayerMade());
      // A picture still landing (in one process with the other tests the
      // cache is busy with their catalogue too) may have it made again once
      // or twice; then it stands, and every frame is still the direct one.
      bool stood = false;
      for (int i = 0; i < 5 && !stood; ++i) {
        fall();
        EXPECT_EQ(differingPixels(sr, layered, direct, w, h), 0u);
        EXPECT_TRUE(layered.lastComposed());
        stood = !layered.lastLayerMade();
      }
      EXPECT_TRUE(stood);
    }
    SDL_DestroyRenderer(sr);
    SDL_DestroyWindow(win);
  }
}

TEST_F(LayeredWindow, AStillPictureThatChangesShowsInTheNextFrame) {
  const int w = 1200, h = 720;
  SDL_Window* win = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
  ASSERT_NE(win, nullptr) << SDL_GetError();
  SDL_Renderer* sr = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(sr, nullptr) << SDL_GetError();
  {
    ArtCache art(sr, 1);
    FontSet fonts;
    Renderer layered(sr, art, fonts), direct(sr, art, fonts);
    direct.setComposeLayers(false);
    direct.draw(root_, w, h);
    art.finishAll();
    layered.draw(root_, w, h);
    fall();
    layered.draw(root_, w, h);
    ASSERT_TRUE(layered.lastLayerMade());
    auto frame = [&](bool made) {
      fall();
      EXPECT_EQ(differingPixels(sr, layered, direct, w, h), 0u);
      EXPECT_EQ(layered.lastLayerMade(), made);
    };
    // Each change, then a frame in which only the snow moves.
    struct Change {
      const char* what;
      std::function<void()> apply;
      bool made, madeAfter;
    };
    const Change changes[] = {
        {"a picture under the snow moves", [&] { under_->setPos(140, 100); }, true, false},
        {"a bitmap under the snow gets new pixels",
         [&] {
           for (size_t i = 0; i < tint_->rgba.size(); i += 4) tint_->rgba[i] = 250;
           ++tint_->version;
         },
         true, false},
        {"a picture over the snow moves", [&] { over_->setPos(80, 240); }, false, false},
        // Another list: drawn as it is, and the layer made again for it.
        {"a picture under the snow is hidden", [&] { under_->setVisible(false); }, false, true},
        {"and shown again", [&] { under_->setVisible(true); }, false, true},
    };
    for (const Change& c : changes) {
      SCOPED_TRACE(c.what);
      c.apply();
      frame(c.made);
      frame(c.madeAfter);
    }
    // A picture under the snow that goes on moving joins the moving part;
    // some time after it stops, it goes back into the layer.
    under_->setX(150);
    frame(true);
    under_->setX(160);
    frame(true);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE("it moves on");
      under_->setX(170 + i);
      frame(false);
    }
    int made = 0;
    for (int i = 0; i < 70; ++i) {
      fall();
      layered.draw(root_, w, h);
      made += layered.lastLayerMade();
    }
    EXPECT_EQ(made, 1) << "it went back into the layer once";
    frame(false);
  }
  SDL_DestroyRenderer(sr);
  SDL_DestroyWindow(win);
}

TEST(SdlBackend, KnowsAnOpenGlDrawnInSoftware) {
  const std::pair<const char*, bool> names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI Intel(R) Software Rasterizer", true},
      {"SWRAST", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, soft] : names) EXPECT_EQ(isSoftwareGl(name), soft) << name;
}

TEST(SdlBackend, KeysPointerAndFocusReachTheRuntime) {
  Runtime rt;
  rt.setApp(std::make_unique<RecordingAppServices>());
  std::vector<HardwareKey> keys;
  std::vector<AppEvent> events;
  std::vector<Point> presses;
  rt.onKey("test", {}, [&](HardwareKey k) { keys.push_back(k); });
  rt.onAppEvent("test", {}, [&](AppEvent e) { events.push_back(e); });
  auto root = std::make_unique<Clip>();
  root->setHitArea(Rect{0, 0, kStageWidth, kStageHeight});
  root->on(EventType::Press, "test", [&](const PointerEvent& e) { presses.push_back(e.stage); });
  rt.stage().setRoot(std::move(root));

  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  auto keyDown = [&](SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    push(e);
  };
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  };
  auto button = [&](Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    push(e);
  };
  int calls = 0;
  const int rc = runWindow(rt, WindowConfig{}, [&] {
    if (++calls == 1) {
      for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_F2, SDLK_APPLICATION, SDLK_F3, SDLK_AC_BACK, SDLK_a})
        keyDown(k);
      window(SDL_WINDOWEVENT_FOCUS_LOST);
      window(SDL_WINDOWEVENT_MINIMIZED);
      window(SDL_WINDOWEVENT_RESTORED);
      window(SDL_WINDOWEVENT_FOCUS_GAINED);
      // 1280 x 768 window: (640, 192) is stage (400, 120).
      button(SDL_MOUSEBUTTONDOWN, 640, 192, 0);
      button(SDL_MOUSEBUTTONUP, 640, 192, 0);
      // SDL's mouse copy of a touch is not a second press.
      button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    }
    return rt.frames() >= 2;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(keys, (std::vector<HardwareKey>{HardwareKey::Back, HardwareKey::Menu,
                                           HardwareKey::Menu, HardwareKey::Search,
                                           HardwareKey::Back, HardwareKey::Other}));
  EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::Deactivate, AppEvent::Activate}));
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_DOUBLE_EQ(presses[0].x, 400);
  EXPECT_DOUBLE_EQ(presses[0].y, 120);
}

}  // namespace
}  // namespace fh
