// The two menu panels (in-game `menubg`, title `menubg1`), their sound
// toggle, close buttons and the instructions they open.
#include <map>

#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/player_prefs.h"
#include "shell/settings.h"
#include "shell/settings_panel.h"
#include "shell/ui.h"

namespace fh {

namespace {

using namespace ui;

// The in-game panel also holds the "Answers to taps" switch, a line of text
// under the icon row; its rows sit a little closer to make room.
Layout panelLayout(const char* heading, const char* closeClass, bool answersRow = false) {
  Layout l;
  l.frames = 1;
  auto& c = l.children;
  const double home = answersRow ? 182 : 190, more = answersRow ? 248 : 262,
               icons = answersRow ? 312 : 340;
  c.push_back(place("panel", "", "menu_panel", 1, 1, 0, 0));
  c.push_back(text("heading", 1, 1, 250, 96, 300, 40, sans(30, kAmber, Align::Center, true), heading));
  c.push_back(button("hm_btn", "btn_home", 1, 1, 400, home, "Home"));
  c.push_back(button("more_btn", "btn_more", 1, 1, 400, more, "More games", 20));
  c.push_back(place("bg_snd", "Symbol199copy2_299", "", 1, 1, 280, icons));
  c.push_back(place("inst_btn", "Symbol66_71", "", 1, 1, 360, icons));
  c.push_back(place("walk_btn", "Symbol253copy_289", "", 1, 1, 440, icons));
  c.push_back(place("settings_btn", "SettingsButton", "", 1, 1, 520, icons));
  if (answersRow)
    c.push_back(text("answers_btn", 1, 1, 270, 344, 260, 30, sans(18, kWalnut, Align::Center, true),
                     "Answers to taps: on"));
  c.push_back(place("close", closeClass, "", 1, 1, 582, 110));
  return l;
}

// A button whose picture is its child `mc`.
Layout mcButton(const char* art) {
  Layout l;
  l.frames = 1;
  l.children.push_back(place("mc", "", art, 1, 1, 0, 0));
  return l;
}

void onClick(Clip* c, const char* key, std::function<void()> fn) {
  c->setButtonMode(true);
  c->on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

}  // namespace

// The in-game menu also holds the player's "Answers to taps" switch.
class GameMenu : public Clip {
 public:
  GameMenu() : Clip(&layout()) {
    setClassName("GameMenu");
    frame(1, [this] {
      stop();
      Clip* b = findChild("answers_btn");
      if (!b) return;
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
  static const Layout& layout() {
    static const Layout l = panelLayout("Paused", "sytrhujcopy4_311", true);
    return l;
  }
  void showAnswers() {
    if (auto* t = findAs<TextField>("answers_btn"))
      t->setText(answersOn() ? "Answers to taps: on" : "Answers to taps: off");
  }
};
FH_REGISTER_CLIP(GameMenu);

void refreshMenuSwitches(Ads& root) {
  if (auto* m = root.findAs<GameMenu>("menubg")) m->showAnswers();
}

class TitleMenu : public Clip {
 public:
  TitleMenu() : Clip(&layout()) { setClassName("TitleMenu"); }
  static const Layout& layout() {
    static const Layout l = panelLayout("Menu", "sytrhujcopy_62");
    return l;
  }
};
FH_REGISTER_CLIP(TitleMenu);

// A button whose picture is its child `mc`; a click calls the root.
class McButton : public Clip {
 public:
  McButton(const char* cls, const char* art, void (*action)(Ads&)) : Clip(&layoutOf(art)) {
    setClassName(cls);
    frame(1, [this, action] {
      onClick(this, "act", [action] {
        if (Ads* r = Ads::instance()) action(*r);
      });
    });
  }

 private:
  static const Layout& layoutOf(const char* art) {
    static std::map<std::string, Layout> layouts;
    auto it = layouts.find(art);
    if (it == layouts.end()) it = layouts.emplace(art, mcButton(art)).first;
    return it->second;
  }
};

// The in-game menu's close button.
class sytrhujcopy4_311 : public McButton {
 public:
  sytrhujcopy4_311() : McButton("sytrhujcopy4_311", "btn_close", [](Ads& r) { r.menuTween(); }) {}
};
FH_REGISTER_CLIP(sytrhujcopy4_311);

// The title menu's close button.
class sytrhujcopy_62 : public McButton {
 public:
  sytrhujcopy_62() : McButton("sytrhujcopy_62", "btn_close", [](Ads& r) { r.hideTitleMenu(-700); }) {}
};
FH_REGISTER_CLIP(sytrhujcopy_62);

// The sound toggle: frame 1 sound on, frame 2 sound off.
class Symbol199copy2_299 : public Clip {
 public:
  Symbol199copy2_299() : Clip(&layout()) {
    setClassName("Symbol199copy2_299");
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
  static const Layout& layout() {
    static const Layout l = [] {
      Layout t;
      t.frames = 2;
      t.children.push_back(place("on", "", "btn_sound_on", 1, 1, 0, 0));
      t.children.push_back(place("off", "", "btn_sound_off", 2, 2, 0, 0));
      return t;
    }();
    return l;
  }
};
FH_REGISTER_CLIP(Symbol199copy2_299);

// Opens the instructions overlay.
class Symbol66_71 : public McButton {
 public:
  Symbol66_71() : McButton("Symbol66_71", "btn_info", [](Ads& r) { r.showInstructions(true); }) {}
};
FH_REGISTER_CLIP(Symbol66_71);

// Opens the settings screen over the menu.
class SettingsButton : public McButton {
 public:
  SettingsButton()
      : McButton("SettingsButton", "btn_settings", [](Ads& r) { showSettingsPanel(r, true); }) {}
};
FH_REGISTER_CLIP(SettingsButton);

// Closes the instructions overlay.
class Symbol68copy_75 : public McButton {
 public:
  Symbol68copy_75()
      : McButton("Symbol68copy_75", "btn_close", [](Ads& r) { r.showInstructions(false); }) {}
};
FH_REGISTER_CLIP(Symbol68copy_75);

// ---- the instructions -----------------------------------------------------------

namespace {

const char* kStory =
    "The door of the old house has clicked shut behind you, and the snow "
    "will not stop. Somewhere in these seven rooms is the key that opens it.";
const char* kHowTo[3] = {
    "Tap anything that catches your eye to look closer. The arrow at the "
    "bottom steps back.",
    "What you find flies into the bar on the left. Tap it to hold it, then "
    "tap the place where it belongs.",
    "Walk from room to room with the arrows at the edges. Read every note: "
    "the house keeps its secrets on paper.",
};

Layout instructionsLayout(bool overlay) {
  Layout l;
  l.frames = 1;
  auto& c = l.children;
  if (!overlay) c.push_back(place("bg", "", "title_bg", 1, 1, 0, 0));
  c.push_back(place("sheet", "", "instructions_panel", 1, 1, 0, 0));
  c.push_back(text("title", 1, 1, 150, 52, 500, 44, serif(34, kTimber, Align::Center, true),
                   "How to escape"));
  c.push_back(text("story", 1, 1, 160, 114, 530, 50, serif(17, kWalnut), kStory));
  for (int i = 0; i < 3; ++i)
    c.push_back(text("how" + std::to_string(i + 1), 1, 1, 250, 176 + i * 82.0, 440, 76,
                     serif(19, kTimber), kHowTo[i]));
  if (overlay) c.push_back(place("close", "Symbol68copy_75", "", 1, 1, 700, 66));
  return l;
}

}  // namespace

class InstructionsPage : public Clip {
 public:
  InstructionsPage() : Clip(&layout()) { setClassName("InstructionsPage"); }
  static const Layout& layout() {
    static const Layout l = instructionsLayout(false);
    return l;
  }
};
FH_REGISTER_CLIP(InstructionsPage);

class InstructionsOverlay : public Clip {
 public:
  InstructionsOverlay() : Clip(&layout()) {
    setClassName("InstructionsOverlay");
    setHitArea(Rect{0, 0, 800, 480});  // taps do not reach the screen below
  }
  static const Layout& layout() {
    static const Layout l = instructionsLayout(true);
    return l;
  }
};
FH_REGISTER_CLIP(InstructionsOverlay);

// ---- links out of the game -------------------------------------------------------

namespace {

// A link clip: one child that opens a web address, on press or on click.
struct LinkRow {
  const char* cls;
  const char* child;
  const char* art;
  const char* label;  // nullptr: an icon button
  EventType when;
  void (*open)(Ads&);
  const std::string& (*address)();  // shown only when this is set
  Layout layout() const {
    Layout l;
    l.frames = 1;
    if (label)
      l.children.push_back(button(child, art, 1, 1, 0, 0, label, 18));
    else
      l.children.push_back(place(child, "", art, 1, 1, 0, 0));
    return l;
  }
};

const LinkRow kLinks[] = {
    // The maker's home page and another title of ours, on the final screen.
    {"darf_1144_287", "more_btn", "btn_more", "Our home page", EventType::Press,
     [](Ads& r) { r.openAddress(settings().homePageAddress); },
     []() -> const std::string& { return settings().homePageAddress; }},
    {"darf_1306_285", "store", "btn_more", "Next: Saltmere", EventType::Press,
     [](Ads& r) { r.openAddress(settings().otherGameAddress); },
     []() -> const std::string& { return settings().otherGameAddress; }},
    // The menus' walkthrough button: the walkthrough web page (the scenes'
    // own walkthrough button opens the video prompt).
    {"Symbol253copy_289", "walkbtn", "btn_walkthrough", nullptr, EventType::Click,
     [](Ads& r) { r.walk(); },
     []() -> const std::string& { return settings().walkthroughAddress; }},
};

class LinkClip : public Clip {
 public:
  explicit LinkClip(const LinkRow& row) : Clip(&layoutOf(row)) {
    setClassName(row.cls);
    frame(1, [this, &row] {
      stop();
      Clip* c = findChild(row.child);
      if (!c) return;
      c->setVisible(linkShown(row.address()));
      c->setButtonMode(true);
      c->on(row.when, "link", [&row](const PointerEvent&) {
        if (Ads* r = Ads::instance()) row.open(*r);
      });
    });
  }

 private:
  static const Layout& layoutOf(const LinkRow& row) {
    static std::map<std::string, Layout> layouts;
    auto it = layouts.find(row.cls);
    if (it == layouts.end()) it = layouts.emplace(row.cls, row.layout()).first;
    return it->second;
  }
};

const bool kLinksRegistered = [] {
  for (const LinkRow& r : kLinks) Clip::registerClass(r.cls, [&r] { return std::make_unique<LinkClip>(r); });
  return true;
}();

}  // namespace

}  // namespace fh
