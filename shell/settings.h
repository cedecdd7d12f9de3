#pragma once
// Web addresses and advertising identifiers: settings, not logic. They live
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
};

// The settings in force.
Settings& settings();

// Takes the settings from a settings file's text: a JSON object of the keys
// above, each a string (keys left out keep their value). On a malformed file
// changes nothing and returns false with *err saying what is wrong.
bool applySettings(std::string_view json, std::string* err);

}  // namespace fh
