#pragma once
// Web addresses, advertising identifiers and the window's memory for
// pictures: settings, not logic. They live in the settings file installed
// with the game (assets/settings.json, or the file FERNHOLLOW_SETTINGS or
// --settings names), read once at start; the values below are the built-in
// ones, kept when the file is missing or broken.
//
// An address the publisher has not set is empty, and the control that would
// open it is not shown (linkShown); the house ads advertise the other title
// only when its address is set.
#include <string>
#include <string_view>

namespace fh {

struct Settings {
  std::string adAppId = "fernhollow-desktop";
  std::string bta = "fernhollow-banner";          // banner ad unit
  std::string ita = "fernhollow-interstitial";    // full-screen ad unit
  std::string my_VIDEO_ID;         // the walkthrough video (the scenes' walkthrough button)
  std::string moreGamesAddress;    // "More games": the store listing of our games
  std::string walkthroughAddress;  // the walkthrough web page (the menus' walkthrough button)
  std::string gamesPageAddress;    // "Our games": the games page
  std::string homePageAddress;     // our home page, on the final screen
  std::string otherGameAddress;    // the other title's store page: its link and its house ads
  // Megabytes of rasterised art the window keeps (16 to 4096); beyond it the
  // least recently used pictures go and are made again when next needed.
  int artBudgetMB = 96;
};

// The settings in force.
Settings& settings();

// Whether a control that opens `address` is shown: only when it is set.
inline bool linkShown(const std::string& address) { return !address.empty(); }

// Takes the settings from a settings file's text: a JSON object of the keys
// above, each a string but the budget, a whole number in its range (keys left
// out keep their value). On a malformed file
// changes nothing and returns false with *err saying what is wrong.
bool applySettings(std::string_view json, std::string* err);

}  // namespace fh
