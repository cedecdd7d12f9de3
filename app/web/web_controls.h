#pragma once
// What the browser tests read of the stage's controls (fh_query's "hit:X,Y"
// and "controls:").
#include <optional>
#include <string>

#include "engine/runtime.h"

namespace fh::web {

// "hit", "X,Y": the control a tap at that stage point reaches ("-" for
// none); "controls", "": every shown control a tap at its centre reaches,
// one "path x,y,w,h" line each. nullopt for any other kind.
std::optional<std::string> controlsQuery(Runtime& rt, const std::string& kind, const std::string& arg);

}  // namespace fh::web
