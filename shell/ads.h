#pragma once
// Ads: the root controller. One clip of eleven frames, one screen each:
// 1 loader, 2 "playpage" (title), 3 "instrcutionpage", 4..10 the scenes
// "main", "f1".."f6", 11 "finalpages". It holds the state of the running game
// that is not progress (clock, score, inventory order, arrow targets, timer
// handles, mute settings, ad steps) and every operation the clips call on
// the root by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.h"
#include "engine/runtime.h"
#include "engine/text_style.h"
#include "shell/ad_placements.h"
#include "shell/ads_fields.h"
#include "shell/game_clock.h"
#include "shell/game_sound.h"
#include "shell/lifecycle.h"
#include "shell/links.h"
#include "shell/screens.h"
#include "inventory/inventory.h"

namespace fh {

class TextField;
class KeyValueStore;

// The first key of a save record that Continue cannot use ("" when it can):
// a lastFrame that is no scene (4..10), an `array` that is not a list of at
// most 22 distinct ids 1..40, a counter that is not a whole number in its range,
// a flag that is not a Boolean.
std::string saveProblem(const KeyValueStore& so);

class Ads;
// The root's answers to what the inventory asks (shell/inventory_host.cpp).
std::unique_ptr<InventoryHost> inventoryHost(Ads& root);

class Ads : public Clip {
 public:
  explicit Ads(const std::string& cls);
  // The root of the running game (the stage's root clip), or nullptr.
  static Ads* instance();

  // A child of the root that must be there ("menubg/hm_btn" walks down): a
  // missing one, or one of another class, is a broken layout; it is reported
  // with the class and the child's name and stops the program, in every build.
  Clip& need(std::string_view name) const;
  template <class T>
  T& needAs(std::string_view name) const {
    T* t = dynamic_cast<T*>(&need(name));
    if (!t) brokenLayout(name, "is not of the class the code expects");
    return *t;
  }
  [[noreturn]] void brokenLayout(std::string_view name, const char* what) const;
  // Hand cursor and one handler on a child that must be there.
  void bindPress(std::string_view child, const char* key, void (Ads::*fn)());
  void bindClick(std::string_view child, const char* key, void (Ads::*fn)());

  // ---- fields: the table in shell/ads_fields.h (At launch values; the
  // settings' bta, ita and my_VIDEO_ID and the sound switch are given by the
  // constructor) ----
#define FH_ADS_DECLARE(type, name, init, reset, save, shown, meaning) type name = init;
  FH_ADS_FIELDS(FH_ADS_DECLARE)
#undef FH_ADS_DECLARE

 private:
  // After the fields: the held list it keeps is the table's `array`.
  Inventory inventory_{*this, inventoryHost(*this), array};

 public:

  // ---- screen flow: the root's Screens (shell/screens.h) ------------------
  void EnabledFunc();   // input on for the whole tree
  void DisabledFunc();  // input off for the whole tree (one switch, not a count)
  void resetvaribl();
  void playNow1() { screens_.newGame(); }  // Play on the title: New Game
  void playOrAsk();     // Play's press: New Game, or over a saved game the question first
  void loadbtn_fun();   // Continue on the title
  void nxtpage() { screens_.next(); }  // Next on the instructions
  void coomonfunscalls() { screens_.setUpGame(); }
  void menubtnFun() { screens_.openGameMenu(); }
  void menuTween() { screens_.closeGameMenu(); }
  void mg_btn() { screens_.home(); }  // Home from the in-game menu
  void menubtnFun1() { screens_.openTitleMenu(); }
  void hm_fun() { screens_.hideTitleMenu(-750); }  // the title menu's home button
  void hideTitleMenu(double y) { screens_.hideTitleMenu(y); }
  void playNow() { screens_.playAgain(); }  // Play Again on the final screen
  void showInstructions(bool show) { screens_.showInstructions(show); }

  // ---- scene navigation --------------------------------------------------
  void Left_btnFun();
  void Right_btnFun();
  void Up_btnFun();
  bool upLeadsSomewhere() const;  // Up has a target (or the player wants the old look)
  void Down_btnFun();

  // ---- save record -------------------------------------------------------
  void saveFun();
  void loadFun();
  // Saves after every step of progress during play, at most once a second.
  void armAutosave();
  void clearSave();
  bool saveExists();

  // ---- clock and score: the root's GameClock (shell/game_clock.h) --------
  void gametimer() { clock_.tick(); }
  void initAds() { clock_.startOrStopCountdown(); }
  void timerFun() { clock_.countdownTick(); }
  void startCountdown() { clock_.startCountdown(); }
  bool clockPaused() const { return clock_.paused(); }
  // The clock and the countdown show the game's values now (a continued game's at once).
  void showClock() { clock_.show(); }
  // Once a game: a line on what each of the two boxes counts, the clock's
  // then the hourglass's, from a second into the game (when the countdown
  // first shows a number). hudLinesSaid counts them, -1 before that second;
  // it is not part of the save.
  void introduceClock() { clock_.introduce(); }
  // A tap on the clock's or the hourglass's box says its line again.
  void armClockTaps() { clock_.armTaps(); }

  // ---- sound -------------------------------------------------------------
  // The root's GameSound (shell/game_sound.h).
  void playSound(const std::string& name) { sound_.play(name); }
  void soundFun_new() { sound_.resumeMusic(); }
  void BgonFun() { sound_.startMusic(); }
  void stopAllSound() { sound_.stopAll(); }

  // ---- lifecycle, keys, exit dialog, connectivity -------------------------
  // The root's Lifecycle (shell/lifecycle.h).
  void handleActivate() { lifecycle_.activate(); }
  void onResume() { lifecycle_.resume(); }
  void handleDeactivate() { lifecycle_.deactivate(); }
  void handleKeys(HardwareKey k) { lifecycle_.key(k); }
  void ExitAdFun() { lifecycle_.askToExit(); }
  void ETween1() { lifecycle_.openExitDialog(); }  // the exit dialog opens
  void ETween2() { lifecycle_.exitYes(); }
  void ETween3() { lifecycle_.exitNo(); }
  void isConnectionOn() { lifecycle_.checkConnection(); }

  // ---- ad placements and links --------------------------------------------
  // The ad steps are the root's AdPlacements (shell/ad_placements.h).
  void setupBanner() { adPlacements_.setupBanner(); }
  void requestBanner() { adPlacements_.requestBanner(); }
  void disposeBanner() { adPlacements_.disposeBanner(); }
  void requestFullScreenAd() { adPlacements_.requestFullScreen(); }
  void showFullScreenAd() { adPlacements_.showFullScreen(); }
  void disposeFullScreenAd() { adPlacements_.disposeFullScreen(); }
  void onAdClosed(AdKind kind) { adPlacements_.onClosed(kind); }
  void onAdFailed(AdKind kind) { adPlacements_.onFailed(kind); }
  void onAdLoaded(AdKind kind) { adPlacements_.onLoaded(kind); }
  // The root's Links (shell/links.h).
  void openAddress(const std::string& url) { links_.open(url); }
  void moreGames() { links_.moreGames(); }
  void gamesPage() { links_.gamesPage(); }  // ours: the games page, from the instructions
  void walk() { links_.walkthroughPage(); }  // the walkthrough web page
  void walk_fun() { links_.openVideoPrompt(); }  // opens the walkthrough-video prompt
  void hint_fun();  // the lightbulb: opens the hint card (shell/hint_card.h)
  void playVideo() { links_.answerVideoPrompt(); }  // the prompt's answer
  void bindWalkthrough() { links_.bindLightbulb(); }

  // ---- inventory: the held list and the selection live in inventory/ ------
  Inventory& inventory() { return inventory_; }
  const Inventory& inventory() const { return inventory_; }
  // The design's operations the scenes, puzzles and shell call, by their names.
  Clip* icon(int id) const { return inventory_.icon(id); }  // md<id> in the bar's content
  void clearSelectionIcons() { inventory_.clearSelectionIcons(); }
  void prev() { inventory_.prev(); }
  void slotLayout() { inventory_.slotLayout(); }
  void subtakeInv(int id) { inventory_.subtakeInv(id); }
  void subtakeInv1(int id) { inventory_.subtakeInv1(id); }
  void coomonremo() { inventory_.coomonremo(); }
  void star_used_fun() { inventory_.removeItem(Item::Star); }
  void paperfun1() { inventory_.removeItem(Item::Paper2); }
  void paperfun2() { inventory_.removeItem(Item::Paper); }
  void stickfun() { inventory_.removeItem(Item::Stick); }
  void bookfun() { inventory_.removeItem(Item::Book1); }
  void addfun();  // the stone comes back unless all three targets are hit
  void same_obj_funs() { inventory_.same_obj_funs(); }
  void icon_text() { inventory_.writeCount(idOf(Item::Star)); }
  void icon_hitted_text() { inventory_.writeCount(idOf(Item::Star)); }
  void inventrys() { inventory_.inventrys(); }
  void pannalscontentclicks(Clip& icon) { inventory_.pannalscontentclicks(icon); }
  void btncloserfuns() { inventory_.btncloserfuns(); }

  // The driver reads root fields by name: "true"/"false", numbers, text, "null".
  bool describe(const std::string& name, std::string* out) const;

 private:
  AdPlacements adPlacements_{*this};
  GameClock clock_{*this};
  GameSound sound_{*this};
  Lifecycle lifecycle_{*this};
  Links links_{*this};
  Screens screens_{*this};
  std::string autosavePrint_;     // the progress the last autosave (or the start) saw
  double lastAutosaveMs_ = -1;
  void enterScene(int frame);
};

// What the caption says of the clock and of the countdown's hourglass.
extern const char* const kClockLine;
extern const char* const kHourglassLine;
extern const char* const kHourglassTurnLine;  // said when the countdown reaches 0
// The hourglass's line is two rows long and the only word on what its box
// is: it stays long enough to read twice over.
inline constexpr double kHourglassMs = 3600;

}  // namespace fh
