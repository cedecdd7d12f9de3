// The two menu panels (in-game `menubg`, title `menubg1`), their sound
// toggle, close buttons and the instructions they open.
#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/player_prefs.h"
#include "shell/settings.h"
#include "shell/settings_panel.h"

namespace fh {

namespace {

void onClick(Clip* c, const char* key, std::function<void()> fn) {
  c->setButtonMode(true);
  c->on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

// The in-game menu also holds the player's "Answers to taps" switch.
class GameMenu : public Clip {
 public:
  explicit GameMenu(const std::string& cls) : Clip(cls) {
    frame(1, [this] {
      stop();
      Clip* b = &need("answers_btn");
      // A line of text takes no taps of its own: this one is a switch, with a
      // touch target the height of a finger.
      b->setMouseEnabled(true);
      b->setHitArea(Rect{0, -7, 260, 44});
      showAnswers();
      onClick(b, "answers", [this] {
        PlayerPrefs p = playerPrefs();
        p.answers = !p.answers;
        setPlayerPrefs(p);  // a refused write still holds for this run
        showAnswers();
      });
    });
  }
  void showAnswers() {
    needAs<TextField>("answers_btn").setText(answersOn() ? "Answers to taps: on"
                                                         : "Answers to taps: off");
  }
};

}  // namespace

void refreshMenuSwitches(Ads& root) {
  // Optional: the in-game menu lives on the play screens only.
  if (auto* m = root.findAs<GameMenu>("menubg")) m->showAnswers();
}

namespace {

// A button whose picture is its child `mc` (the menus' close buttons, the
// instructions and settings buttons); a click calls the root.
class McButton : public Clip {
 public:
  McButton(const std::string& cls, void (*action)(Ads&)) : Clip(cls) {
    frame(1, [this, action] {
      onClick(this, "act", [action] {
        if (Ads* r = Ads::instance()) action(*r);
      });
    });
  }
};

// The sound toggle: frame 1 sound on, frame 2 sound off.
class Symbol199copy2_299 : public Clip {
 public:
  explicit Symbol199copy2_299(const std::string& cls) : Clip(cls) {
    frame(1, [this] {
      stop();
      onClick(this, "toggle", [this] { toggle(); });
      Ads* r = Ads::instance();
      if (r && (!r->once || r->ef_mut)) gotoAndStop(2);
    });
    frame(2, [this] { stop(); });
  }
  void toggle() {
    Ads* r = Ads::instance();
    if (!r) return;
    if (!r->ef_mut) {
      r->ef_mut = true;
      r->stopAllSound();
      gotoAndStop(2);
    } else if (r->once) {
      r->ef_mut = false;
      gotoAndStop(1);
      r->BgonFun();
    }
    rememberSound(!r->ef_mut);
    // Sound off before any game has been set up: nothing to switch back on yet.
  }
};

// The instructions: the page after Play, and the overlay the menus open
// (which takes every tap while it is up).
class InstructionsOverlay : public Clip {
 public:
  explicit InstructionsOverlay(const std::string& cls) : Clip(cls) {
    setHitArea(Rect{0, 0, 800, 480});  // taps do not reach the screen below
  }
};

// ---- links out of the game -------------------------------------------------------

// A link clip: one child that opens a web address, on press or on click.
struct LinkRow {
  const char* cls;
  const char* child;
  EventType when;
  void (*open)(Ads&);
  const std::string& (*address)();  // shown only when this is set
};

const LinkRow kLinks[] = {
    // The maker's home page and another title of ours, on the final screen.
    {"darf_1144_287", "more_btn", EventType::Press,
     [](Ads& r) { r.openAddress(settings().homePageAddress); },
     []() -> const std::string& { return settings().homePageAddress; }},
    {"darf_1306_285", "store", EventType::Press,
     [](Ads& r) { r.openAddress(settings().otherGameAddress); },
     []() -> const std::string& { return settings().otherGameAddress; }},
    // The menus' walkthrough button: the walkthrough web page (the scenes'
    // own walkthrough button opens the video prompt).
    {"Symbol253copy_289", "walkbtn", EventType::Click,
     [](Ads& r) { r.walk(); },
     []() -> const std::string& { return settings().walkthroughAddress; }},
};

class LinkClip : public Clip {
 public:
  LinkClip(const std::string& cls, const LinkRow* row) : Clip(cls) {
    frame(1, [this, &row = *row] {
      stop();
      Clip* c = &need(row.child);
      c->setVisible(linkShown(row.address()));
      c->setButtonMode(true);
      c->on(row.when, "link", [&row](const PointerEvent&) {
        if (Ads* r = Ads::instance()) row.open(*r);
      });
    });
  }
};

// The title menu and the instructions page are their layouts alone (plain
// clips of the layout library; the root binds their buttons).
const bool kRegistered = [] {
  registerGameClip<GameMenu>("GameMenu");
  registerGameClip<McButton>("sytrhujcopy4_311", +[](Ads& r) { r.menuTween(); });
  registerGameClip<McButton>("sytrhujcopy_62", +[](Ads& r) { r.hideTitleMenu(-700); });
  registerGameClip<Symbol199copy2_299>("Symbol199copy2_299");
  registerGameClip<McButton>("Symbol66_71", +[](Ads& r) { r.showInstructions(true); });
  registerGameClip<McButton>("SettingsButton", +[](Ads& r) { showSettingsPanel(r, true); });
  registerGameClip<McButton>("Symbol68copy_75", +[](Ads& r) { r.showInstructions(false); });
  registerGameClip<InstructionsOverlay>("InstructionsOverlay");
  for (const LinkRow& r : kLinks) registerGameClip<LinkClip>(r.cls, &r);
  return true;
}();

}  // namespace

}  // namespace fh
