#pragma once
// Links: the outbound web addresses (more games, our games, the walkthrough
// page), the lightbulb and the walkthrough-video prompt. The root owns one
// and keeps the operations' names as one-line forwarders. An address that is
// not set opens nothing and its control is not shown.
#include <string>

namespace fh {

class Ads;
class Clip;

class Links {
 public:
  explicit Links(Ads& root) : root_(root) {}

  void open(const std::string& url);
  static void show(Clip& c, const std::string& address);
  void moreGames();
  void gamesPage();
  void walkthroughPage();  // walk
  void bindLightbulb();    // bindWalkthrough: the prompt hidden, the lightbulb armed
  void openVideoPrompt();  // walk_fun
  void answerVideoPrompt();  // playVideo

 private:
  Ads& root_;
};

}  // namespace fh
