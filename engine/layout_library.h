#pragma once
// Layouts of clip classes, looked up by class name. The house keeps its
// timelines as data (assets/layouts/*.json, see docs/LAYOUTS.md); the backend
// reads the files at start and hands their text to parseLayouts.
//
// A layout registered under a name that no C++ class claims becomes a plain
// clip class of its own, so a file can define small parts (a fluttering
// moth, a lid with two looks) and place them by name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout.h"

namespace fh {

class LayoutLibrary {
 public:
  // Registers (or replaces) the layout of a class.
  static void add(const std::string& cls, Layout l);
  // The layout of a class, or nullptr when none is registered.
  static const Layout* find(std::string_view cls);
  static std::vector<std::string> names();
};

// Parses one layouts file (an object: class name -> layout) and adds every
// layout. On a malformed file adds nothing and returns false, with *err
// naming the source, the class and what is wrong.
bool parseLayouts(std::string_view json, const std::string& source, std::string* err);

}  // namespace fh
