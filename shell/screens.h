#pragma once
// Screens: the root's frames and the flow between them: the loader, the
// title and its menu, the instructions, the one-time set-up of a running
// game, the in-game menu and the final screen. The root owns one and keeps
// the operations' names as one-line forwarders; the state the flow reads
// and writes is in the root's table (shell/ads_fields.h).
namespace fh {

class Ads;

class Screens {
 public:
  explicit Screens(Ads& root) : root_(root) {}

  // Frame actions of the root.
  void enterLoader();
  void enterTitle();
  void enterInstructions();
  void enterFinal();

  void newGame();           // playNow1
  void next();              // nxtpage
  void setUpGame();         // coomonfunscalls
  void openGameMenu();      // menubtnFun
  void closeGameMenu();     // menuTween
  void home();              // mg_btn
  void openTitleMenu();     // menubtnFun1
  void hideTitleMenu(double y);
  void playAgain();         // playNow
  void showInstructions(bool show);

 private:
  Ads& root_;
  bool handlersRegistered_ = false;
};

}  // namespace fh
