#pragma once
// Web addresses and advertising identifiers. They are settings of the build,
// not logic: change them here.
#include <string>

namespace fh::settings {

inline const std::string adAppId = "fernhollow-desktop";
inline const std::string bannerUnit = "fernhollow-banner";      // `bta`
inline const std::string fullScreenUnit = "fernhollow-interstitial";  // `ita`
inline const std::string moreGamesAddress = "https://fernhollow.example.org/games";
inline const std::string walkthroughAddress = "https://fernhollow.example.org/walkthrough";
inline const std::string gamesPageAddress = "https://fernhollow.example.org/games";
inline const std::string homePageAddress = "https://fernhollow.example.org/";
inline const std::string otherGameAddress = "https://fernhollow.example.org/next";
inline const std::string videoAddress = "https://fernhollow.example.org/walkthrough/video";  // `my_VIDEO_ID`

}  // namespace fh::settings
