// Reading the snow's background list from XML. Apart from the rest of the
// list's rules so that a build without an XML library (the browser's) can
// leave it out: the game itself never hands the snow a list.
#include <pugixml.hpp>

#include "effects/snow_backgrounds.h"

namespace fh {

bool parseBackgroundList(std::string_view xml, std::vector<SnowBackground>& out, std::string* err) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    if (err) *err = std::string(res.description()) + " at byte " + std::to_string(res.offset);
    return false;
  }
  const pugi::xml_node root = doc.document_element();
  if (!root) {
    if (err) *err = "no root element";
    return false;
  }
  // pugixml takes several top-level elements in its stride; XML does not.
  for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element) {
      if (err) *err = "more than one root element";
      return false;
    }
  }
  out.clear();
  auto text = [](const pugi::xml_node& n, const char* name) -> std::optional<std::string> {
    const pugi::xml_attribute a = n.attribute(name);
    if (!a) return std::nullopt;
    return std::string(a.value());
  };
  for (const pugi::xml_node& n : root.children()) {
    if (n.type() != pugi::node_element) continue;
    out.push_back({text(n, "url"), text(n, "duration"), text(n, "wind"), text(n, "gravity")});
  }
  return true;
}

}  // namespace fh
