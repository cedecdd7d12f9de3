#pragma once
// Web addresses, advertising identifiers and the window's memory for
// pictures: settings, not logic. They live
// in the settings file installed with the game (assets/settings.json), read
// once at start; the values below are the built-in ones, kept when the file
// is missing or broken.
#include <string>
#include <string_view>

namespace fh {

struct Settings {
  std::string adAppId = "fernhollow-desktop";
  std::string bta = "fernhollow-banner";          // banner ad unit
  std::string ita = "fernhollow-interstitial";    // full-screen ad unit
  std::string my_VIDEO_ID = "https://fernhollow.example.org/walkthrough/video";
  std::string moreGamesAddress = "https://fernhollow.example.org/games";
  std::string walkthroughAddress = "https://fernhollow.example.org/walkthrough";
  std::string gamesPageAddress = "https://fernhollow.example.org/games";
  std::string homePageAddress = "https://fernhollow.example.org/";
  std::string otherGameAddress = "https://fernhollow.example.org/next";
  // Megabytes of rasterised art the window keeps (16 to 4096); beyond it the
  // least recently used pictures go and are made again when next needed.
  int artBudgetMB = 96;
};

// The settings in force.
Settings& settings();

// Takes the settings from a settings file's text: a JSON object of the keys
// above, each a string but the budget, a whole number in its range (keys left
// out keep their value). On a malformed file
// changes nothing and returns false with *err saying what is wrong.
bool applySettings(std::string_view json, std::string* err);

}  // namespace fh
