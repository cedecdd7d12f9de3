#include "engine/clip.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace fh {
namespace {

TEST(Clip, ClipsCannotBeCopiedOrMoved) {
  static_assert(!std::is_copy_constructible_v<Clip>);
  static_assert(!std::is_move_constructible_v<Clip>);
  SUCCEED();
}

}  // namespace
}  // namespace fh
