// Small clips of the root: pass-through overlays, the caption slot, the
// Continue button, the exit dialog and the connectivity pop-up.
#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/ui.h"

namespace fh {

namespace {
using namespace ui;

void onClick(Clip* c, const char* key, std::function<void()> fn) {
  c->setButtonMode(true);
  c->on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

// A question on the dialog panel with a Yes and a No button.
Layout yesNoDialog(const char* question, const char* note, const char* yes, const char* no) {
  Layout t;
  auto& c = t.children;
  c.push_back(place("panel", "", "dialog_panel", 1, 1, 0, 0));
  c.push_back(text("question", 1, 1, 230, 160, 340, 40, sans(28, kAmber, Align::Center, true),
                   question));
  c.push_back(text("note", 1, 1, 230, 202, 340, 30, sans(18, kSnow), note));
  c.push_back(button(yes, "btn_yes", 1, 1, 310, 280, "Yes"));
  c.push_back(button(no, "btn_no", 1, 1, 490, 280, "No"));
  return t;
}
}  // namespace

// Takes no pointer input, neither itself nor its children: taps pass through
// to what lies below.
class qwDS : public Clip {
 public:
  qwDS() { init(); }
  explicit qwDS(const Layout* l) : Clip(l) { init(); }

 private:
  void init() {
    setClassName("qwDS");
    frame(1, [this] {
      setMouseEnabled(false);
      setMouseChildren(false);
    });
  }
};
FH_REGISTER_CLIP(qwDS);

// `nMc`: the soft vignette over the play screens, held on "a1".
class NMcFrame : public qwDS {
 public:
  NMcFrame() : qwDS(&layout()) { setClassName("NMcFrame"); }
  static const Layout& layout() {
    static const Layout l{1, {{1, "a1"}}, {place("v", "", "vignette", 1, 1, 0, 0)}};
    return l;
  }
};
FH_REGISTER_CLIP(NMcFrame);

// `ntxt`: the caption slot; frame 1 while a selection is being cleared, "end" at rest.
class CaptionClip : public Clip {
 public:
  CaptionClip() : Clip(&layout()) {
    setClassName("CaptionClip");
    setMouseEnabled(false);
    setMouseChildren(false);
    frame(1, [this] { stop(); });
    frame(2, [this] { stop(); });
  }
  static const Layout& layout() {
    static const Layout l{2, {{2, "end"}}, {}};
    return l;
  }
};
FH_REGISTER_CLIP(CaptionClip);

// `loadbtn`: frame 1 greyed, frame 2 ready.
class ContinueButton : public Clip {
 public:
  ContinueButton() : Clip(&layout()) {
    setClassName("ContinueButton");
    frame(1, [this] { stop(); });
    frame(2, [this] { stop(); });
  }
  static const Layout& layout() {
    static const Layout l = [] {
      Layout t;
      t.frames = 2;
      t.children.push_back(button("off", "btn_continue_off", 1, 1, 0, 0, "Continue"));
      t.children.push_back(button("on", "btn_continue", 2, 2, 0, 0, "Continue"));
      return t;
    }();
    return l;
  }
};
FH_REGISTER_CLIP(ContinueButton);

// `Exitbgshow`: rests on frame 1; sent to frame 2 it opens the exit dialog.
class Symbol14copy12_13 : public Clip {
 public:
  Symbol14copy12_13() : Clip(&layout()) {
    setClassName("Symbol14copy12_13");
    setMouseEnabled(false);
    frame(1, [this] { stop(); });
    frame(2, [this] {
      if (Ads* r = Ads::instance()) r->ETween1();
      gotoAndStop(1);
    });
  }
  static const Layout& layout() {
    static const Layout l{2, {}, {}};
    return l;
  }
};
FH_REGISTER_CLIP(Symbol14copy12_13);

// `ext_level`: "Leave now?" with Yes and No; the root binds the buttons.
class ExitDialog : public Clip {
 public:
  ExitDialog() : Clip(&layout()) {
    setClassName("ExitDialog");
    setHitArea(Rect{0, 0, 800, 480});  // the game below takes no taps while it is up
  }
  static const Layout& layout() {
    static const Layout l =
        yesNoDialog("Leave Fernhollow?", "Come back soon: the snow will wait.", "exYes", "exNo");
    return l;
  }
};
FH_REGISTER_CLIP(ExitDialog);

// The pop-up's content: its one button leaves the game.
class Symbol1copy41_5 : public Clip {
 public:
  Symbol1copy41_5() : Clip(&layout()) {
    setClassName("Symbol1copy41_5");
    setHitArea(Rect{0, 0, 800, 480});
    frame(1, [this] {
      stop();
      if (Clip* ok = findChild("okBtn")) onClick(ok, "exit", [] { rt().app().exitApp(); });
    });
  }
  static const Layout& layout() {
    static const Layout l = [] {
      Layout t;
      auto& c = t.children;
      c.push_back(place("panel", "", "dialog_panel", 1, 1, 0, 0));
      c.push_back(text("msg", 1, 1, 230, 160, 340, 70, sans(22, kSnow),
                       "The house has lost its connection.\nCheck your network."));
      c.push_back(button("okBtn", "btn_yes", 1, 1, 400, 282, "OK"));
      return t;
    }();
    return l;
  }
};
FH_REGISTER_CLIP(Symbol1copy41_5);

// `popUp`: hidden until the connectivity check finds the device offline.
class ConnectivityPopUp : public Clip {
 public:
  ConnectivityPopUp() : Clip(&layout()) {
    setClassName("ConnectivityPopUp");
    frame(1, [this] {
      stop();
      setVisible(false);
    });
  }
  static const Layout& layout() {
    static const Layout l{1, {}, {place("content", "Symbol1copy41_5", "", 1, 1, 0, 0)}};
    return l;
  }
};
FH_REGISTER_CLIP(ConnectivityPopUp);

// `watch_vid`: "Watch the walkthrough?" with yes `vid_Btn` and no `vidNo_Btn`.
class Symbol2copy14_295 : public Clip {
 public:
  Symbol2copy14_295() : Clip(&layout()) {
    setClassName("Symbol2copy14_295");
    setHitArea(Rect{0, 0, 800, 480});  // the game below takes no taps while it is up
    frame(1, [this] {
      stop();
      if (Clip* yes = findChild("vid_Btn"))
        onClick(yes, "yes", [] {
          MyVar::yes_Clicked = true;
          if (Ads* r = Ads::instance()) r->playVideo();
        });
      if (Clip* no = findChild("vidNo_Btn"))
        onClick(no, "no", [] {
          MyVar::no_Clicked = true;
          if (Ads* r = Ads::instance()) r->playVideo();
        });
    });
  }
  static const Layout& layout() {
    static const Layout l =
        yesNoDialog("Stuck?", "Watch the walkthrough video?", "vid_Btn", "vidNo_Btn");
    return l;
  }
};
FH_REGISTER_CLIP(Symbol2copy14_295);

// A marker: each time it shows its first frame it runs the connectivity check.
class Symbol6copy7_312 : public Clip {
 public:
  Symbol6copy7_312() {
    setClassName("Symbol6copy7_312");
    frame(1, [this] {
      stop();
      if (Ads* r = Ads::instance()) r->isConnectionOn();
    });
  }
};
FH_REGISTER_CLIP(Symbol6copy7_312);

}  // namespace fh
