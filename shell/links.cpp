// The outbound links, the lightbulb and the walkthrough-video prompt.
#include "shell/links.h"

#include "shell/ads.h"
#include "shell/hint_card.h"
#include "shell/my_var.h"
#include "shell/settings.h"

namespace fh {

void Links::open(const std::string& url) {
  if (linkShown(url)) rt().app().openUrl(url);
}

void Links::show(Clip& c, const std::string& address) { c.setVisible(linkShown(address)); }

void Links::moreGames() { open(settings().moreGamesAddress); }
void Links::gamesPage() { open(settings().gamesPageAddress); }

void Links::walkthroughPage() {
  root_.playSound("button");
  open(settings().walkthroughAddress);
}

void Links::bindLightbulb() {
  root_.need("watch_vid").setVisible(false);
  // The lightbulb opens the hint card; its last line leads to the prompt.
  root_.bindClick("walk_btn", "walk_fun", &Ads::hint_fun);
}

void Links::openVideoPrompt() {
  MyVar::Hint_clicked = true;  // clock, countdown and music stand still
  root_.stopAllSound();
  Clip& w = root_.need("watch_vid");
  w.setVisible(true);
  root_.raiseToTop(&w);
}

void Links::answerVideoPrompt() {
  Clip& prompt = root_.need("watch_vid");
  if (MyVar::yes_Clicked) {
    MyVar::yes_Clicked = false;
    prompt.setVisible(false);
    if (MyVar::Hint_clicked) {
      MyVar::Hint_clicked = false;
      // The music comes back when the player returns from the browser.
      open(root_.my_VIDEO_ID);
    }
  } else if (MyVar::no_Clicked) {
    MyVar::no_Clicked = false;
    prompt.setVisible(false);
    MyVar::Hint_clicked = false;
    MyVar::yes_Clicked = false;
    root_.soundFun_new();
  }
}

void Ads::hint_fun() { openHintCard(); }

}  // namespace fh
