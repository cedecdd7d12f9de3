// The study's book shelf: open its glass doors, put the missing book into the
// gap, then sort the twelve books by swapping neighbours; the sorted shelf
// gives up its last book.
#include <array>
#include <cstdlib>
#include <string>

#include "engine/art_catalog.h"
#include "engine/runtime.h"
#include "engine/sequence.h"
#include "scenes/game_clip.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

// The frame each book m1..m12 shows until the shelf is sorted.
constexpr std::array<int, 12> kScrambled{12, 1, 9, 3, 6, 7, 8, 5, 2, 4, 10, 11};
const Glow kBookGlow{0xffffff, 4, 3, 1};

std::string book(int i) { return numbered("m", i); }

// The shelf and its close view both use this, so the books stand in the same order in either one.
void scramble(GameClip& c) {
  for (int i = 1; i <= 12; ++i) c.need(book(i)).gotoAndStop(kScrambled[size_t(i - 1)]);
}

// fnSymbol2_449: the shelf in the close-up.
class BookShelf : public GameClip {
 public:
  explicit BookShelf(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::click6, 2)) return;
      armClick("w2", [this] {
        M::click6 = true;
        gotoAndPlay(2);
      });
    });
    frame(2, [this] {
      if (holdOr(&M::swap, "a3")) return;
      // The books are what a player taps, not only the glass lying by them:
      // the whole open shelf takes the tap that looks closer.
      Clip& glass = need("w1");
      if (const std::optional<Rect> shelf = ArtCatalog::instance().bounds("bs_shelf_open"))
        glass.setHitArea(Rect{shelf->x - glass.x(), shelf->y - glass.y(), shelf->w, shelf->h});
      armClick("w1", [this] {
        backButton().setVisible(false);
        gotoAndPlay(3);
      });
      scramble(*this);
      need(book(6)).setAlpha(M::book_hit ? 1 : 0);
    });
    frame(3, [this] {
      stop();
      armClick("Down_btn", [this] {
        backButton().setVisible(true);
        gotoAndStop(1);
      });
    });
    frame(4, [this] {
      stop();
      backButton().setVisible(true);
    });
  }
};

// fnSymbol3_452: the sorting, in the shelf's close view.
class BookSorting : public GameClip {
 public:
  explicit BookSorting(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::book_hit, 2)) return;
      scramble(*this);
      armClick("w2", [this] {
        if (!useSelected(Item::Book, &M::book_hit)) return;
        gotoAndPlay(2);
      });
    });
    frame(2, [this] {
      stop();
      if (M::swap) return;
      scramble(*this);
      for (int i = 1; i <= 12; ++i) {
        home_[size_t(i)] = {need(book(i)).x(), need(book(i)).y()};
        armClick(book(i), [this, i] { fun1(i); });
      }
    });
  }

 private:
  void fun1(int i) {
    if (swapping_) return;
    if (!selected_) {
      selected_ = i;
      need(book(i)).setGlow(kBookGlow);
      return;
    }
    if (std::abs(i - selected_) == 1) {
      second_ = i;
      need(book(i)).setGlow(kBookGlow);
      lockInput();
      swapping_ = true;
      actionSound("book");
      const Point a = home_[size_t(selected_)], b = home_[size_t(second_)];
      auto both = whenAll(2, [this] { endFun(); });
      rt().tween(need(book(selected_)), TweenTo{}.toPos(b.x, b.y), 400, Ease::QuadOut, both);
      rt().tween(need(book(second_)), TweenTo{}.toPos(a.x, a.y), 400, Ease::QuadOut, both);
      return;
    }
    // Not a neighbour (or the same book): the selection goes.
    if (i != selected_) sayLine("Only books side by side change places: tap one right beside it.");
    checkFun();
    const int was = selected_;
    after(50, [this, was] {
      if (selected_ != was || swapping_) return;
      need(book(was)).setGlow(std::nullopt);
      selected_ = 0;
    });
  }

  void endFun() {
    Clip& a = need(book(selected_));
    Clip& b = need(book(second_));
    // Both frames are read before either changes. Books 1 and 2 start on frames 12 and 1, so
    // swapping them leaves book 1 on its right frame 1.
    const int fa = a.currentFrame(), fb = b.currentFrame();
    a.setPos(home_[size_t(selected_)].x, home_[size_t(selected_)].y);
    b.setPos(home_[size_t(second_)].x, home_[size_t(second_)].y);
    a.setGlow(std::nullopt);
    b.setGlow(std::nullopt);
    a.gotoAndStop(fb);
    b.gotoAndStop(fa);
    unlockInput();
    // Cleared only now, since the lines above still look up both books and their homes by these
    // numbers.
    selected_ = second_ = 0;
    swapping_ = false;
    checkFun();
  }

  void checkFun() {
    for (int i = 1; i <= 12; ++i)
      if (need(book(i)).currentFrame() != i) return;
    for (int i = 1; i <= 12; ++i) disarm(book(i));
    M::swap = true;
    actionSound("solved");
    if (Clip* shelf = parent()) shelf->gotoAndPlay("a3");
  }

  int selected_ = 0, second_ = 0;
  bool swapping_ = false;
  std::array<Point, 13> home_{};
};

// fnSymbol3copy_454: the sorted shelf, its last book free to take.
class SortedShelf : public GameClip {
 public:
  explicit SortedShelf(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      stop();
      for (int i = 1; i <= 12; ++i) need(book(i)).gotoAndStop(i);
      offerReward({"m12", Item::Book1, &M::book1_taken});
    });
  }
};

const bool kRegistered = [] {
  registerGameClip<BookShelf>("fnSymbol2_449");
  registerGameClip<BookSorting>("fnSymbol3_452");
  registerGameClip<SortedShelf>("fnSymbol3copy_454");
  return true;
}();

}  // namespace
}  // namespace fh
