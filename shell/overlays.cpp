// Small clips of the root: pass-through overlays, the caption slot, the
// Continue button, the exit dialog and the connectivity pop-up. Their
// pictures and words are their layouts (assets/layouts/screens.json).
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

namespace {

void onClick(Clip* c, const char* key, std::function<void()> fn) {
  c->setButtonMode(true);
  c->on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

// Takes no pointer input, neither itself nor its children: taps pass through
// to what lies below (`qwDS`, and `nMc`, the soft vignette over the play
// screens, held on "a1").
class qwDS : public Clip {
 public:
  explicit qwDS(const std::string& cls) : Clip(cls) {
    frame(1, [this] {
      setMouseEnabled(false);
      setMouseChildren(false);
    });
  }
};

// `ntxt`: the caption slot; frame 1 while a selection is being cleared, "end" at rest.
class CaptionClip : public Clip {
 public:
  explicit CaptionClip(const std::string& cls) : Clip(cls) {
    setMouseEnabled(false);
    setMouseChildren(false);
    frame(1, [this] { stop(); });
    frame(2, [this] { stop(); });
  }
};

// `loadbtn`: frame 1 greyed, frame 2 ready.
class ContinueButton : public Clip {
 public:
  explicit ContinueButton(const std::string& cls) : Clip(cls) {
    frame(1, [this] { stop(); });
    frame(2, [this] { stop(); });
  }
};

// `Exitbgshow`: rests on frame 1; sent to frame 2 it opens the exit dialog.
class Symbol14copy12_13 : public Clip {
 public:
  explicit Symbol14copy12_13(const std::string& cls) : Clip(cls) {
    setMouseEnabled(false);
    frame(1, [this] { stop(); });
    frame(2, [this] {
      if (Ads* r = Ads::instance()) r->ETween1();
      gotoAndStop(1);
    });
  }
};

// A dialog over the whole stage: the game below takes no taps while it is
// up (`ext_level`, "Leave now?" with Yes and No; the root binds the buttons).
class Dialog : public Clip {
 public:
  explicit Dialog(const std::string& cls) : Clip(cls) { setHitArea(Rect{0, 0, 800, 480}); }
};

// The pop-up's content: its one button leaves the game.
class Symbol1copy41_5 : public Dialog {
 public:
  explicit Symbol1copy41_5(const std::string& cls) : Dialog(cls) {
    frame(1, [this] {
      stop();
      onClick(&need("okBtn"), "exit", [] { rt().app().exitApp(); });
    });
  }
};

// `popUp`: hidden until the connectivity check finds the device offline.
class ConnectivityPopUp : public Clip {
 public:
  explicit ConnectivityPopUp(const std::string& cls) : Clip(cls) {
    frame(1, [this] {
      stop();
      setVisible(false);
    });
  }
};

// `watch_vid`: "Watch the walkthrough?" with yes `vid_Btn` and no `vidNo_Btn`.
class Symbol2copy14_295 : public Dialog {
 public:
  explicit Symbol2copy14_295(const std::string& cls) : Dialog(cls) {
    frame(1, [this] {
      stop();
      onClick(&need("vid_Btn"), "yes", [] {
        MyVar::yes_Clicked = true;
        if (Ads* r = Ads::instance()) r->playVideo();
      });
      onClick(&need("vidNo_Btn"), "no", [] {
        MyVar::no_Clicked = true;
        if (Ads* r = Ads::instance()) r->playVideo();
      });
    });
  }
};

// A marker the title and every scene carry (`netcheck`): each time it shows
// its first frame it runs the connectivity check.
class Symbol6copy7_312 : public Clip {
 public:
  explicit Symbol6copy7_312(const std::string& cls) : Clip(cls) {
    frame(1, [this] {
      stop();
      if (Ads* r = Ads::instance()) r->isConnectionOn();
    });
  }
};

const bool kRegistered = [] {
  registerGameClip<qwDS>("qwDS");
  registerGameClip<qwDS>("NMcFrame");
  registerGameClip<CaptionClip>("CaptionClip");
  registerGameClip<ContinueButton>("ContinueButton");
  registerGameClip<Symbol14copy12_13>("Symbol14copy12_13");
  registerGameClip<Dialog>("ExitDialog");
  registerGameClip<Symbol1copy41_5>("Symbol1copy41_5");
  registerGameClip<ConnectivityPopUp>("ConnectivityPopUp");
  registerGameClip<Symbol2copy14_295>("Symbol2copy14_295");
  registerGameClip<Symbol6copy7_312>("Symbol6copy7_312");
  return true;
}();

}  // namespace

}  // namespace fh
