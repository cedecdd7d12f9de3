// The root controller: its frames, the screen flow between them and the
// one-time set-up of a running game.
#include <algorithm>

#include "shell/ads.h"

#include "engine/text_field.h"
#include "shell/hint_card.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"
#include "shell/settings.h"
#include "shell/sound_library.h"

namespace fh {

// The root's eleven frames and the screen elements on them are its layout
// (assets/layouts/screens.json); overlays start parked above the screen.
const bool kAdsRegistered = registerGameClip<Ads>("Ads");

Ads::Ads(const std::string& cls) : Clip(cls) {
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

TextField* Ads::text(const char* name) const { return findAs<TextField>(name); }

void Ads::bindPress(const char* child, const char* key, void (Ads::*fn)()) {
  Clip* c = findChild(child);
  if (!c) return;
  c->setButtonMode(true);
  c->on(EventType::Press, key, [this, fn](const PointerEvent&) { (this->*fn)(); });
}

void Ads::bindClick(Clip* c, const char* key, void (Ads::*fn)()) {
  if (!c) return;
  c->setButtonMode(true);
  c->on(EventType::Click, key, [this, fn](const PointerEvent&) { (this->*fn)(); });
}

void Ads::EnabledFunc() { rt().stage().setInputLocked(false); }
void Ads::DisabledFunc() { rt().stage().setInputLocked(true); }

void Ads::resetvaribl() {
  backArray.clear();
  array.clear();
  objectTaken = 0;
  timerunss = 0;
  score = 0;
  once = false;
  ans = 0;
  gesec = 0;
  puzzlearry.clear();
  arr.clear();
  dummyarry.clear();
  sub = 0;
  mm = 0;
  clueArr = {""};
  total = 40;
  saidOnce.clear();
  cluesNoted.clear();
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
  if (auto* note = findAs<TextField>("save_note")) {
    note->setText(saveFailed ? "Your progress could not be saved: the disk is full or read-only." : "");
    note->setVisible(saveFailed);
  }
  if (Clip* load = findChild("loadbtn")) {
    load->setVisible(false);
    if (saveExists()) {
      load->gotoAndStop(2);
      load->setVisible(true);
      bindClick(load, "loadbtn_fun", &Ads::loadbtn_fun);
    }
  }
  bindPress("menubtn1", "menubtnFun1", &Ads::menubtnFun1);
  if (Clip* m = findChild("menubg1")) {
    bindClick(m->findChild("more_btn"), "moreGames", &Ads::moreGames);
    showLink(m->findChild("more_btn"), settings().moreGamesAddress);
    bindClick(m->findChild("hm_btn"), "hm_fun", &Ads::hm_fun);
  }
}

void Ads::playNow1() {
  MyVar::reset_fun();
  clearSave();
  if (Clip* n = findChild("nMc")) {
    n->gotoAndStop("a1");
    n->setVisible(true);
  }
  if (Clip* p = findChild("play_btn")) p->off(EventType::Press, "playNow1");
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
  bindClick(findChild("more_btn"), "moreGames", &Ads::moreGames);
  bindPress("games_btn", "gamesPage", &Ads::gamesPage);
  showLink(findChild("more_btn"), settings().moreGamesAddress);
  showLink(findChild("games_btn"), settings().gamesPageAddress);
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
  bindClick(findChild("Up_btn"), "Up_btnFun", &Ads::Up_btnFun);
  bindPress("menubtn", "menubtnFun", &Ads::menubtnFun);
  if (Clip* n = findChild("ntxt")) n->gotoAndStop("end");
  refreshCounters();
  inventrys();
  requestBanner();
  if (!array.empty()) placeIconsFromArray();
  if (Clip* n = findChild("ntxt")) n->gotoAndStop("end");
  inventrys();
  bindWalkthrough();
  if (Clip* m = findChild("menubg")) {
    bindClick(m->findChild("more_btn"), "moreGames", &Ads::moreGames);
    showLink(m->findChild("more_btn"), settings().moreGamesAddress);
    bindClick(m->findChild("hm_btn"), "mg_btn", &Ads::mg_btn);
  }
}

// ---- the in-game menu ------------------------------------------------------------

void Ads::menubtnFun() {
  playSound("button");
  clearSelectionIcons();
  gametimePause = true;
  if (Clip* m = findChild("menubg")) m->setPos(0, 0);
}

void Ads::menuTween() {
  playSound("button");
  gametimePause = false;
  setupBanner();
  requestBanner();
  if (Clip* m = findChild("menubg")) m->setPos(0, -700);
}

void Ads::mg_btn() {
  playSound("button");
  clearSelectionIcons();
  gametimeStart = false;
  disposeBanner();
  stopAllSound();
  rt().clearTimer(tInt);
  rt().clearTimer(gid);
  if (Clip* m = findChild("menubg")) m->setPos(0, -700);
  saveFun();
  gotoAndStop("playpage");
}

// ---- the title menu ----------------------------------------------------------------

void Ads::menubtnFun1() {
  if (Clip* m = findChild("menubg1")) m->setPos(0, 0);
}

void Ads::hideTitleMenu(double y) {
  if (Clip* m = findChild("menubg1")) m->setPos(0, y);
}

void Ads::hm_fun() { hideTitleMenu(-750); }

void Ads::showInstructions(bool show) {
  if (Clip* i = findChild("insbg")) {
    i->setPos(0, show ? 0 : -700);
    raiseToTop(i);
  }
}

// ---- frame 11: the final screen ---------------------------------------------------------

void Ads::enterFinal() {
  stop();
  EnabledFunc();
  if (Clip* n = findChild("nMc")) {
    n->gotoAndStop("a1");
    n->setVisible(false);
  }
  gametimeStart = false;
  rt().clearTimer(gid);
  rt().clearTimer(tInt);
  gameStatus = true;
  stopAllSound();
  disposeBanner();
  if (TextField* t = text("total_txt")) {
    myFormat = TextStyle{};
    TextStyle st = t->style();
    st.font = Font::Sans;
    t->setStyle(st);
    t->setText(std::to_string(score));
  }
  if (TextField* h = text("hints_txt")) h->setText("Hints: " + std::to_string(hintsUsed()));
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
}  // namespace

bool Ads::describe(const std::string& name, std::string* out) const {
#define FH_FIELD(f)      \
  if (name == #f) {      \
    *out = show(f);      \
    return true;         \
  }
  FH_FIELD(hasWifi) FH_FIELD(hasMobile) FH_FIELD(adStatus) FH_FIELD(gametimePause)
  FH_FIELD(gameStatus) FH_FIELD(tInt) FH_FIELD(timeCnt) FH_FIELD(gameInterPause)
  FH_FIELD(timedeactive) FH_FIELD(gametimeStart) FH_FIELD(ExitAdShow) FH_FIELD(isBackground)
  FH_FIELD(bg_mut) FH_FIELD(ef_mut) FH_FIELD(Ustr) FH_FIELD(Rstr) FH_FIELD(Tstr)
  FH_FIELD(bgSndObj) FH_FIELD(gid) FH_FIELD(backArray) FH_FIELD(array) FH_FIELD(dummyclip)
  FH_FIELD(min) FH_FIELD(sec) FH_FIELD(ksk) FH_FIELD(objectTaken) FH_FIELD(timerunss)
  FH_FIELD(subSoundObj) FH_FIELD(score) FH_FIELD(once) FH_FIELD(anothermov) FH_FIELD(ans)
  FH_FIELD(pFrame) FH_FIELD(gesec) FH_FIELD(puzzlearry) FH_FIELD(arr) FH_FIELD(dummyarry)
  FH_FIELD(sub) FH_FIELD(mm) FH_FIELD(clueArr) FH_FIELD(total) FH_FIELD(LoaderAdShow)
  FH_FIELD(bta) FH_FIELD(ita) FH_FIELD(my_VIDEO_ID)
#undef FH_FIELD
  return false;
}

}  // namespace fh
