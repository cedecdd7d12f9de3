// The tables of the house against their layouts: every named child the code
// arms or switches is on the frames where the code looks for it, every label
// sits where the code expects it, and every class a layout names exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/game_boot.h"
#include "engine/art_catalog.h"
#include "engine/layout_library.h"
#include "scenes/displays.h"
#include "scenes/hotspots.h"
#include "scenes/scene_controller.h"

namespace fh {
namespace {

// A missing layout is recorded as a failure but does not stop the test: the caller gets an empty
// layout back, so its loops find no children or labels and the remaining rows are still checked.
const Layout& layoutOf(const std::string& cls) {
  loadArtOnce();
  const Layout* l = LayoutLibrary::find(cls);
  if (!l) {
    ADD_FAILURE() << cls << " has no layout";
    // Static because the function returns a reference, which has to outlive the call.
    static const Layout empty;
    return empty;
  }
  return *l;
}

// A child of that name lives on that frame ("a/b": b inside a's own layout).
bool hasChild(const std::string& cls, const std::string& name, int frame) {
  const Layout& l = layoutOf(cls);
  // For "dd1/tt" the part before the slash is looked up here and "tt" is passed on to the layout
  // of dd1's class.
  const auto slash = name.find('/');
  for (const ChildSpec& c : l.children) {
    // Both ends count: a child placed from 5 to 10 is found on 5 and on 10, but not on 11.
    if (frame < c.from || frame > c.to) continue;
    if (slash == std::string::npos) {
      if (c.name == name) return true;
    } else if (c.name == name.substr(0, slash)) {
      // The first child with the outer name on this frame decides the answer; later ones of the
      // same name are not tried. The inner name is looked for on frame 1 of the inner layout,
      // whatever frame was asked for outside. An outer child without a class has no layout to
      // search, so the answer is false.
      return !c.cls.empty() && hasChild(c.cls, name.substr(slash + 1), 1);
    }
  }
  return false;
}

// Gives 0 when the label is missing, which fails a comparison with any frame from 1 up. If a label
// occurs twice, the first one in the layout's list counts.
int labelFrame(const std::string& cls, const std::string& label) {
  for (const FrameLabel& f : layoutOf(cls).labels)
    if (f.label == label) return f.frame;
  return 0;
}

void expectChild(const std::string& cls, const std::string& name, int frame) {
  EXPECT_TRUE(hasChild(cls, name, frame)) << cls << ": no \"" << name << "\" on frame " << frame;
}
// A misspelt child name would pass here, so an absence proves something only beside an expectChild
// for the same name on an earlier frame.
void expectAbsent(const std::string& cls, const std::string& name, int frame) {
  EXPECT_FALSE(hasChild(cls, name, frame))
      << cls << ": \"" << name << "\" still shows on frame " << frame << " after its step";
}
void expectLabel(const std::string& cls, const std::string& label, int frame) {
  EXPECT_EQ(labelFrame(cls, label), frame) << cls << ": label \"" << label << "\"";
}

// Checks three tables whose frame numbers must agree with the timelines. A hotspot row with unlock
// 11, for instance, needs rest 12, a layout of exactly 12 frames, label a3 on 12, and w2 present
// on 1 but gone by 12.
TEST(HouseLayouts, HotspotRowsMatchTheirTimelines) {
  for (const HotspotRow& r : hotspotRows()) {
    SCOPED_TRACE(r.cls);
    EXPECT_EQ(layoutOf(r.cls).frames, r.rest);
    expectLabel(r.cls, "a3", r.rest);
    EXPECT_EQ(r.unlock + 1, r.rest) << "the resting frame follows the unlock frame";
    expectChild(r.cls, "w2", 1);
    expectAbsent(r.cls, "w2", r.rest);
    // A hotspot may have no reward child. The pickup and inner view rows below are used without
    // this test, so they must name one: building a string from a null pointer is undefined.
    if (r.reward.child) expectChild(r.cls, r.reward.child, r.rest);
  }
  for (const PickupRow& r : pickupRows()) expectChild(r.cls, r.reward.child, 1);
  for (const InnerViewRow& r : innerViewRows()) {
    SCOPED_TRACE(r.cls);
    expectChild(r.cls, "w2", 1);
    expectChild(r.cls, "Down_btn", 2);
    expectLabel(r.cls, "a3", r.unlock + 1);
    // A lid adds one more step before the reward. With unlock 10, a3 and the lid cc are on frame
    // 11, and a5 and the reward on 12; without a lid the reward is already on 11.
    if (r.lidAfterRest) {
      expectChild(r.cls, "cc", r.unlock + 1);
      expectLabel(r.cls, "a5", r.unlock + 2);
      expectChild(r.cls, r.reward.child, r.unlock + 2);
    } else {
      expectChild(r.cls, r.reward.child, r.unlock + 1);
    }
    if (r.showsPlacedStars)
      for (int k = 1; k <= 4; ++k) expectChild(r.cls, "d" + std::to_string(k), 1);
  }
}

// The clips written out by hand, with the children and labels their steps use.
TEST(HouseLayouts, BespokeClipsMatchTheirTimelines) {
  // One shape serves all three lists below; in the labels list the child field holds a label name.
  struct Need {
    const char* cls;
    const char* child;
    int frame;
  };
  const Need children[] = {
      {"Symbol15copy2_148", "w2", 1},   {"Symbol15copy2_148", "w1", 9},
      {"Symbol15copy2_148", "knife", 26}, {"Symbol15copy2_148", "ss", 26},
      {"fnSymbol9_472", "cc", 1},        {"fnSymbol9_472", "w2", 2},
      {"fnSymbol9_472", "spanner", 26},  {"hiSymbol17_386", "cc", 1},
      {"hiSymbol17_386", "cc1", 2},      {"hiSymbol17_386", "w2", 3},
      {"Symbol153_146", "cc", 1},        {"vbztSymbol6_589", "w2", 1},
      {"vbztSymbol6_589", "w1", 5},      {"vbztSymbol6_589", "star4", 12},
      {"vhiSymbol2_485", "w2", 1},       {"vhiSymbol2_485", "tool", 56},
      {"hiSymbol20_429", "key2", 13},    {"Symbol16copy2_132", "w2", 1},
      {"Symbol16copy2_132", "m1", 12},   {"Symbol13copy2_142", "w2", 1},
      {"Symbol13copy2_142", "mm", 10},   {"bkhSymbol2_545", "w2", 1},
      {"bkhSymbol2_545", "mm", 12},      {"Symbol18copy3_157", "w2", 1},
      {"Symbol18copy3_157", "w1", 7},    {"Symbol18copy3_157", "mm", 18},
      {"Symbol4copy5_549", "w2", 1},     {"Symbol4copy5_549", "cc", 2},
      {"Symbol4copy5_549", "mm", 5},     {"Symbol11copy2_131", "mm", 3},
      {"Symbol17copy_156", "mm", 3},     {"bkhSymbol1_544", "mm", 3},
      {"bkhSymbol3_548", "mm", 3},       {"Symbol12copy2_139", "mm", 1},
      {"Symbol12copy2_139", "mm", 3},    {"fnSymbol6_455", "d1", 1},
      {"fnSymbol6_455", "d4", 1},        {"vhiSymbol1_479", "mm", 1},
      {"vbztSymbol5_584", "dd", 1},      {"vbztSymbol5_584", "dd1/tt", 1},
      {"vbztSymbol5_584", "ss", 1},
  };
  for (const Need& n : children) expectChild(n.cls, n.child, n.frame);
  // Each entry has a partner in the list above that finds the same child on an earlier frame, such
  // as w1 of Symbol18copy3_157, present on 7 and gone on 8.
  const Need absent[] = {{"Symbol15copy2_148", "w2", 9}, {"Symbol15copy2_148", "w1", 26},
                         {"vbztSymbol6_589", "w1", 11},  {"Symbol18copy3_157", "w2", 7},
                         {"Symbol18copy3_157", "w1", 8}, {"Symbol4copy5_549", "w2", 2}};
  for (const Need& n : absent) expectAbsent(n.cls, n.child, n.frame);
  const Need labels[] = {{"Symbol15copy2_148", "a3", 9},  {"Symbol15copy2_148", "a4", 10},
                         {"Symbol15copy2_148", "a5", 26}, {"fnSymbol9_472", "a3", 26},
                         {"hiSymbol17_386", "a3", 36},    {"vbztSymbol6_589", "a3", 4},
                         {"vbztSymbol6_589", "a4", 5},    {"vbztSymbol6_589", "a5", 6},
                         {"vbztSymbol6_589", "a6", 11},   {"vbztSymbol6_589", "a7", 12},
                         {"vhiSymbol2_485", "a3", 48},    {"vhiSymbol2_485", "a4", 49},
                         {"vhiSymbol2_485", "a5", 56},    {"hiSymbol20_429", "a3", 13},
                         {"Symbol16copy2_132", "a3", 12}, {"Symbol13copy2_142", "a3", 10},
                         {"bkhSymbol2_545", "a3", 12},    {"Symbol18copy3_157", "a3", 7},
                         {"Symbol18copy3_157", "a4", 8},  {"Symbol18copy3_157", "a5", 18},
                         {"Symbol4copy5_549", "a3", 5}};
  for (const Need& n : labels) expectLabel(n.cls, n.child, n.frame);
  // The door-opening run of door 3 starts inside frames 9..17.
  const int a6 = labelFrame("Symbol18copy3_157", "a6");
  // Only the range is fixed, between a4 on 8 and a5 on 18. A missing label gives 0 and fails as
  // well.
  EXPECT_TRUE(a6 > 8 && a6 < 18) << "a6 at " << a6;
}

TEST(HouseLayouts, ScenesDisplaysAndMothsMatchTheirTables) {
  for (const SceneRow& s : sceneRows()) {
    SCOPED_TRACE(s.controller);
    // Spots count from 1, while 0 means that no close-up is open. Each spot layout has exactly two
    // frames: the room look, then the close-up.
    for (int k = 1; k <= int(s.spots.size()); ++k) {
      expectChild(s.controller, "m" + std::to_string(k), 1);
      EXPECT_EQ(layoutOf(spotClass(s, k)).frames, 2) << spotClass(s, k);
    }
    // Catches a spot that was added to the layout but not to the table: a scene with 7 spots must
    // have no m8.
    EXPECT_FALSE(hasChild(s.controller, "m" + std::to_string(s.spots.size() + 1), 1));
    for (const ScenePickup& p : s.pickups) expectChild(s.controller, p.child, 1);
    expectChild(s.wrapper, "Down_btn", 1);
    expectChild(s.wrapper, "dor", 1);
  }
  for (const StateDisplayRow& r : stateDisplayRows()) {
    // The child is looked for on frame 3, so the layout must reach that far.
    EXPECT_GE(layoutOf(r.cls).frames, 3) << r.cls;
    if (r.child) expectChild(r.cls, r.child, 3);
  }
  for (const DetailDisplayRow& r : detailDisplayRows()) expectChild(r.cls, r.child, 1);
  for (const AmbientRow& r : ambientRows())
    EXPECT_GT(layoutOf(r.cls).frames, r.rest) << r.cls << " must loop past its rest frame";
}

// Everything the player taps in the house is at least 44 x 44 stage pixels.
TEST(HouseLayouts, TouchTargetsAreAtLeast44Pixels) {
  loadArtOnce();
  // Targets are matched by child name alone, in every layout except the displays, so a new child
  // that reuses one of these names is measured too.
  std::set<std::string> targets = {"w1", "w2", "cc", "cc1", "mm", "Down_btn", "solve"};
  for (const HotspotRow& r : hotspotRows())
    if (r.reward.child) targets.insert(r.reward.child);
  for (const PickupRow& r : pickupRows()) targets.insert(r.reward.child);
  for (const InnerViewRow& r : innerViewRows()) targets.insert(r.reward.child);
  for (const SceneRow& s : sceneRows())
    for (const ScenePickup& p : s.pickups) targets.insert(p.child);
  targets.insert("knife");
  // The room views' state displays show small copies of objects that are taken in close-ups.
  std::set<std::string> displays;
  for (const StateDisplayRow& r : stateDisplayRows()) displays.insert(r.cls);
  for (const DetailDisplayRow& r : detailDisplayRows()) displays.insert(r.cls);
  std::string small;
  for (const std::string& cls : LayoutLibrary::names()) {
    if (displays.count(cls)) continue;
    for (const ChildSpec& c : LayoutLibrary::find(cls)->children) {
      // Only a child with a picture of its own can be measured; one that has just a class is
      // passed over.
      if (c.art.empty() || !targets.count(c.name)) continue;
      const auto box = ArtCatalog::instance().bounds(c.art);
      if (!box) continue;  // a missing picture is reported by the art test
      double sx = 1, sy = 1;
      // With several keys the smallest scale counts, and never more than 1, because the search
      // starts there. The absolute value keeps mirrored children from counting as negative sizes.
      for (const Key& k : c.keys) sx = std::min(sx, std::abs(k.scaleX)), sy = std::min(sy, std::abs(k.scaleY));
      // A single key gives the exact scale, even above 1. A picture 30 wide at 1.5 counts as 45
      // and passes, but with two keys of 1.5 and 2 it would count as 30 and fail.
      if (c.keys.size() == 1) sx = std::abs(c.keys[0].scaleX), sy = std::abs(c.keys[0].scaleY);
      // The comparison uses the full value while the message cuts off the fraction, so 43.9 fails
      // and is printed as 43.
      if (box->w * sx < 44 || box->h * sy < 44)
        small += "\n  " + cls + "/" + c.name + " (" + c.art + "): " + std::to_string(int(box->w * sx)) +
                 " x " + std::to_string(int(box->h * sy));
    }
  }
  // All undersized targets are gathered first, so one run lists every one of them.
  EXPECT_TRUE(small.empty()) << "touch targets under 44 x 44:" << small;
}

// Every class a layout names is a class of the game or another layout, and
// every clip class of the house has a layout.
TEST(HouseLayouts, EveryClassNamedExists) {
  loadArtOnce();
  // The entries include the layout's name, so a class missing from two layouts gives two lines,
  // while repeats within one layout give one.
  std::set<std::string> unknown;
  for (const std::string& name : LayoutLibrary::names())
    for (const ChildSpec& c : LayoutLibrary::find(name)->children)
      if (!c.cls.empty() && c.cls != "TextField" && !Clip::isRegistered(c.cls))
        unknown.insert(c.cls + " (in " + name + ")");
  std::string list;
  for (auto& u : unknown) list += "\n  " + u;
  EXPECT_TRUE(unknown.empty()) << "classes named but not defined:" << list;
}

}  // namespace
}  // namespace fh
