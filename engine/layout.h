#pragma once
// Timeline content as data: how many frames a clip class has, its labels, and
// which children live on which frames with which keyframed transform.
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/text_style.h"

namespace fh {

// One keyframe of a timeline child. Values between two keyframes are
// interpolated linearly by frame; before the first or after the last the
// nearest keyframe holds.
struct Key {
  int frame = 1;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // degrees
  double alpha = 1;
};

struct ChildSpec {
  std::string name;      // instance name, may be empty
  std::string cls;       // registered clip class to create; empty: a plain clip
  std::string art;       // picture drawn by the child (plain clips); may be empty
  int from = 1, to = 1;  // frame range the child lives on, inclusive
  std::vector<Key> keys; // at least one; empty means the identity at `from`
  // Text: with cls "TextField" the child is a text box of `box`.w x `box`.h
  // (placed by its keys) showing `text`; on any other child a non-empty `text` adds a
  // centred TextField child named "label" over the child's art (or `box`).
  std::string text;
  TextStyle style;
  Rect box;
};

struct FrameLabel {
  int frame;
  std::string label;
};

struct Layout {
  int frames = 1;
  std::vector<FrameLabel> labels;
  std::vector<ChildSpec> children;  // bottom of the stack first
  std::string art;                  // picture of the clip itself, drawn under its children
  bool stopped = false;             // built holding on frame 1 instead of playing on
};

// Convenience for layouts: a child that lives on [from, to] and stands still at (x, y).
inline ChildSpec place(std::string name, std::string cls, std::string art, int from, int to,
                       double x, double y, double scale = 1.0) {
  return ChildSpec{std::move(name), std::move(cls), std::move(art), from, to,
                   {Key{from, x, y, scale, scale, 0, 1}}};
}

}  // namespace fh
