#pragma once
// Fills the art catalogue from a folder of SVG files. No SDL: the headless
// game uses the catalogue for hit testing, the renderers for drawing.
//
// Every `<dir>/<id>.svg` (subfolders give ids like "icons/md3") adds the
// picture `id` covering its root viewBox, in local stage pixels, and records
// the file it came from for the rasteriser.
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace fh {

// Reads every *.svg under artDir into ArtCatalog::instance() (adding to what
// is there; an id read again is replaced). Returns how many were added. A
// file whose root has no usable viewBox (four numbers, positive width and
// height) is reported on stderr and skipped.
int loadArtCatalog(const std::string& artDir);

// The file picture `id` was read from, or "" when the loader has not seen it.
std::string artFilePath(const std::string& id);

// The viewBox of an SVG root element's attribute text ("-22 -22 44 44" or
// with commas), or nullopt when it is not four numbers with w and h > 0.
std::optional<Rect> parseViewBox(const std::string& text);

}  // namespace fh
