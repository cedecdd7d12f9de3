// The browser build has no XML library; the game never hands the snow a
// background list, so the browser has no reader for one. Tests of the
// reader run in the desktop build (effects/snow_background_xml.cpp).
#include "effects/snow_backgrounds.h"

namespace fh {

bool parseBackgroundList(std::string_view, std::vector<SnowBackground>& out, std::string* err) {
  out.clear();
  if (err) *err = "background lists are not read in the browser build";
  return false;
}

}  // namespace fh
