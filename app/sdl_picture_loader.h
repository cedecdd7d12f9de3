#pragma once
// Pictures from local files through SDL2_image: PNG, JPEG and SVG (the SVG
// rendered at the size its root element gives), converted to straight RGBA.
#include "engine/picture_loader.h"

namespace fh {

class SdlPictureLoader : public PictureLoader {
 public:
  std::shared_ptr<PixelBuffer> load(const std::string& path, std::string* err) override;
};

// Makes an SdlPictureLoader the current picture loader (call once at start-up).
void installSdlPictureLoader();

}  // namespace fh
