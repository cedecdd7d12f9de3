#include "shell/hint_card.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime.h"
#include "engine/store.h"
#include "engine/text_field.h"
#include "scenes/next_step.h"
#include "scenes/scene_controller.h"
#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"

namespace fh {

namespace {

constexpr const char* kName = "hint_card";
constexpr const char* kCountKey = "hints_used";
// The ring on the place: a warm glow round the spot's whole picture, kept a
// few seconds after the card closes so the player sees where to go.
const Glow kRing{0xffc94a, 10, 4, 1};
constexpr double kRingMs = 5000;

const char* const kLineNames[] = {"", "nudge", "place", "solution"};
const char* const kClosed[] = {"", "A nudge", "Where?", "The solution"};

struct CardState {
  NextStep next;
  int shown = 0;  // lines opened so far
  ClipRef ringed;
};
CardState& state() {
  static CardState s;
  return s;
}

void onClick(Clip& c, const char* key, std::function<void()> fn) {
  c.setMouseEnabled(true);  // the lines are text, which takes no taps of its own
  c.setButtonMode(true);
  c.on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

void hideCard();
// Opens the card's next line (the nudge, the place, the solution); `count`:
// it is opened for the first time and counts as a hint used.
void openLine(bool count);

// The card on the menu's panel (its layout in assets/layouts/screens.json):
// the heading in its band, three lines that open one at a time, the
// walkthrough video below them and a close button.
class HintCard : public Clip {
 public:
  explicit HintCard(const std::string& cls) : Clip(cls) {
    setHitArea(Rect{0, 0, 800, 480});  // the game below takes no taps while it is up
    frame(1, [this] {
      stop();
      onClick(need("close"), "close", [] { closeHintCard(); });
      for (int k = 1; k <= 3; ++k)
        onClick(need(kLineNames[k]), "open", [k] {
          if (state().shown == k - 1) revealNextHint();
        });
      onClick(need("video"), "video", [] {
        // Straight on to the prompt, as the lightbulb once opened it: the
        // clock keeps standing still and the prompt's Yes or No decides.
        hideCard();
        if (Ads* r = Ads::instance()) r->walk_fun();
      });
    });
  }
};
const bool kRegistered = registerGameClip<HintCard>("HintCard");

// The card, made the first time it opens: until then the root has none.
Clip* card(bool make) {
  Ads* root = Ads::instance();
  if (!root) return nullptr;
  if (Clip* c = root->findChild(kName)) return c;  // optional: made on first use
  if (!make) return nullptr;
  std::unique_ptr<Clip> c = Clip::create("HintCard");
  c->setName(kName);
  c->setVisible(false);
  return root->addChild(std::move(c));
}

TextField* line(int k) {
  Clip* c = card(false);
  return c ? &c->needAs<TextField>(kLineNames[k]) : nullptr;
}

Clip* byClass(Clip& c, const std::string& cls) {
  if (c.className() == cls && c.visible()) return &c;
  for (size_t i = 0; i < c.numChildren(); ++i)
    if (Clip* f = byClass(*c.childAt(i), cls)) return f;
  return nullptr;
}

// "C/x" of the first move that taps or presses something, split.
std::pair<std::string, std::string> firstTarget(const StepRow& s) {
  std::string m = s.moves;
  m = m.substr(0, m.find(';'));
  const size_t sp = m.find(' ');
  if (sp == std::string::npos) return {};
  const std::string verb = m.substr(0, sp);
  if (verb != "tap" && verb != "press" && verb != "take" && verb != "use") return {};
  std::string rest = m.substr(sp + 1);
  if (verb == "use") rest = rest.substr(rest.find(' ') + 1);
  rest = rest.substr(0, rest.find(' '));
  const size_t slash = rest.find('/');
  if (slash == std::string::npos) return {};
  return {rest.substr(0, slash), rest.substr(slash + 1)};
}

// Every "C/x" the moves tap or press, in order (a swap names two).
std::vector<std::pair<std::string, std::string>> movedTargets(const StepRow& s) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string all = s.moves;
  for (size_t at = 0; at <= all.size();) {
    const size_t end = std::min(all.find(';', at), all.size());
    std::string m = all.substr(at, end - at);
    at = end + 1;
    std::vector<std::string> w;
    for (size_t i = 0; i < m.size();) {
      const size_t sp = std::min(m.find(' ', i), m.size());
      if (sp > i) w.push_back(m.substr(i, sp - i));
      i = sp + 1;
    }
    if (w.size() < 2) continue;
    std::string path;
    if (w[0] == "tap" || w[0] == "press" || w[0] == "take" || w[0] == "swap") path = w[1];
    else if (w[0] == "use" && w.size() > 2) path = w[2];
    const size_t slash = path.find('/');
    if (slash == std::string::npos) continue;
    out.push_back({path.substr(0, slash), path.substr(slash + 1)});
    if (w[0] == "swap" && w.size() > 2) out.push_back({path.substr(0, slash), w[2]});
  }
  return out;
}

// The target of a step where the view shows it now, or nullptr. The
// lookups here and in findPlace and showSolution are optional on purpose:
// they ask what the current view holds, and a step's place is often not in it.
Clip* targetInView(const StepRow& s) {
  Ads& root = *Ads::instance();
  if (s.room[0] == '\0') return root.findChild(std::string("pannals/") + s.target);
  if (Clip* c = byClass(root, s.cls)) {
    if (s.target[0] == '\0') return c;
    if (Clip* t = c->findChild(s.target); t && t->visible()) return t;
  }
  auto [cls, child] = firstTarget(s);
  if (cls == "root") return root.findChild(child);
  if (!cls.empty())
    if (Clip* c = byClass(root, cls))
      if (Clip* t = c->findChild(child); t && t->visible()) return t;
  return byClass(root, s.cls);
}

// Where the place is, in words, and the clip to ring in the current view.
std::string findPlace(const StepRow& s, Clip** ring) {
  Ads& root = *Ads::instance();
  const PlayerView v = currentView();
  *ring = nullptr;
  const bool anywhere = s.room[0] == '\0';
  const bool sameRoom = anywhere || v.room == s.room;
  Clip* back = nullptr;
  const SceneRow* here = sceneNamed(v.room);
  if (v.spot && here)
    if (Clip* w = byClass(root, here->wrapper)) back = &w->need("Down_btn");
  if (anywhere) {
    *ring = targetInView(s);
    return "In your bar: the ringed item.";
  }
  if (sameRoom && s.spot == v.spot) {
    *ring = targetInView(s);
    return s.spot ? "Here, in this close-up: the ringed spot (close the card to see it)."
                  : "Here, in this room: the ringed spot (close the card to see it).";
  }
  const std::string room = roomInASentence(s.room);
  if (sameRoom && v.spot) {
    *ring = back;
    return "Elsewhere in " + room + ": leave this close-up by the ringed button and look around.";
  }
  if (sameRoom) {
    if (here)
      if (Clip* ctl = byClass(root, here->controller))
        *ring = &ctl->need("m" + std::to_string(s.spot));
    return "In this room: the ringed spot (close the card to see it).";
  }
  std::string in = "In " + room + ": ";
  in[3] = char(std::tolower(in[3]));
  if (v.spot) {
    *ring = back;
    return in + "leave this close-up by the ringed button, then head there.";
  }
  const std::string way = arrowToward(v.room, s.room);
  *ring = root.findChild(way);
  if (!*ring && !way.empty()) *ring = byClass(root, way);
  return in + "follow the ringed way (close the card to see it).";
}

std::string closedLine(int k) { return std::string(kClosed[k]) + "  (tap)"; }

void ring(Clip* c) {
  CardState& st = state();
  if (Clip* old = st.ringed.get()) old->setGlow(std::nullopt);
  st.ringed = c ? c->ref() : ClipRef{};
  if (c) c->setGlow(kRing);
}

void countOne() {
  Runtime* r = Runtime::currentOrNull();
  if (!r) return;
  KeyValueStore& s = r->store(kPrefsStore);
  s.write(kCountKey, hintsUsed() + 1);
  s.flush();
}

}  // namespace

bool hintCardOpen() {
  Clip* c = card(false);
  return c && c->visible();
}

void openHintCard() {
  Ads* root = Ads::instance();
  if (!root || hintCardOpen() || MyVar::Hint_clicked || MyVar::monVal) return;
  const int f = root->currentFrame();
  if (f < 4 || f > 10 || root->isBackground) return;
  Clip* c = card(true);
  if (!c) return;
  CardState& st = state();
  ring(nullptr);
  // Coming back to the same step, the lines already opened stay open (they
  // were counted when first opened); a new step starts at its nudge.
  const StepRow* before = st.next.step;
  const int opened = st.shown;
  st.next = nextStep(currentView());
  st.shown = 0;
  MyVar::Hint_clicked = true;  // the clock, the countdown and the music stand still
  root->stopAllSound();
  for (int k = 1; k <= 3; ++k)
    if (TextField* t = line(k)) t->setText(k == 1 ? closedLine(1) : "");
  if (!st.next.step)
    if (TextField* t = line(1)) t->setText("Nothing is left but the way out.");
  c->need("video").setVisible(!root->my_VIDEO_ID.empty());
  c->setVisible(true);
  root->raiseToTop(c);
  if (st.next.step && st.next.step == before)
    while (st.shown < opened) openLine(false);
}

bool revealNextHint() {
  CardState& st = state();
  if (!hintCardOpen() || !st.next.step || st.shown >= 3) return false;
  openLine(true);
  return true;
}

namespace {

void openLine(bool count) {
  CardState& st = state();
  const StepRow& s = *st.next.step;
  const int k = ++st.shown;
  std::string words;
  if (k == 1) {
    words = s.nudge;
    if (st.next.waiting) words = "Still missing here: " + st.next.missing + ". " + words;
  } else if (k == 2) {
    Clip* r = nullptr;
    words = findPlace(s, &r);
    ring(r);
  } else {
    words = s.solution;
  }
  if (TextField* t = line(k)) t->setText(words);
  if (k < 3)
    if (TextField* t = line(k + 1)) t->setText(closedLine(k + 1));
  if (count) countOne();
}

}  // namespace

namespace {
// The solution as the puzzle shows it: once the card closes, the parts the
// solution taps light one after another, in its order, on the puzzle itself
// (only what the view shows now; nothing is tapped or changed).
constexpr double kShowStepMs = 420, kShowGlowMs = 300;
const Glow kShowGlow{0xfff1a8, 8, 4, 1};

void showSolution(const StepRow& s) {
  Ads& root = *Ads::instance();
  int i = 0;
  for (const auto& [cls, child] : movedTargets(s)) {
    Clip* c = cls == "root" ? root.findChild(child) : nullptr;
    if (!c)
      if (Clip* owner = byClass(root, cls)) c = owner->findChild(child);
    if (!c || !c->visible()) continue;
    ClipRef ref = c->ref();
    const std::optional<Glow> before = c->glow();
    rt().setTimeout(++i * kShowStepMs, ref, [ref] {
      if (Clip* cc = ref.get()) cc->setGlow(kShowGlow);
    });
    rt().setTimeout(i * kShowStepMs + kShowGlowMs, ref, [ref, before] {
      if (Clip* cc = ref.get()) cc->setGlow(before);
    });
  }
}

void hideCard() {
  Clip* c = card(false);
  if (!c) return;
  c->setVisible(false);
  if (state().shown >= 3 && state().next.step) showSolution(*state().next.step);
  // The ring stays a moment so the player sees it, then goes.
  ClipRef ref = state().ringed;
  if (ref.get())
    rt().setTimeout(kRingMs, ref, [ref] {
      if (Clip* rr = ref.get()) rr->setGlow(std::nullopt);
    });
}
}  // namespace

void closeHintCard() {
  if (!hintCardOpen()) return;
  hideCard();
  MyVar::Hint_clicked = false;
  if (Ads* root = Ads::instance()) root->soundFun_new();  // as the prompt's No
}

std::string hintCardLine(int k) {
  TextField* t = k >= 1 && k <= 3 ? line(k) : nullptr;
  return t ? t->text() : "";
}

int hintsUsed() {
  Runtime* r = Runtime::currentOrNull();
  if (!r) return 0;
  const nlohmann::json* v = r->store(kPrefsStore).read(kCountKey);
  return v && v->is_number_integer() ? v->get<int>() : 0;
}

void forgetHintSteps() {
  CardState& st = state();
  st.next = NextStep{};
  st.shown = 0;
}

void resetHintsUsed() {
  forgetHintSteps();
  Runtime* r = Runtime::currentOrNull();
  if (!r) return;
  KeyValueStore& s = r->store(kPrefsStore);
  s.write(kCountKey, 0);
  s.flush();
}

Clip* hintRinged() { return state().ringed.get(); }

}  // namespace fh
