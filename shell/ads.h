#pragma once
// Ads: the root controller. One clip of eleven frames, one screen each:
// 1 loader, 2 "playpage" (title), 3 "instrcutionpage", 4..10 the scenes
// "main", "f1".."f6", 11 "finalpages". It holds the state of the running game
// that is not progress (clock, score, inventory order, arrow targets, timer
// handles, mute settings, ad steps) and every operation the clips call on
// the root by name.
#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/runtime.h"
#include "engine/text_style.h"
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
  // Declared first: the held list `array` below is the inventory's own.
  Inventory inventory_{*this, inventoryHost(*this)};

 public:
  explicit Ads(const std::string& cls);
  // The root of the running game (the stage's root clip), or nullptr.
  static Ads* instance();

  // ---- fields (At launch values; resetvaribl gives the New game ones) ----
  bool hasWifi = false;
  bool hasMobile = false;
  bool adStatus = false;
  bool gametimePause = false;
  bool gameStatus = false;
  TimerId tInt = 0;
  double timeCnt = 0;
  bool gameInterPause = false;
  bool timedeactive = false;
  bool gametimeStart = false;
  bool ExitAdShow = false;
  bool isBackground = false;
  bool bg_mut = false;
  bool ef_mut = false;
  std::string Ustr, Rstr, Tstr;
  std::string bgSndObj;  // library name of the music object; empty: none
  ChannelId bgChannel = -1;
  TimerId gid = 0;
  TimerId cleartimer = 0;
  std::vector<double> backArray;
  std::vector<int>& array = inventory_.held;  // item ids in the bar, newest first
  ClipRef sizingMc;
  ClipRef dummyclip;
  std::optional<std::string> min, sec;
  int ksk = 0;
  int objectTaken = 0;
  int timerunss = 0;
  std::string subSoundObj;
  ChannelId subSoundChannel = -1;
  int score = 0;
  bool once = false;
  // The last item taken in hand, its icon and the flying copy: written by the
  // inventory at each selection, never read as the selection.
  ClipRef anothermov;
  int ans = 0;
  std::optional<std::string> pFrame;
  TextStyle myFormat;
  int gesec = 0;
  std::vector<double> puzzlearry, arr, dummyarry;
  int sub = 0, mm = 0;
  std::vector<std::string> clueArr{""};
  int total = 40;
  bool LoaderAdShow = false;
  std::string bta, ita, my_VIDEO_ID;
  // Ours: the last save or clear of the save could not reach the disk (a
  // full or read-only disk); the title says so until one succeeds.
  bool saveFailed = false;
  // Ours: what the game's voice has already said once in this game (the first
  // look at a token board tells how it moves). Presentation only: never saved,
  // emptied on New Game.
  std::vector<std::string> saidOnce;
  // Ours: the clues the notebook has noted in this game (ClueId values, in the
  // order shown). Presentation only: never saved, emptied on New Game.
  std::vector<int> cluesNoted;

  // ---- screen flow -------------------------------------------------------
  void EnabledFunc();   // input on for the whole tree
  void DisabledFunc();  // input off for the whole tree (one switch, not a count)
  void resetvaribl();
  void playNow1();      // Play on the title: New Game
  void playOrAsk();     // Play's press: New Game, or over a saved game the question first
  void loadbtn_fun();   // Continue on the title
  void nxtpage();       // Next on the instructions
  void coomonfunscalls();
  void menubtnFun();    // open the in-game menu
  void menuTween();     // close it
  void mg_btn();        // Home from the in-game menu
  void menubtnFun1();   // open the title menu
  void hm_fun();        // the title menu's home button
  void hideTitleMenu(double y);
  void playNow();       // Play Again on the final screen
  void showInstructions(bool show);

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

  // ---- clock and score ---------------------------------------------------
  void gametimer();
  void initAds();
  void timerFun();
  void startCountdown();
  bool clockPaused() const;
  // The clock and the countdown show the game's values now (a continued game's at once).
  void showClock();
  // Once a game: a line on what each of the two boxes counts, the clock's
  // then the hourglass's, from a second into the game (when the countdown
  // first shows a number). hudLinesSaid counts them, -1 before that second;
  // it is not part of the save.
  void introduceClock();
  int hudLinesSaid = -1;

  // ---- sound -------------------------------------------------------------
  void playSound(const std::string& name);
  void soundFun_new();
  void BgonFun();
  void stopAllSound();

  // ---- lifecycle, keys, exit dialog, connectivity -------------------------
  void handleActivate();
  void onResume();
  void handleDeactivate();
  void handleKeys(HardwareKey k);
  void ExitAdFun();
  void ETween1();
  void ETween2();
  void ETween3();
  void isConnectionOn();

  // ---- ad placements and links --------------------------------------------
  void setupBanner();
  void requestBanner();
  void disposeBanner();
  void requestFullScreenAd();
  void showFullScreenAd();
  void disposeFullScreenAd();
  void onAdClosed(AdKind kind);
  void onAdFailed(AdKind kind);
  void onAdLoaded(AdKind kind);
  void openAddress(const std::string& url);
  void moreGames();
  void gamesPage();  // ours: the games page, from the instructions
  void walk();       // the walkthrough web page
  void walk_fun();   // opens the walkthrough-video prompt
  void hint_fun();   // the lightbulb: opens the hint card (shell/hint_card.h)
  void playVideo();  // the prompt's answer
  void bindWalkthrough();

  // ---- inventory: the held list and the selection live in inventory/ ------
  Inventory& inventory() { return inventory_; }
  const Inventory& inventory() const { return inventory_; }
  // The design's operations the scenes, puzzles and shell call, by their names.
  Clip* icon(int id) const { return inventory_.icon(id); }  // md<id> in the bar's content
  void refreshCounters() { same_obj_funs(); }
  void placeIconsFromArray() { slotLayout(); }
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
  std::string autosavePrint_;     // the progress the last autosave (or the start) saw
  double lastAutosaveMs_ = -1;
  void enterLoader();
  void enterTitle();
  void enterInstructions();
  void enterScene(int frame);
  void enterFinal();
  void bindPress(const char* child, const char* key, void (Ads::*fn)());
  void bindClick(Clip* c, const char* key, void (Ads::*fn)());
  // A link control shows only when the address it opens is set.
  static void showLink(Clip* c, const std::string& address);
  TextField* text(const char* name) const;
  bool handlersRegistered_ = false;
};

// What the caption says of the clock and of the countdown's hourglass.
extern const char* const kClockLine;
extern const char* const kHourglassLine;

}  // namespace fh
