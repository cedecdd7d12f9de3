#pragma once
// The game's application icon (assets/icon/fernhollow.svg): the log house in
// the snow with its window lit. The same picture is the window's icon, the
// task switcher's and, rendered at the usual sizes, the desktop's.
#include <string>

struct SDL_Surface;

namespace fh {

// The icon's SVG file in the game's data folder.
std::string appIconPath();
// The icon rasterised at size x size pixels (RGBA), or nullptr when the file
// cannot be read; the caller frees it with SDL_FreeSurface.
SDL_Surface* loadAppIcon(const std::string& svgPath, int size);

}  // namespace fh
