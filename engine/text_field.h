#pragma once
// A text box drawn with one of the game's fonts.
#include <string>

#include "engine/clip.h"
#include "engine/text_style.h"

namespace fh {

// Text boxes take no pointer input unless asked to: a label on a button lets
// the press reach the button.
class TextField : public Clip {
 public:
  TextField() {
    setClassName("TextField");
    setMouseEnabled(false);
  }
  TextField(double w, double h, TextStyle s = {}) : w_(w), h_(h), style_(s) {
    setClassName("TextField");
    setMouseEnabled(false);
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
