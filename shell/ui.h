#pragma once
// Small helpers for writing layouts: the interface palette and the specs of
// text boxes and labelled buttons.
#include <string>

#include "engine/layout.h"

namespace fh::ui {

constexpr uint32_t kPaper = 0xf2efe6;
constexpr uint32_t kAmber = 0xf6d98b;
constexpr uint32_t kSnow = 0xe9f1f7;
constexpr uint32_t kTimber = 0x3b2618;
constexpr uint32_t kWalnut = 0x6b4428;
constexpr uint32_t kNight = 0x1d2a3a;

inline TextStyle sans(double size, uint32_t color = kPaper, Align a = Align::Center,
                      bool bold = false) {
  return TextStyle{Font::Sans, size, color, a, bold};
}
inline TextStyle serif(double size, uint32_t color = kTimber, Align a = Align::Left,
                       bool bold = false) {
  return TextStyle{Font::Serif, size, color, a, bold};
}

// A text box of w x h whose top-left corner sits at (x, y).
inline ChildSpec text(std::string name, int from, int to, double x, double y, double w, double h,
                      TextStyle st, std::string value = "") {
  ChildSpec c{std::move(name), "TextField", "", from, to, {Key{from, x, y}}};
  c.text = std::move(value);
  c.style = st;
  c.box = Rect{0, 0, w, h};
  return c;
}

// A picture with a centred label on it.
inline ChildSpec button(std::string name, std::string art, int from, int to, double x, double y,
                        std::string label, double size = 24, std::string cls = "") {
  ChildSpec c = place(std::move(name), std::move(cls), std::move(art), from, to, x, y);
  c.text = std::move(label);
  c.style = sans(size, kPaper, Align::Center, true);
  return c;
}

}  // namespace fh::ui
