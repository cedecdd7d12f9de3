#pragma once
// A text box drawn with one of the game's fonts.
#include <string>

#include "engine/clip.h"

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

class TextField : public Clip {
 public:
  TextField() { setClassName("TextField"); }
  TextField(double w, double h, TextStyle s = {}) : w_(w), h_(h), style_(s) {
    setClassName("TextField");
  }
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& s) { style_ = s; }
  double width() const { return w_; }
  double height() const { return h_; }
  void setSize(double w, double h) { w_ = w; h_ = h; }
  std::optional<Rect> ownArea() const override { return Rect{0, 0, w_, h_}; }

 private:
  std::string text_;
  double w_ = 100, h_ = 30;
  TextStyle style_;
};

}  // namespace fh
