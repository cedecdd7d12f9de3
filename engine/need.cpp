/*
 * Prints the clip, the problem and the child, then aborts; name is printed by length, since a
 * string_view need not be terminated.
 */
#include "engine/need.h"

#include <cstdio>
#include <cstdlib>

namespace fh {

void missingChild(const Clip& in, std::string_view name, const char* problem) {
  std::fprintf(stderr, "fernhollow: broken layout: %s \"%s\" %s \"%.*s\"\n",
               in.className().c_str(), in.name().c_str(), problem, int(name.size()), name.data());
  std::abort();
}

}  // namespace fh
