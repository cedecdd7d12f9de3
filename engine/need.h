#pragma once
// Loud lookups of named children. A child that a clip's code asks for by name
// and that is missing is a broken layout: `need` reports the class and the
// child and stops the program, in every build type, instead of letting the
// code skip its work silently.
#include <string>
#include <string_view>

#include "engine/clip.h"

namespace fh {

// Reports a missing or wrong-typed child of `in` and stops.
[[noreturn]] void missingChild(const Clip& in, std::string_view name, const char* problem);

// The child `name` of `in` ("a/b" walks down).
inline Clip& need(const Clip& in, std::string_view name) {
  Clip* c = in.findChild(name);
  if (!c) missingChild(in, name, "has no child");
  return *c;
}

// The child `name` of `in`, which must be a T.
template <class T>
T& needAs(const Clip& in, std::string_view name) {
  T* c = dynamic_cast<T*>(&need(in, name));
  if (!c) missingChild(in, name, "has a child of another class named");
  return *c;
}

}  // namespace fh
