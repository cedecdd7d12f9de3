/*
 * Holds the program's one settings object, built on the first call of settings(), and updates it
 * from JSON text. applySettings edits a copy and stores it after every key has passed, so a
 * refused document changes nothing. Keys the document leaves out keep their current values, which
 * lets several documents be applied in turn.
 */
#include "shell/settings.h"

#include <nlohmann/json.hpp>

namespace fh {

Settings& settings() {
  static Settings s;
  return s;
}

bool applySettings(std::string_view text, std::string* err) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (err) *err = "not a JSON object";
    return false;
  }
  Settings next = settings();
  const struct {
    const char* key;
    std::string Settings::*field;
  } kKeys[] = {{"adAppId", &Settings::adAppId},
               {"bta", &Settings::bta},
               {"ita", &Settings::ita},
               {"my_VIDEO_ID", &Settings::my_VIDEO_ID},
               {"moreGamesAddress", &Settings::moreGamesAddress},
               {"walkthroughAddress", &Settings::walkthroughAddress},
               {"gamesPageAddress", &Settings::gamesPageAddress},
               {"homePageAddress", &Settings::homePageAddress},
               {"otherGameAddress", &Settings::otherGameAddress}};
  for (auto& [key, value] : doc.items()) {
    if (key == "artBudgetMB") {
      // The type test comes first so that get is reached just for integers: 16 and 4096 pass,
      // while 64.5 and "64" are refused.
      if (!value.is_number_integer() || value.get<long long>() < 16 ||
          value.get<long long>() > 4096) {
        if (err) *err = "\"artBudgetMB\" must be a whole number from 16 to 4096";
        return false;
      }
      next.artBudgetMB = value.get<int>();
      continue;
    }
    bool known = false;
    for (const auto& k : kKeys) {
      if (key != k.key) continue;
      known = true;
      if (!value.is_string()) {
        if (err) *err = "\"" + key + "\" must be a string";
        return false;
      }
      next.*k.field = value.get<std::string>();
    }
    if (!known) {
      if (err) *err = "unknown setting \"" + key + "\"";
      return false;
    }
  }
  settings() = std::move(next);
  return true;
}

}  // namespace fh
