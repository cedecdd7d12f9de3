/*
 * Describes how text looks; a default TextStyle is 20-pixel, left-aligned, non-bold sans in dark
 * brown.
 */
#pragma once
#include <cstdint>

namespace fh {

enum class Font { Sans, Serif };
enum class Align { Left, Center, Right };

struct TextStyle {
  Font font = Font::Sans;
  double size = 20;           // stage pixels
  uint32_t color = 0x3b2618;  // 0xRRGGBB
  Align align = Align::Left;
  bool bold = false;
};

}  // namespace fh
