// The root's frames and the flow between them, and the one-time set-up of a
// running game.
#include "shell/screens.h"

#include <algorithm>

#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/hint_card.h"
#include "shell/links.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"
#include "shell/settings.h"
#include "shell/sound_library.h"

namespace fh {

// ---- frame 1: the loader --------------------------------------------------

void Screens::enterLoader() {
  Ads& r = root_;
  r.isConnectionOn();
  r.stop();
  // Frame actions can run again, but the listeners and the settings set-up below belong to one run
  // of the root. The flag lives in Screens, so a second entry repeats only the two calls above.
  if (!handlersRegistered_) {
    handlersRegistered_ = true;
    // The root's listeners, dropped with it.
    rt().onAppEvent("isConnectionOn", r.ref(), [&root = root_](AppEvent e) {
      if (e == AppEvent::NetworkChange) root.isConnectionOn();
    });
    rt().onAppEvent("lifecycle", r.ref(), [&root = root_](AppEvent e) {
      if (e == AppEvent::Activate) {
        root.handleActivate();
        root.onResume();
      } else if (e == AppEvent::Deactivate) {
        root.handleDeactivate();
      } else if (e == AppEvent::Close) {
        // Leaving by the desktop's way keeps the game as Yes in the exit dialog does.
        if (root.once) root.saveFun();
      }
    });
    rt().onKey("handleKeys", r.ref(), [&root = root_](HardwareKey k) { root.handleKeys(k); });
    // Run once by hand, so the root does not depend on an Activate event to get this far; onResume
    // is left to real events.
    r.handleActivate();
    // The player's settings: a wrong value is said once, the volumes go to the sound.
    reportBadPlayerPrefs();
    applyPlayerVolumes();
  }
}

// ---- frame 2: the title -----------------------------------------------------

void Screens::enterTitle() {
  Ads& r = root_;
  r.stop();
  r.LoaderAdShow = false;
  r.disposeFullScreenAd();
  r.requestFullScreenAd();
  MyVar::onLoaderStart = true;
  r.bindPress("play_btn", "playNow1", &Ads::playOrAsk);
  auto& note = r.needAs<TextField>("save_note");
  // Written on each entry, the empty text included, so a note from an earlier visit does not stay.
  note.setText(r.saveFailed ? "Your progress could not be saved: the disk is full or read-only."
                            : "");
  note.setVisible(r.saveFailed);
  Clip& load = r.need("loadbtn");
  // Hidden first and shown only if a save exists: the title is entered again after playAgain(),
  // which clears the save.
  load.setVisible(false);
  if (r.saveExists()) {
    load.gotoAndStop(2);
    load.setVisible(true);
    r.bindClick("loadbtn", "loadbtn_fun", &Ads::loadbtn_fun);
  }
  r.bindPress("menubtn1", "menubtnFun1", &Ads::menubtnFun1);
  r.bindClick("menubg1/more_btn", "moreGames", &Ads::moreGames);
  Links::show(r.need("menubg1/more_btn"), settings().moreGamesAddress);
  r.bindClick("menubg1/hm_btn", "hm_fun", &Ads::hm_fun);
}

void Screens::newGame() {
  Ads& r = root_;
  MyVar::reset_fun();
  r.clearSave();
  Clip& n = r.need("nMc");
  n.gotoAndStop("a1");
  n.setVisible(true);
  // The key must match the one enterTitle() bound with; the next visit to the title binds the
  // press anew.
  r.need("play_btn").off(EventType::Press, "playNow1");
  r.resetvaribl();
  // openGameMenu() sets the pause and home() does not lift it itself, so a game begun from the
  // title after that must.
  r.gametimePause = false;
  r.gameStatus = false;
  r.gotoAndStop("instrcutionpage");
}

// ---- frame 3: the instructions ------------------------------------------------

void Screens::enterInstructions() {
  Ads& r = root_;
  r.stop();
  r.EnabledFunc();
  r.bindPress("menubtn1", "menubtnFun1", &Ads::menubtnFun1);
  r.bindClick("more_btn", "moreGames", &Ads::moreGames);
  r.bindPress("games_btn", "gamesPage", &Ads::gamesPage);
  Links::show(r.need("more_btn"), settings().moreGamesAddress);
  Links::show(r.need("games_btn"), settings().gamesPageAddress);
  r.bindPress("next_btn", "nxtpage", &Ads::nxtpage);
}

void Screens::next() {
  Ads& r = root_;
  // GameSound::resumeMusic() does nothing while this is false; home(), playAgain() and
  // enterFinal() turn it off again.
  r.gametimeStart = true;
  r.gameStatus = false;
  r.timeCnt = 0;
  r.ef_mut = false;  // every new game starts with sound on
  MyVar::monopen = true;
  r.requestBanner();
  r.initAds();
  r.gotoAndStop("main");
}

// ---- the one-time set-up of a running game ----------------------------------

void Screens::setUpGame() {
  Ads& r = root_;
  r.armClockTaps();
  // Everything below runs once for a game. The flag also tells the loader's Close handler that
  // there is a game to save.
  if (r.once) {
    r.introduceClock();  // a later scene entry: what the boxes count, if still unsaid
    return;
  }
  r.EnabledFunc();
  r.once = true;
  // A fresh music object for this game; it loops unless all sound is off.
  r.bgSndObj = kMusicName;
  if (!r.ef_mut) r.BgonFun();
  // Cleared before gid is overwritten: an older timer whose handle was lost could not be stopped,
  // and two of them would call gametimer() twice a second.
  rt().clearTimer(r.gid);
  r.gid = rt().setInterval(1000, r.ref(), [&root = root_] { root.gametimer(); });
  r.showClock();
  // Stays at -1 for the first second. The timeout then lifts it to at least 0 without lowering it:
  // -1 becomes 0, while a 2 reached meanwhile stays 2.
  r.hudLinesSaid = -1;
  rt().setTimeout(1000, r.ref(), [&root = root_] {
    root.hudLinesSaid = std::max(root.hudLinesSaid, 0);
    root.introduceClock();
  });
  r.bindPress("Right_btn", "Right_btnFun", &Ads::Right_btnFun);
  r.bindPress("Left_btn", "Left_btnFun", &Ads::Left_btnFun);
  r.bindPress("Down_btn", "Down_btnFun", &Ads::Down_btnFun);
  r.bindClick("Up_btn", "Up_btnFun", &Ads::Up_btnFun);
  r.bindPress("menubtn", "menubtnFun", &Ads::menubtnFun);
  r.need("ntxt").gotoAndStop("end");
  r.same_obj_funs();
  r.requestBanner();
  if (!r.array.empty()) r.slotLayout();
  r.inventrys();
  r.bindWalkthrough();
  r.bindClick("menubg/more_btn", "moreGames", &Ads::moreGames);
  Links::show(r.need("menubg/more_btn"), settings().moreGamesAddress);
  r.bindClick("menubg/hm_btn", "mg_btn", &Ads::mg_btn);
}

// ---- the in-game menu ------------------------------------------------------------

void Screens::openGameMenu() {
  Ads& r = root_;
  r.playSound("button");
  r.clearSelectionIcons();
  r.gametimePause = true;
  // The menu is opened by moving it into place; closeGameMenu() and home() park it at y = -700.
  r.need("menubg").setPos(0, 0);
}

void Screens::closeGameMenu() {
  Ads& r = root_;
  r.playSound("button");
  r.gametimePause = false;
  r.setupBanner();
  r.requestBanner();
  r.need("menubg").setPos(0, -700);
}

void Screens::home() {
  Ads& r = root_;
  r.playSound("button");
  r.clearSelectionIcons();
  r.gametimeStart = false;
  r.disposeBanner();
  r.stopAllSound();
  // Both timers stop before the frame changes, so neither fires on the title; setUpGame() starts
  // gid afresh when once is clear.
  rt().clearTimer(r.tInt);
  rt().clearTimer(r.gid);
  r.need("menubg").setPos(0, -700);
  // Must come before the jump: enterTitle() reads saveExists() and saveFailed to set up its load
  // button and note.
  r.saveFun();
  r.gotoAndStop("playpage");
}

// ---- the title menu ----------------------------------------------------------------

void Screens::openTitleMenu() { root_.need("menubg1").setPos(0, 0); }

void Screens::hideTitleMenu(double y) { root_.need("menubg1").setPos(0, y); }

void Screens::showInstructions(bool show) {
  Clip& i = root_.need("insbg");
  i.setPos(0, show ? 0 : -700);
  root_.raiseToTop(&i);
}

// ---- frame 11: the final screen ---------------------------------------------------------

void Screens::enterFinal() {
  Ads& r = root_;
  r.stop();
  r.EnabledFunc();
  Clip& n = r.need("nMc");
  n.gotoAndStop("a1");
  n.setVisible(false);
  r.gametimeStart = false;
  // The clock stops before the score is written below, so the total shown cannot fall behind a
  // later tick.
  rt().clearTimer(r.gid);
  rt().clearTimer(r.tInt);
  r.gameStatus = true;
  r.stopAllSound();
  r.disposeBanner();
  auto& t = r.needAs<TextField>("total_txt");
  r.myFormat = TextStyle{};
  // A copy of the field's own style with only the font replaced, so its other attributes are kept.
  TextStyle st = t.style();
  st.font = Font::Sans;
  t.setStyle(st);
  t.setText(std::to_string(r.score));
  r.needAs<TextField>("hints_txt").setText("Hints: " + std::to_string(hintsUsed()));
  r.bindPress("again_btn", "playNow", &Ads::playNow);
}

void Screens::playAgain() {
  Ads& r = root_;
  r.resetvaribl();
  r.gameStatus = false;
  MyVar::reset_fun();
  // With the save gone, the title reached below offers no load button. Unlike newGame(), this
  // returns to the title and not to the instructions.
  r.clearSave();
  r.gametimeStart = false;
  r.gotoAndStop("playpage");
}

}  // namespace fh
