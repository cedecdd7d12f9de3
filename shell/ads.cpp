// The root controller: its frames, the screen flow between them and the
// one-time set-up of a running game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shell/ads.h"

#include "engine/text_field.h"
#include "shell/ads_layout.h"
#include "shell/hint_card.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"
#include "shell/settings.h"
#include "shell/sound_library.h"

namespace fh {

FH_REGISTER_CLIP(Ads);

Ads::Ads() : Clip(&adsLayout()) {
  setClassName("Ads");
  bta = settings().bta;
  ita = settings().ita;
  my_VIDEO_ID = settings().my_VIDEO_ID;
  ef_mut = !playerPrefs().sound;  // sound left off in the last run starts off
  frame(1, [this] { enterLoader(); });
  frame(2, [this] { enterTitle(); });
  frame(3, [this] { enterInstructions(); });
  for (int f = 4; f <= 10; ++f) frame(f, [this, f] { enterScene(f); });
  frame(11, [this] { enterFinal(); });
  // Program start: the ad service is set up before the loader runs.
  rt().ads().init(settings().adAppId);
  rt().ads().onEvent = [this](AdEvent e, AdKind kind) {
    switch (e) {
      case AdEvent::Loaded: onAdLoaded(kind); break;
      case AdEvent::Failed: onAdFailed(kind); break;
      case AdEvent::Closed: onAdClosed(kind); break;
    }
  };
  setupBanner();
  requestFullScreenAd();
}

Ads* Ads::instance() {
  Runtime* r = Runtime::currentOrNull();
  if (!r) return nullptr;
  return dynamic_cast<Ads*>(r->stage().root());
}

Clip& Ads::need(std::string_view name) const {
  Clip* c = findChild(name);
  if (!c) brokenLayout(name, "is missing");
  return *c;
}

void Ads::brokenLayout(std::string_view name, const char* what) const {
  std::fprintf(stderr, "fernhollow: broken layout: %s child \"%.*s\" %s on frame %d\n",
               className().c_str(), int(name.size()), name.data(), what, currentFrame());
  std::abort();
}

void Ads::bindPress(std::string_view child, const char* key, void (Ads::*fn)()) {
  Clip& c = need(child);
  c.setButtonMode(true);
  c.on(EventType::Press, key, [this, fn](const PointerEvent&) { (this->*fn)(); });
}

void Ads::bindClick(std::string_view child, const char* key, void (Ads::*fn)()) {
  Clip& c = need(child);
  c.setButtonMode(true);
  c.on(EventType::Click, key, [this, fn](const PointerEvent&) { (this->*fn)(); });
}

void Ads::EnabledFunc() { rt().stage().setInputLocked(false); }
void Ads::DisabledFunc() { rt().stage().setInputLocked(true); }

// The rows of shell/ads_fields.h marked NewGame go back to their launch value.
void Ads::resetvaribl() {
#define FH_RESET_ROW(type, name, init, reset, save, shown, meaning) \
  if constexpr (field::reset == field::NewGame) name = [] { type v = init; return v; }();
  FH_ADS_FIELDS(FH_RESET_ROW)
#undef FH_RESET_ROW
  resetHintsUsed();
}

// ---- frame 1: the loader --------------------------------------------------

void Ads::enterLoader() {
  isConnectionOn();
  rt().onAppEvent("isConnectionOn", [this](AppEvent e) {
    if (e == AppEvent::NetworkChange) isConnectionOn();
  });
  stop();
  // The stage is stretched over the whole window by the backend; nothing to do here.
  if (!handlersRegistered_) {
    handlersRegistered_ = true;
    rt().onAppEvent("lifecycle", [this](AppEvent e) {
      if (e == AppEvent::Activate) {
        handleActivate();
        onResume();
      } else if (e == AppEvent::Deactivate) {
        handleDeactivate();
      } else if (e == AppEvent::Close) {
        // Leaving by the desktop's way keeps the game as Yes in the exit dialog does.
        if (once) saveFun();
      }
    });
    rt().onKey("handleKeys", [this](HardwareKey k) { handleKeys(k); });
    handleActivate();
    // The player's settings: a wrong value is said once, the volumes go to the sound.
    reportBadPlayerPrefs();
    applyPlayerVolumes();
  }
}

// ---- frame 2: the title -----------------------------------------------------

void Ads::enterTitle() {
  stop();
  LoaderAdShow = false;
  disposeFullScreenAd();
  requestFullScreenAd();
  MyVar::onLoaderStart = true;
  bindPress("play_btn", "playNow1", &Ads::playOrAsk);
  auto& note = needAs<TextField>("save_note");
  note.setText(saveFailed ? "Your progress could not be saved: the disk is full or read-only."
                          : "");
  note.setVisible(saveFailed);
  Clip& load = need("loadbtn");
  load.setVisible(false);
  if (saveExists()) {
    load.gotoAndStop(2);
    load.setVisible(true);
    bindClick("loadbtn", "loadbtn_fun", &Ads::loadbtn_fun);
  }
  bindPress("menubtn1", "menubtnFun1", &Ads::menubtnFun1);
  bindClick("menubg1/more_btn", "moreGames", &Ads::moreGames);
  showLink(need("menubg1/more_btn"), settings().moreGamesAddress);
  bindClick("menubg1/hm_btn", "hm_fun", &Ads::hm_fun);
}

void Ads::playNow1() {
  MyVar::reset_fun();
  clearSave();
  Clip& n = need("nMc");
  n.gotoAndStop("a1");
  n.setVisible(true);
  need("play_btn").off(EventType::Press, "playNow1");
  resetvaribl();
  gametimePause = false;
  gameStatus = false;
  gotoAndStop("instrcutionpage");
}

// ---- frame 3: the instructions ------------------------------------------------

void Ads::enterInstructions() {
  stop();
  EnabledFunc();
  bindPress("menubtn1", "menubtnFun1", &Ads::menubtnFun1);
  bindClick("more_btn", "moreGames", &Ads::moreGames);
  bindPress("games_btn", "gamesPage", &Ads::gamesPage);
  showLink(need("more_btn"), settings().moreGamesAddress);
  showLink(need("games_btn"), settings().gamesPageAddress);
  bindPress("next_btn", "nxtpage", &Ads::nxtpage);
}

void Ads::nxtpage() {
  gametimeStart = true;
  gameStatus = false;
  timeCnt = 0;
  ef_mut = false;  // every new game starts with sound on
  MyVar::monopen = true;
  requestBanner();
  initAds();
  gotoAndStop("main");
}

// ---- the one-time set-up of a running game ----------------------------------

void Ads::coomonfunscalls() {
  if (once) {
    introduceClock();  // a later scene entry: what the boxes count, if still unsaid
    return;
  }
  EnabledFunc();
  once = true;
  // A fresh music object for this game; it loops unless all sound is off.
  bgSndObj = kMusicName;
  if (!ef_mut) BgonFun();
  rt().clearTimer(gid);
  gid = rt().setInterval(1000, ref(), [this] { gametimer(); });
  showClock();
  hudLinesSaid = -1;
  rt().setTimeout(1000, ref(), [this] {
    hudLinesSaid = std::max(hudLinesSaid, 0);
    introduceClock();
  });
  bindPress("Right_btn", "Right_btnFun", &Ads::Right_btnFun);
  bindPress("Left_btn", "Left_btnFun", &Ads::Left_btnFun);
  bindPress("Down_btn", "Down_btnFun", &Ads::Down_btnFun);
  bindClick("Up_btn", "Up_btnFun", &Ads::Up_btnFun);
  bindPress("menubtn", "menubtnFun", &Ads::menubtnFun);
  need("ntxt").gotoAndStop("end");
  refreshCounters();
  inventrys();
  requestBanner();
  if (!array.empty()) placeIconsFromArray();
  need("ntxt").gotoAndStop("end");
  inventrys();
  bindWalkthrough();
  bindClick("menubg/more_btn", "moreGames", &Ads::moreGames);
  showLink(need("menubg/more_btn"), settings().moreGamesAddress);
  bindClick("menubg/hm_btn", "mg_btn", &Ads::mg_btn);
}

// ---- the in-game menu ------------------------------------------------------------

void Ads::menubtnFun() {
  playSound("button");
  clearSelectionIcons();
  gametimePause = true;
  need("menubg").setPos(0, 0);
}

void Ads::menuTween() {
  playSound("button");
  gametimePause = false;
  setupBanner();
  requestBanner();
  need("menubg").setPos(0, -700);
}

void Ads::mg_btn() {
  playSound("button");
  clearSelectionIcons();
  gametimeStart = false;
  disposeBanner();
  stopAllSound();
  rt().clearTimer(tInt);
  rt().clearTimer(gid);
  need("menubg").setPos(0, -700);
  saveFun();
  gotoAndStop("playpage");
}

// ---- the title menu ----------------------------------------------------------------

void Ads::menubtnFun1() { need("menubg1").setPos(0, 0); }

void Ads::hideTitleMenu(double y) { need("menubg1").setPos(0, y); }

void Ads::hm_fun() { hideTitleMenu(-750); }

void Ads::showInstructions(bool show) {
  Clip& i = need("insbg");
  i.setPos(0, show ? 0 : -700);
  raiseToTop(&i);
}

// ---- frame 11: the final screen ---------------------------------------------------------

void Ads::enterFinal() {
  stop();
  EnabledFunc();
  Clip& n = need("nMc");
  n.gotoAndStop("a1");
  n.setVisible(false);
  gametimeStart = false;
  rt().clearTimer(gid);
  rt().clearTimer(tInt);
  gameStatus = true;
  stopAllSound();
  disposeBanner();
  auto& t = needAs<TextField>("total_txt");
  myFormat = TextStyle{};
  TextStyle st = t.style();
  st.font = Font::Sans;
  t.setStyle(st);
  t.setText(std::to_string(score));
  needAs<TextField>("hints_txt").setText("Hints: " + std::to_string(hintsUsed()));
  bindPress("again_btn", "playNow", &Ads::playNow);
}

void Ads::playNow() {
  resetvaribl();
  gameStatus = false;
  MyVar::reset_fun();
  clearSave();
  gametimeStart = false;
  gotoAndStop("playpage");
}

// ---- reading fields by name ----------------------------------------------------------------

namespace {
std::string show(bool v) { return v ? "true" : "false"; }
std::string show(int v) { return std::to_string(v); }
std::string show(unsigned v) { return std::to_string(v); }
std::string show(double v) { return formatNumber(v); }
std::string show(const std::string& v) { return v; }
std::string show(const std::optional<std::string>& v) { return v ? *v : "null"; }
std::string show(const ClipRef& r) { return r.get() ? r.get()->name() : "null"; }
template <class T>
std::string show(const std::vector<T>& v) {
  std::string s;
  for (auto& e : v) {
    if (!s.empty()) s += ",";
    s += show(e);
  }
  return s.empty() ? "-" : s;
}

template <bool kShown, class T>
bool showRow(const T& v, std::string* out) {
  if constexpr (kShown) *out = show(v);
  return kShown;
}
}  // namespace

bool Ads::describe(const std::string& name, std::string* out) const {
#define FH_SHOW_ROW(type, f, init, reset, save, shown, meaning) \
  if (name == #f) return showRow<field::shown>(f, out);
  FH_ADS_FIELDS(FH_SHOW_ROW)
#undef FH_SHOW_ROW
  return false;
}

}  // namespace fh
