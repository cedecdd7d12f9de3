/*
 * Turns the JSON text of layouts into Layout values and keeps them in one table by class name.
 * parseLayouts first builds every layout of the text through layout, which calls child for each
 * child, and only then hands them to add, so an exception thrown while building leaves the table
 * as it was. Entries are replaced in place and not removed, so a pointer from find outlives a
 * reload, though what it points to changes.
 */
#include "engine/layout_library.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/clip.h"

namespace fh {

namespace {

// Layouts stay at one address for the whole run: clips keep pointers to them.
std::map<std::string, std::unique_ptr<Layout>, std::less<>>& table() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  // std::less<> lets find search with a string_view without making a string.
  static std::map<std::string, std::unique_ptr<Layout>, std::less<>> t;
  return t;
}

using Json = nlohmann::json;

// Carries only what is wrong with a field; parseLayouts puts the source and the class in front.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Only a missing key gives def. A value of another type, null included, throws, so a mistyped
// field is not taken for an absent one.
double num(const Json& o, const char* key, double def) {
  auto it = o.find(key);
  if (it == o.end()) return def;
  if (!it->is_number()) throw Bad(std::string("\"") + key + "\" must be a number");
  return it->get<double>();
}

std::string str(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end()) return "";
  if (!it->is_string()) throw Bad(std::string("\"") + key + "\" must be a string");
  return it->get<std::string>();
}

// Reads the six digits as one number with red highest: "#ff8000" gives 0xff8000.
uint32_t color(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') throw Bad("\"color\" must be \"#rrggbb\"");
  size_t used = 0;
  const unsigned long v = std::stoul(s.substr(1), &used, 16);
  // stoul stops at the first character that is no hex digit: "#12g456" reads 0x12 with used at 2,
  // and is refused here. When not even the first is a digit, stoul throws by itself.
  if (used != 6) throw Bad("\"color\" must be \"#rrggbb\"");
  return uint32_t(v);
}

ChildSpec child(const Json& c, int frames) {
  if (!c.is_object()) throw Bad("a child must be an object");
  // A field read further down must be listed here too, or files that use it are refused.
  static const char* kKnown[] = {"name", "cls", "art", "from", "to", "x", "y", "scale", "sx", "sy",
                                 "rot", "alpha", "keys", "text", "size", "color", "font", "bold",
                                 "align", "w", "h"};
  for (auto& [k, v] : c.items()) {
    bool known = false;
    for (const char* n : kKnown) known = known || k == n;
    if (!known) throw Bad("unknown child field \"" + k + "\"");
  }
  ChildSpec s;
  s.name = str(c, "name");
  s.cls = str(c, "cls");
  s.art = str(c, "art");
  // Frames count from 1 and both ends are included. In a layout of 10 frames, "from": 4 alone
  // gives 4..10, while "to": 12 throws. Fractions are cut off, so 2.9 means 2.
  s.from = int(num(c, "from", 1));
  s.to = int(num(c, "to", frames));
  if (s.from < 1 || s.to < s.from || s.to > frames)
    throw Bad("child \"" + s.name + "\": frames " + std::to_string(s.from) + ".." +
              std::to_string(s.to) + " outside 1.." + std::to_string(frames));
  // With "keys" present, the single placement fields (x, y, scale, sx, sy, rot, alpha) are not
  // read. Either branch leaves at least one key in s.keys.
  if (auto it = c.find("keys"); it != c.end()) {
    if (!it->is_array() || it->empty()) throw Bad("\"keys\" must be a list of keys");
    for (auto& k : *it) {
      if (!k.is_array() || k.size() < 3 || k.size() > 7)
        throw Bad("a key is [frame, x, y, sx, sy, rot, alpha]");
      for (auto& v : k)
        if (!v.is_number()) throw Bad("a key holds numbers only");
      Key key;
      key.frame = k[0].get<int>();
      key.x = k[1].get<double>();
      key.y = k[2].get<double>();
      if (k.size() > 3) key.scaleX = k[3].get<double>();
      // One scale serves both axes: [1, 10, 20, 2] scales by 2 and 2, [1, 10, 20, 2, 3] by 2 and
      // 3.
      key.scaleY = k.size() > 4 ? k[4].get<double>() : key.scaleX;
      if (k.size() > 5) key.rotation = k[5].get<double>();
      if (k.size() > 6) key.alpha = k[6].get<double>();
      // Strictly forward: frames 1, 5, 5 fail at the third key.
      if (!s.keys.empty() && key.frame <= s.keys.back().frame)
        throw Bad("child \"" + s.name + "\": keys must go forward in frames");
      s.keys.push_back(key);
    }
  } else {
    Key k;
    k.frame = s.from;
    k.x = num(c, "x", 0);
    k.y = num(c, "y", 0);
    // "scale" is the default for both axes and sx or sy overrides it: scale 2 with sy 3 gives 2
    // across and 3 down.
    const double sc = num(c, "scale", 1);
    k.scaleX = num(c, "sx", sc);
    k.scaleY = num(c, "sy", sc);
    k.rotation = num(c, "rot", 0);
    k.alpha = num(c, "alpha", 1);
    s.keys.push_back(k);
  }
  if (c.contains("text")) {
    s.text = str(c, "text");
    // Words alone are a text box; words on a picture or on a clip of a class
    // are that child's centred label, as wide as its picture unless w and h say.
    const bool label = !s.art.empty() || (!s.cls.empty() && s.cls != "TextField");
    if (!label) s.cls = "TextField";
    s.style.size = num(c, "size", 20);
    if (c.contains("color")) s.style.color = color(str(c, "color"));
    const std::string font = str(c, "font");
    if (font == "serif") s.style.font = Font::Serif;
    else if (!font.empty() && font != "sans") throw Bad("\"font\" is \"sans\" or \"serif\"");
    if (auto it = c.find("bold"); it != c.end()) s.style.bold = it->is_boolean() && it->get<bool>();
    const std::string align = str(c, "align");
    if (align.empty() || align == "center") s.style.align = Align::Center;
    else if (align == "left") s.style.align = Align::Left;
    else if (align == "right") s.style.align = Align::Right;
    else throw Bad("\"align\" is \"left\", \"center\" or \"right\"");
    // A text box always gets a rectangle. A label gets one only when w or h is given, and the
    // other then takes its default: w 120 alone gives 120 by 30.
    if (!label || c.contains("w") || c.contains("h"))
      s.box = Rect{0, 0, num(c, "w", 200), num(c, "h", 30)};
  }
  return s;
}

Layout layout(const Json& o) {
  if (!o.is_object()) throw Bad("a layout must be an object");
  for (auto& [k, v] : o.items())
    if (k != "frames" && k != "labels" && k != "art" && k != "stopped" && k != "children")
      throw Bad("unknown layout field \"" + k + "\"");
  Layout l;
  // Read before labels and children, which are both checked against it.
  l.frames = int(num(o, "frames", 1));
  if (l.frames < 1) throw Bad("\"frames\" must be 1 or more");
  l.art = str(o, "art");
  if (auto it = o.find("stopped"); it != o.end()) {
    if (!it->is_boolean()) throw Bad("\"stopped\" must be true or false");
    l.stopped = it->get<bool>();
  }
  if (auto it = o.find("labels"); it != o.end()) {
    if (!it->is_object()) throw Bad("\"labels\" must be an object: label -> frame");
    for (auto& [name, f] : it->items()) {
      // Must be written as an integer: 3.0 is refused here, though "frames" would take it.
      if (!f.is_number_integer() || f.get<int>() < 1 || f.get<int>() > l.frames)
        throw Bad("label \"" + name + "\" must name a frame 1.." + std::to_string(l.frames));
      // A JSON object is walked in name order, so labels are not sorted by frame.
      l.labels.push_back({f.get<int>(), name});
    }
  }
  if (auto it = o.find("children"); it != o.end()) {
    if (!it->is_array()) throw Bad("\"children\" must be a list");
    for (auto& c : *it) l.children.push_back(child(c, l.frames));
  }
  return l;
}

}  // namespace

void LayoutLibrary::add(const std::string& cls, Layout l) {
  // A new name gets an empty slot, which is how the test below tells a first layout from a reload.
  auto& slot = table()[cls];
  if (slot) {
    *slot = std::move(l);  // a reload: clips built from the old one keep a valid pointer
  } else {
    slot = std::make_unique<Layout>(std::move(l));
  }
  // Layout-only classes are plain clips; a C++ class of the same name keeps its own factory.
  if (!Clip::isRegistered(cls)) {
    // The factory keeps the name and looks the layout up for each clip it makes. A C++ class has
    // to be registered before its layout is added for the check above to see it.
    Clip::registerClass(cls, [cls] {
      auto c = std::make_unique<Clip>(LayoutLibrary::find(cls));
      c->setClassName(cls);
      return c;
    });
  }
}

// The table owns the result; callers must not delete it.
const Layout* LayoutLibrary::find(std::string_view cls) {
  auto it = table().find(cls);
  return it == table().end() ? nullptr : it->second.get();
}

std::vector<std::string> LayoutLibrary::names() {
  std::vector<std::string> out;
  for (auto& [k, v] : table()) out.push_back(k);
  return out;
}

bool parseLayouts(std::string_view text, const std::string& source, std::string* err) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (err) *err = source + ": not a JSON object of layouts";
    return false;
  }
  std::vector<std::pair<std::string, Layout>> parsed;
  for (auto& [cls, o] : doc.items()) {
    // Catches std::exception rather than Bad, because stoul and the JSON library throw types of
    // their own.
    try {
      parsed.emplace_back(cls, layout(o));
    } catch (const std::exception& e) {
      if (err) *err = source + ": " + cls + ": " + e.what();
      return false;
    }
  }
  for (auto& [cls, l] : parsed) LayoutLibrary::add(cls, std::move(l));
  return true;
}

}  // namespace fh
