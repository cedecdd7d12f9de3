#pragma once
#include "engine/layout.h"

namespace fh {

// The root's eleven frames and the screen elements on them.
const Layout& adsLayout();

}  // namespace fh
