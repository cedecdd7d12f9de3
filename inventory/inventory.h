#pragma once
// Inventory: what the player holds and what is in hand. It owns the held list
// (ids newest first, exactly as the save record keeps them) and the selection,
// one value. The bar's icons (their slots, frames and count labels) and the
// root's record of the last item taken in hand are written from these two and
// never read back as truth.
//
// It draws on the root's timeline: the bar `pannals` with its `content`
// (icons md1..md40 over slot markers nn0..nn21), the flying copy `called`, the
// glow `drops`, the inspection `panel` and the caption clip `ntxt`, all on the
// play frames. What it needs of the game around it (the game's sounds, the
// progress counters, the answers' presentation) it asks of its host, which
// the root provides: nothing here depends on the shell.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "inventory/items.h"

namespace fh {

class InventoryHost {
 public:
  virtual ~InventoryHost() = default;
  // One of the game's own sounds ("object"); silent with sound off.
  virtual void playSound(const char* name) = 0;
  // The count label of stack k (0..4: the counters of md5, md7, md10, md14,
  // md18), as the game writes numbers.
  virtual std::string stackLabel(int k) const = 0;
  // How many icons the bar arms and redraws (md1..md<n>, at most 40).
  virtual int iconsInUse() const = 0;
  // A readable item's page of the panel has been opened (frames 2..5).
  virtual void pageOpened(int page) = 0;
  // An item was taken in hand: the root keeps its id, its icon and the
  // flying copy as the last ones taken (they stay when the hand empties).
  virtual void tookInHand(int id, Clip& icon, Clip& called) = 0;
  // Answers to taps: presentation only, nothing is said or played with them off.
  virtual bool answersOn() const = 0;
  virtual bool reducedMotion() const = 0;
  virtual void say(const std::string& line) = 0;
  virtual void actionSound(const char* name) = 0;
  // Presentation hooks, answers to the player only: an item was taken in
  // hand, an item arrived in the bar (`another`: one more of a stack).
  virtual void itemInHand(int /*id*/) {}
  virtual void itemArrived(int /*id*/, bool /*another*/) {}
};

class Inventory {
 public:
  // `root` is the clip whose timeline holds the bar; the inventory lives as
  // long as it does.
  // The held list is the inventory's own, or (`held`) one its owner keeps
  // with the rest of the game's state and saves.
  Inventory(Clip& root, std::unique_ptr<InventoryHost> host);
  Inventory(Clip& root, std::unique_ptr<InventoryHost> host, std::vector<int>& held);
  ~Inventory();
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  // The inventory of the running game (the stage root's), or nullptr.
  static Inventory* current();
  InventoryHost& host() const { return *host_; }

  // ---- what is held -------------------------------------------------------
  // Ids in the bar, newest first; the save record and the driver read it.
  std::vector<int>& held;
  bool holds(int id) const;
  // The item in hand, if any: the one truth of the selection.
  std::optional<Item> selected() const { return selected_; }
  bool isSelected(int id) const { return selected_ && idOf(*selected_) == id; }
  bool holding() const { return selected_.has_value(); }

  // Icon md<id> of the bar, or nullptr off the play frames (where there is
  // no bar) and for ids outside 1..40.
  Clip* icon(int id) const;

  // ---- selection ------------------------------------------------------------
  // Arms the icons and the panel's close button for a new game in the bar;
  // the hand starts empty.
  void inventrys();
  // A press on an icon: its item is taken in hand (a readable one opens its page).
  void pannalscontentclicks(Clip& icon);
  // The hand empties; every icon and occupied slot back to frame 1.
  void clearSelectionIcons();
  // The same, and the caption clip back to its first frame.
  void prev();
  // The panel closes and the hand empties.
  void btncloserfuns();
  void panMdFun() { btncloserfuns(); }
  // A tap on the open panel's close area.
  void panelAreaTapped();

  // ---- the bar ----------------------------------------------------------------
  // Icon md<held[k]> at slot nn<k>.
  void slotLayout();
  // A newly found item flies from the point just pressed into slot 0.
  void subtakeInv(int id);
  // One more of a stacked item already held: the short animation on its icon.
  void subtakeInv1(int id);
  // The item in hand leaves the bar.
  void coomonremo();
  // A fixed item leaves the bar, in hand or not.
  void removeItem(Item it);
  // An item comes back to the front of the bar, with the pop.
  void putBack(Item it);
  // The count label of a stacked item, and all five.
  void writeCount(int id);
  void same_obj_funs();

 private:
  std::vector<int> own_;  // the held list, when no owner keeps it
  // The chained steps of the arrival animation.
  void zoomfun12(Clip& c);
  void zoomfun131(Clip& c);
  void zoomfun1(Clip& c);
  void forloop2(Clip& c);
  void zoomfun123(Clip& c);
  void funloop();
  // The bar, or nullptr off the play frames: the bar and everything the
  // inventory draws beside it live on the play frames only.
  Clip* bar() const;
  // The icons' frames from the selection: every icon and occupied slot on
  // frame 1, then the item in hand on frame 2.
  void drawSelection();
  Clip& content() const;
  void lockInput();
  void unlockInput();

  Clip& root_;
  std::unique_ptr<InventoryHost> host_;
  std::optional<Item> selected_;
  int zm_ = 0;  // the growth's two tweens that have ended
};

}  // namespace fh
