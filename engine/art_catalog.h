#pragma once
// Which pictures exist and the local-space rectangle each one covers.
// A picture is drawn with its own origin at the clip's origin; its
// rectangle is the SVG viewBox (so a viewBox of "-22 -22 44 44" is an icon
// centred on the clip). Backends fill the catalogue when they load the art.
#include <map>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace fh {

class ArtCatalog {
 public:
  static ArtCatalog& instance();
  void add(const std::string& id, Rect bounds) { items_[id] = bounds; }
  std::optional<Rect> bounds(const std::string& id) const {
    auto it = items_.find(id);
    if (it == items_.end()) return std::nullopt;
    return it->second;
  }
  bool has(const std::string& id) const { return items_.count(id) != 0; }
  const std::map<std::string, Rect>& all() const { return items_; }
  void clear() { items_.clear(); }

 private:
  std::map<std::string, Rect> items_;
};

}  // namespace fh
