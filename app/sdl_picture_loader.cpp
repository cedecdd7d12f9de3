/*
 * Decodes an image file into a PixelBuffer: SDL's decoded surface is converted to RGBA and copied
 * out, and a failed load, conversion or size check returns null with the reason in err when that
 * is given.
 */
#include "app/sdl_picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace fh {

std::shared_ptr<PixelBuffer> SdlPictureLoader::load(const std::string& path, std::string* err) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<PixelBuffer> {
    if (err) *err = why;
    return nullptr;
  };
  if (path.empty()) return fail("no file named");
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return fail(IMG_GetError());
  // RGBA32 is R, G, B, A in memory order whatever the machine's byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  // Released before the check, so a failed conversion frees it too.
  SDL_FreeSurface(raw);
  if (!rgba) return fail(SDL_GetError());
  if (rgba->w <= 0 || rgba->h <= 0) {
    SDL_FreeSurface(rgba);
    return fail("the picture is empty");
  }
  auto out = std::make_shared<PixelBuffer>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  const size_t rowBytes = size_t(rgba->w) * 4;
  // Row by row because SDL may pad rows: the source advances by pitch, which can exceed width
  // times 4, while only the pixels are copied.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out->at(0, y), src + size_t(y) * size_t(rgba->pitch), rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

void installSdlPictureLoader() { PictureLoader::setCurrent(std::make_shared<SdlPictureLoader>()); }

}  // namespace fh
