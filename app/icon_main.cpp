// fernhollow-icon: renders the application icon's SVG to PNGs for the
// desktop's icon theme, with the same rasteriser the window uses.
//
//   fernhollow-icon IN.svg OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE.png
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: fernhollow-icon IN.svg OUT_DIR SIZE...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 2048) {
      std::fprintf(stderr, "fernhollow-icon: bad size '%s'\n", argv[i]);
      return 2;
    }
    SDL_Surface* s = fh::loadAppIcon(argv[1], size);
    if (!s) {
      std::fprintf(stderr, "fernhollow-icon: cannot render %s\n", argv[1]);
      return 1;
    }
    const std::string out = std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
    const int rc = IMG_SavePNG(s, out.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
      std::fprintf(stderr, "fernhollow-icon: cannot write %s: %s\n", out.c_str(), IMG_GetError());
      return 1;
    }
  }
  return 0;
}
