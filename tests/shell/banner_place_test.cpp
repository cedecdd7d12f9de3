// The house-ad banner lies over the game: nothing the player can tap may be
// under it. Walks every screen of the contact sheet (every room and close-up
// as a new game finds them, every puzzle as it is met, every step done and
// the rewards lying ready), the in-game menu and a bar full of items, and
// checks the banner's box against the box of every armed clip on screen:
// spots, hotspot targets, pick-ups, puzzle parts, the bar's icons and arrows,
// the arrows and the menu buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/script_driver.h"
#include "engine/stage.h"
#include "shell/house_ads.h"
#include "shell/settings.h"
#include "tests/shell/game_fixture.h"

namespace fh::testing {
namespace {

// A room's background picture that only says a line about the scenery drawn
// on it lies under everything else; the banner may cover some of it.
bool scenery(const Clip& c) {
  return c.hasListener(EventType::Click, "decor") && !c.buttonMode() && !c.hasListeners(EventType::Press);
}

bool armed(const Clip& c) {
  if (scenery(c)) return false;
  return c.buttonMode() || c.hasListeners(EventType::Press) || c.hasListeners(EventType::Click);
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect cut(const Rect& a, const Rect& b) {
  const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

std::string nameOf(const Clip& c) {
  std::string n;
  for (const Clip* p = &c; p && p->parent(); p = p->parent())
    n = "/" + (p->name().empty() ? p->className() : p->name()) + n;
  return c.className() + " " + n;
}

// Every armed clip on screen whose box meets the banner's, one line each.
// `window` is what the masks above c leave of the stage.
void armedUnder(const Clip& c, Rect window, const Rect& banner, const Clip& bannerClip, std::string* out) {
  if (&c == &bannerClip || !c.visible()) return;
  if (c.mask() && c.parent()) window = cut(window, transformBox(c.parent()->globalMatrix(), *c.mask()));
  if (armed(c) && c.parent()) {
    const Rect r = cut(globalBounds(c), window);
    // One that takes taps over most of the stage is an overlay closed by a
    // tap anywhere (the inspection panel's close area), not a control.
    const bool overlay = r.w * r.h >= 0.8 * kStageWidth * kStageHeight;
    if (!overlay && r.w > 0 && r.h > 0 && overlap(r, banner))
      *out += "  " + nameOf(c) + " at " + scriptNumber(r.x) + "," + scriptNumber(r.y) + " " +
              scriptNumber(r.w) + "x" + scriptNumber(r.h) + "\n";
  }
  for (size_t i = 0; i < c.numChildren(); ++i) armedUnder(*c.childAt(i), window, banner, bannerClip, out);
}

class BannerPlace : public GameTest {
 protected:
  // The house ad shows only with the other title's address configured.
  BannerPlace() {
    settings().otherGameAddress = "https://games.test/saltmere";
    game.rt.setAds(std::make_unique<HouseAds>(0));
  }
  ~BannerPlace() override { settings().otherGameAddress = saved_.otherGameAddress; }
  const Settings saved_ = settings();

  // Checks the screen as it is now; `screen` names it in a failure.
  void check(const std::string& screen) {
    ++screens;
    Clip* banner = root().findChild("house_banner");
    ASSERT_NE(banner, nullptr) << screen << ": no banner";
    EXPECT_TRUE(banner->visible()) << screen;
    const Rect box = globalBounds(*banner);
    std::string under;
    armedUnder(root(), Rect{0, 0, kStageWidth, kStageHeight}, box, *banner, &under);
    EXPECT_EQ(under, "") << screen << ": under the banner at " << box.x << "," << box.y << " " << box.w
                         << "x" << box.h << ":\n"
                         << under;
  }
  int screens = 0;
};

TEST_F(BannerPlace, NothingThePlayerCanTapLiesUnderTheBanner) {
  std::ifstream in(FH_CONTACT_SHEET);
  ASSERT_TRUE(in) << FH_CONTACT_SHEET;
  const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ScriptHooks hooks = game.hooks();
  hooks.screenshot = [this](const std::string& path, std::string*) {
    check(path);
    return true;
  };
  std::ostringstream err;
  ASSERT_EQ(runScript(game.rt, sheet, "contact-sheet.fhs", hooks, err), 0) << err.str();
  EXPECT_GE(screens, 90);

  // The in-game menu, the walkthrough prompt, a page of the inspection panel
  // and a bar holding more items than it shows at once.
  ok("set flag:TopCount 0\ngoto main\nwait 300\npress root/menubtn\nwait 300\n");
  check("the in-game menu");
  ok("tap GameMenu/close\nwait 300\ntap root/walk_btn\nwait 300\n");
  check("the hint card");
  ok("tap root/hint_card/close\nwait 300\n");
  root().array = {33, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  root().slotLayout();
  game.rt.advance(300);
  check("a full bar");
  ok("press root/pannals/content/md33\nrelease root/pannals/content/md33\nwait 300\n"
     "expect frame:root/panel == 2\n");
  check("a page of the inspection panel");
}

}  // namespace
}  // namespace fh::testing
