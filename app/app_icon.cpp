/*
 * Locates the icon's SVG, decodes it at the requested size, then converts the pixel format.
 */
#include "app/app_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "app/game_boot.h"

namespace fh {

std::string appIconPath() { return assetDir() + "/icon/fernhollow.svg"; }

SDL_Surface* loadAppIcon(const std::string& svgPath, int size) {
  SDL_RWops* rw = SDL_RWFromFile(svgPath.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, size, size);
  // Closed before the check, so a failed decode leaks no stream.
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  // A failed conversion also yields nullptr.
  SDL_FreeSurface(raw);
  return rgba;
}

}  // namespace fh
