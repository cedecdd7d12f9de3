#pragma once
// The display tree: clips with a timeline of numbered frames (from 1),
// labels, frame actions, named children and pointer listeners.
//
// Ownership: a clip owns its children. Anything outside the tree (timers,
// tweens, the root's "selected icon") refers to a clip through a ClipRef, a
// weak handle that resolves to nullptr once the clip is destroyed.
// Destroying a clip unlinks it at once but keeps its memory until the end of
// the current runtime step, so a handler that destroys its own clip (or a
// frame action whose goto removes the clip running it) never touches freed
// memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/layout.h"

namespace fh {

class Clip;

// Weak handle to a clip: an index into a slot table plus a generation.
class ClipRef {
 public:
  ClipRef() = default;
  explicit ClipRef(const Clip* c);
  Clip* get() const;
  template <class T>
  T* as() const { return dynamic_cast<T*>(get()); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ClipRef&) const = default;

 private:
  uint32_t index_ = 0, gen_ = 0;
};

enum class EventType { Press, Release, Click };

struct PointerEvent {
  EventType type;
  ClipRef target;         // the clip under the pointer
  ClipRef currentTarget;  // the clip whose listener runs (target or an ancestor)
  Point stage;            // pointer in stage pixels
};

using Listener = std::function<void(const PointerEvent&)>;

struct Glow {
  uint32_t color = 0xffffff;  // 0xRRGGBB
  double blur = 8;            // stage pixels
  double strength = 2;
  double alpha = 1;
};

class Clip {
 public:
  Clip();
  explicit Clip(const Layout* layout);
  // A clip class of the game: named `cls`, its timeline the layout of that
  // name in the layout library (assets/layouts); a class without one is a
  // broken layout and stops the program.
  explicit Clip(const std::string& cls);
  virtual ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  Clip(Clip&&) = delete;
  Clip& operator=(Clip&&) = delete;

  ClipRef ref() const { return ClipRef(this); }
  bool alive() const { return !dead_; }

  // ---- identity and tree --------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // Library class name ("Symbol15copy2_148"); "Clip" for plain clips.
  const std::string& className() const { return class_; }
  void setClassName(std::string c) { class_ = std::move(c); }

  Clip* parent() const { return parent_; }
  Clip* root();  // outermost ancestor (the root controller in the game)
  size_t numChildren() const { return children_.size(); }
  Clip* childAt(size_t i) const { return children_[i].get(); }

  // Attach a child on top of the stack (or at index). A clip that has never
  // shown a frame shows its frame 1 now, running that frame's action.
  Clip* addChild(std::unique_ptr<Clip> c);
  Clip* addChildAt(std::unique_ptr<Clip> c, size_t index);
  template <class T>
  T* add(std::unique_ptr<T> c) { return static_cast<T*>(addChild(std::move(c))); }
  // Take a child out of the tree without destroying it (to re-parent it).
  std::unique_ptr<Clip> detachChild(Clip* c);
  // Destroy a child: unlinked now, freed at the end of the runtime step.
  void destroyChild(Clip* c);
  void removeFromParent();  // destroy this clip

  // Lookup: findChild returns nullptr, child asserts. A name with '/'
  // walks down ("content/md3").
  Clip* findChild(std::string_view name) const;
  Clip& child(std::string_view name) const;
  template <class T>
  T* findAs(std::string_view name) const { return dynamic_cast<T*>(findChild(name)); }
  // A named child that the layout must have: a missing one (or one of
  // another type) is a broken layout, reported with this class, the child
  // and the frame, and stops the program in every build.
  Clip& need(std::string_view name) const;
  template <class T>
  T& needAs(std::string_view name) const;

  // Stacking: 0 is the bottom.
  int childIndex(const Clip* c) const;
  void setChildIndex(Clip* c, size_t index);
  void raiseToTop(Clip* c);

  // ---- timeline --------------------------------------------------------
  int currentFrame() const { return frame_; }
  int totalFrames() const;
  // Label of the current frame, or of the nearest labelled frame before it; "" if none.
  std::string currentLabel() const;
  // Frame number of a label, 0 when the clip has no such label.
  int frameOf(std::string_view label) const;
  bool isPlaying() const { return playing_; }
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void nextFrame();  // stops on the next frame (stays on the last)
  void prevFrame();
  // Called once per runtime frame for playing clips: one frame on, looping
  // from the last frame back to 1.
  void advance();

  // Register the action of a frame; it runs each time the clip enters the frame.
  void frame(int n, std::function<void()> action);
  void frame(std::string_view label, std::function<void()> action);

  // ---- display properties (setters are absolute) ------------------------
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return sx_; }
  double scaleY() const { return sy_; }
  double rotation() const { return rot_; }  // degrees
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v) { x_ = v; scripted_ = true; }
  void setY(double v) { y_ = v; scripted_ = true; }
  void setPos(double px, double py) { x_ = px; y_ = py; scripted_ = true; }
  void setScaleX(double v) { sx_ = v; scripted_ = true; }
  void setScaleY(double v) { sy_ = v; scripted_ = true; }
  void setScale(double v) { sx_ = sy_ = v; scripted_ = true; }
  void setRotation(double v) { rot_ = v; scripted_ = true; }
  void setAlpha(double v) { alpha_ = v; scripted_ = true; }
  void setVisible(bool v) { visible_ = v; }

  Matrix localMatrix() const { return Matrix::fromTransform(x_ + nudge_, y_, sx_, sy_, rot_); }
  // A passing sideways offset for a shake or a rattle: drawn and hit-tested,
  // but neither the clip's x nor its timeline sees it.
  void setNudge(double dx) { nudge_ = dx; }
  double nudge() const { return nudge_; }
  Matrix globalMatrix() const;  // local to stage
  Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
  Point globalToLocal(Point p) const;
  // Bounds of this clip's own art and all visible children, in its parent's space.
  Rect bounds() const;

  // Picture drawn at the clip's origin (an art id, see art_catalog.h).
  const std::string& art() const { return art_; }
  void setArt(std::string a) { art_ = std::move(a); }
  // The area (local space) that takes pointer hits when no art or text covers it.
  void setHitArea(std::optional<Rect> r) { hitArea_ = r; }
  // Children are drawn and hit only inside this rectangle (local space).
  void setClipRect(std::optional<Rect> r) { clipRect_ = r; }
  const std::optional<Rect>& clipRect() const { return clipRect_; }
  // A mask fixed in the parent's space: this clip and its children are drawn
  // and hit only inside it, however the clip itself moves (a scrolled list).
  void setMask(std::optional<Rect> r) { mask_ = r; }
  const std::optional<Rect>& mask() const { return mask_; }

  void setGlow(std::optional<Glow> g) { glow_ = g; }
  const std::optional<Glow>& glow() const { return glow_; }

  // ---- input -----------------------------------------------------------
  bool mouseEnabled() const { return mouseEnabled_; }
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }  // hand cursor over the clip
  // A picture that answers taps keeps those on it from the touch areas of
  // the controls of its own layer (Stage::hitTest) unless it yields to them:
  // then a finger beside a control on it reaches the control.
  bool yieldsToControls() const { return yieldsToControls_; }
  void setYieldsToControls(bool v) { yieldsToControls_ = v; }

  // Listeners are identified by (type, key): adding the same key twice keeps one.
  void on(EventType type, std::string key, Listener fn);
  void off(EventType type, std::string_view key);
  bool hasListener(EventType type, std::string_view key) const;
  bool hasListeners(EventType type) const;
  void dispatch(const PointerEvent& e);  // run this clip's listeners for e.type

  // The local-space area covered by this clip's own content, if any.
  virtual std::optional<Rect> ownArea() const;

  // ---- class registry --------------------------------------------------
  using Factory = std::function<std::unique_ptr<Clip>()>;
  static void registerClass(const std::string& name, Factory f);
  // A fresh instance of a registered class, or nullptr.
  static std::unique_ptr<Clip> create(const std::string& name);
  static bool isRegistered(const std::string& name);
  static std::vector<std::string> registeredClasses();

  // Free clips destroyed during this step. Called by the runtime between steps.
  static void collectGarbage();
  // Number of clips alive (for tests of lifetime).
  static size_t liveCount();

 protected:
  // Timeline data of this class; may be set by a subclass constructor.
  void setLayout(const Layout* l) { layout_ = l; }
  const Layout* layout() const { return layout_; }

 private:
  friend class ClipRef;
  friend class Stage;
  void start();
  void build();
  void runFirstAction();
  void runChildrenFirstActions();
  void runAction(int f);
  static std::unique_ptr<Clip> makeFromSpec(const ChildSpec& s);
  void enterFrame(int f);
  void syncTimeline();
  void applyKeys(Clip& c, const ChildSpec& placed) const;
  void markDead();

  std::string name_, class_ = "Clip", art_;
  Clip* parent_ = nullptr;
  std::vector<std::unique_ptr<Clip>> children_;
  const Layout* layout_ = nullptr;
  int specIndex_ = -1;            // index of the ChildSpec that created this clip
  std::vector<int> suppressed_;   // layout children removed by code while in range
  std::vector<ClipRef> fresh_;    // children built by the last frame change, first action pending
  std::vector<std::function<void()>> actions_;  // index = frame
  int frame_ = 0;                 // 0 until the first frame is shown
  bool playing_ = true;
  bool started_ = false;
  bool dead_ = false;
  bool scripted_ = false;         // code moved it: the timeline no longer animates it
  double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
  double nudge_ = 0;
  bool visible_ = true;
  bool mouseEnabled_ = true, mouseChildren_ = true, buttonMode_ = false, yieldsToControls_ = false;
  std::optional<Rect> hitArea_, clipRect_, mask_;
  std::optional<Glow> glow_;
  struct ListenerEntry {
    EventType type;
    std::string key;
    std::shared_ptr<Listener> fn;
  };
  std::vector<ListenerEntry> listeners_;
  uint32_t slot_ = 0;
};

// Reports a broken layout or table and stops: such a fault must never ship
// (the layout data tests catch it), and going on would strand the player.
[[noreturn]] void layoutFault(const std::string& what);

template <class T>
T& Clip::needAs(std::string_view name) const {
  T* t = dynamic_cast<T*>(&need(name));
  if (!t)
    layoutFault(class_ + ": child \"" + std::string(name) + "\" is not of the type the code expects");
  return *t;
}

// Registers a clip class of the game under a class name; each instance is
// built with that name (and the extra arguments, a table row for classes
// that serve several names), so it takes its layout from the library:
//   registerGameClip<Hotspot>(row.cls, &row);
// It is the one registration: a class needs nothing else (no name of its
// own, no layout built in code). A class drawn by code rather than by a
// timeline (the snow, its flake samples) takes the name and no layout.
template <class T, class... Args>
bool registerGameClip(const std::string& cls, Args... args) {
  Clip::registerClass(cls, [cls, args...] { return std::unique_ptr<Clip>(new T(cls, args...)); });
  return true;
}

}  // namespace fh
