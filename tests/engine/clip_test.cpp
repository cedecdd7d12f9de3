#include "engine/clip.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace fh {
namespace {

// A clip class for the timeline cases: five frames, labels on 2 and 4, a
// child "a" on frames 1-3, a child "b" on 3-5 animated in x from 0 to 20.
const Layout kFive = {
    5,
    {{2, "two"}, {4, "four"}},
    {
        {"a", "", "", 1, 3, {}},
        {"b", "", "", 3, 5, {Key{3, 0, 0}, Key{5, 20, 0}}},
    },
};

struct Recorder : Clip {
  std::vector<std::string> log;
  Recorder() : Clip(&kFive) {
    for (int f = 1; f <= 5; ++f)
      frame(f, [this, f] {
        std::string s = std::to_string(f);
        s += findChild("a") ? "a" : "";
        s += findChild("b") ? "b" : "";
        log.push_back(s);
      });
  }
};

TEST(Clip, ClipsCannotBeCopiedOrMoved) {
  static_assert(!std::is_copy_constructible_v<Clip>);
  static_assert(!std::is_move_constructible_v<Clip>);
  static_assert(!std::is_copy_assignable_v<Clip>);
  SUCCEED();
}

TEST(Timeline, FrameActionsRunOnPlayAndGotoAfterTheFramesChildrenExist) {
  Runtime rt;
  auto* r = static_cast<Recorder*>(rt.stage().setRoot(std::make_unique<Recorder>()));
  EXPECT_EQ(r->log, (std::vector<std::string>{"1a"}));
  rt.step();  // plays on to 2
  rt.step();  // 3: both children
  r->gotoAndStop(5);
  rt.step();  // stopped: nothing runs
  r->gotoAndStop(5);  // already there: no second run
  r->gotoAndPlay("two");
  EXPECT_EQ(r->log, (std::vector<std::string>{"1a", "2a", "3ab", "5b", "2a"}));
  EXPECT_TRUE(r->isPlaying());
}

// The parent's frame action runs before the first-frame actions of the
// children that frame created, so a child reading state its parent sets up
// on that frame sees it set.
const Layout kParentFirst = {2, {}, {{"kid", "OrderTestKid", "", 2, 2, {}}}};
std::vector<std::string> g_order;
struct OrderTestKid : Clip {
  explicit OrderTestKid(const std::string& cls) {
    setClassName(cls);
    frame(1, [this] { g_order.push_back(parent() ? "kid sees parent" : "kid alone"); });
  }
};
const bool kKidRegistered = registerGameClip<OrderTestKid>("OrderTestKid");
struct OrderTestParent : Clip {
  OrderTestParent() : Clip(&kParentFirst) {
    frame(2, [this] { g_order.push_back(findChild("kid") ? "parent finds kid" : "no kid"); });
  }
};

TEST(Timeline, TheParentsActionRunsBeforeItsNewChildrensFirstActions) {
  Runtime rt;
  g_order.clear();
  Clip* p = rt.stage().setRoot(std::make_unique<OrderTestParent>());
  p->gotoAndStop(2);
  EXPECT_EQ(g_order, (std::vector<std::string>{"parent finds kid", "kid sees parent"}));
}

TEST(Timeline, ChildrenAreCreatedFreshOnEnteringTheirRangeAndKeptWhileInside) {
  Runtime rt;
  Clip* r = rt.stage().setRoot(std::make_unique<Recorder>());
  r->stop();
  ClipRef a = r->findChild("a")->ref();
  r->findChild("a")->setX(99);
  r->gotoAndStop(3);
  ASSERT_TRUE(a.get());  // spans 1..3: same instance, state kept
  EXPECT_EQ(a.get()->x(), 99);
  r->gotoAndStop(4);
  EXPECT_FALSE(a.get());  // left its range: destroyed
  r->gotoAndStop(1);
  ASSERT_NE(r->findChild("a"), nullptr);
  EXPECT_EQ(r->findChild("a")->x(), 0);  // a new instance
}

TEST(Timeline, KeyframesInterpolateUntilCodeTakesOver) {
  Runtime rt;
  Clip* r = rt.stage().setRoot(std::make_unique<Recorder>());
  r->gotoAndStop(4);
  EXPECT_DOUBLE_EQ(r->findChild("b")->x(), 10);
  r->gotoAndStop(5);
  EXPECT_DOUBLE_EQ(r->findChild("b")->x(), 20);
  r->findChild("b")->setX(3);
  r->gotoAndStop(4);
  EXPECT_DOUBLE_EQ(r->findChild("b")->x(), 3);
}

TEST(Timeline, LabelsAndFrameCounts) {
  Runtime rt;
  Clip* r = rt.stage().setRoot(std::make_unique<Recorder>());
  r->stop();
  EXPECT_EQ(r->totalFrames(), 5);
  EXPECT_EQ(r->currentLabel(), "");
  r->gotoAndStop(3);
  EXPECT_EQ(r->currentLabel(), "two");  // nearest labelled frame before
  r->gotoAndStop("four");
  EXPECT_EQ(r->currentFrame(), 4);
  EXPECT_EQ(r->currentLabel(), "four");
  r->gotoAndStop("nowhere");  // unknown label: stays
  EXPECT_EQ(r->currentFrame(), 4);
  r->nextFrame();
  r->nextFrame();
  EXPECT_EQ(r->currentFrame(), 5);
  r->play();
  rt.step();
  EXPECT_EQ(r->currentFrame(), 1);  // loops
}

TEST(Tree, LookupStackingAndParents) {
  Runtime rt;
  Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
  auto make = [](const char* n) {
    auto c = std::make_unique<Clip>();
    c->setName(n);
    return c;
  };
  Clip* p = root->addChild(make("pannals"));
  Clip* content = p->addChild(make("content"));
  Clip* md3 = content->addChild(make("md3"));
  root->addChild(make("top"));
  EXPECT_EQ(root->findChild("pannals/content/md3"), md3);
  EXPECT_EQ(root->findChild("pannals/nothing"), nullptr);
  EXPECT_EQ(md3->root(), root);
  EXPECT_EQ(md3->parent()->parent(), p);
  EXPECT_EQ(root->childIndex(p), 0);
  root->raiseToTop(p);
  EXPECT_EQ(root->childIndex(p), 1);
  root->setChildIndex(p, 0);
  EXPECT_EQ(root->childAt(1)->name(), "top");
}

}  // namespace
}  // namespace fh
