#include "app/monkey.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/file_store.h"
#include "app/game_boot.h"
#include "app/headless_render.h"
#include "app/sdl_picture_loader.h"
#include "engine/runtime.h"
#include "inventory/inventory_bar.h"
#include "scenes/scene_controller.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

// The game's device, counting the saves of the game's store so the monkey
// reads the file back after each one.
class CountingDevice : public StoreDevice {
 public:
  explicit CountingDevice(const std::string& dir) : file(dir) {}
  std::optional<std::string> load(const std::string& n) override { return file.load(n); }
  bool save(const std::string& n, const std::string& bytes) override {
    if (n == "fernhollow") ++saves;
    return file.save(n, bytes);
  }
  FileStoreDevice file;
  long saves = 0;
};

namespace {

using M = MyVar;
namespace fs = std::filesystem;

constexpr double kLoaderMs = 6300;     // the loader to the title
constexpr double kMaxLockMs = 10000;   // no animation holds the input longer
constexpr int kTitleFrame = 2, kFinalFrame = 11, kFirstScene = 4, kLastScene = 10;

struct FlagRef {
  const char* name;
  bool* flag;
};

// Every progress flag: pick-ups, uses, spots and puzzles.
const std::vector<FlagRef>& progressFlags() {
  static const std::vector<FlagRef> flags = {
#define FH_FLAG_REF(type, name, def) {#name, &M::name},
      FH_MYVAR_TAKEN(FH_FLAG_REF) FH_MYVAR_HIT(FH_FLAG_REF) FH_MYVAR_CLICK(FH_FLAG_REF)
          FH_MYVAR_PUZZLE(FH_FLAG_REF)
#undef FH_FLAG_REF
  };
  return flags;
}

// The object chain: each item the house hands out, the flag set when it is
// picked up and the flag set when it has left the bar for good (used, read
// out, or taken by the puzzle it opens). The stone and the stars follow
// rules of their own (see check()).
struct ChainRow {
  ItemId id;
  bool* taken;
  bool* gone;
};
const ChainRow kChain[] = {
    {Item::Lock, &M::lock_taken, &M::lock_hit},        {Item::Knife1, &M::knife1_taken, &M::knife_hit},
    {Item::Knife, &M::knife_taken, &M::knife1_hit},     {Item::Hammer, &M::hammer_taken, &M::hammer_hit},
    {Item::Chain, &M::chain_taken, &M::chain_hit},      {Item::Book, &M::book_taken, &M::book_hit},
    {Item::Cloth, &M::cloth_taken, &M::towel_hit},     {Item::FinalKey, &M::finalkey_taken, &M::finalkey_hit},
    {Item::Spary, &M::spary_taken, &M::spary_hit},     {Item::Key1, &M::key1_taken, &M::key2_hit},
    {Item::Crowbar, &M::crowbar_taken, &M::crowbar_hit}, {Item::Towels, &M::towels_taken, &M::cloth_hit},
    {Item::Gan, &M::gan_taken, &M::tool_hit},        {Item::Key2, &M::key2_taken, &M::key3_hit},
    {Item::Battery, &M::battery_taken, &M::battery_hit}, {Item::Spanner, &M::spanner_taken, &M::spanner_hit},
    {Item::Book1, &M::book1_taken, &M::movedone},      {Item::Shape, &M::shape_taken, &M::shape_hit},
    {Item::Broom1, &M::broom1_taken, &M::top_hit},      {Item::Top, &M::top_taken, &M::brooms_hit},
    {Item::Tool, &M::tool_taken, &M::tool1_hit},      {Item::Lock1, &M::lock1_taken, &M::lock1_hit},
    {Item::Paper, &M::paper_taken, &M::countclick},    {Item::Stick, &M::stick_taken, &M::top_taken},
    {Item::Tupe, &M::tupe_taken, &M::tupe_hit},       {Item::Paper2, &M::paper2_taken, &M::num1836},
};

bool held(const Ads& r, int id) { return std::find(r.array.begin(), r.array.end(), id) != r.array.end(); }

bool within(const Clip* c, const Clip* ancestor) {
  for (; c; c = c->parent())
    if (c == ancestor) return true;
  return false;
}

// Visible clips that listen for a press or a click, in tree order.
void collectListening(Clip* c, std::vector<Clip*>& out, bool isRoot) {
  if (!c->visible()) return;
  if (!isRoot && (c->hasListeners(EventType::Press) || c->hasListeners(EventType::Click)))
    out.push_back(c);
  for (size_t i = 0; i < c->numChildren(); ++i) collectListening(c->childAt(i), out, false);
}

std::string num(double v) { return scriptNumber(std::round(v * 10) / 10); }

}  // namespace

size_t Monkey::flagCount() { return progressFlags().size(); }

Monkey::Monkey(const MonkeyOptions& o) : opts_(o), rng_(o.seed) {
  if (!opts_.fromSave.empty()) {
    fs::create_directories(opts_.dataDir);
    fs::copy_file(opts_.fromSave, fs::path(opts_.dataDir) / "fernhollow.json",
                  fs::copy_options::overwrite_existing);
  }
  launch();
}

Monkey::~Monkey() {
  game_.reset();
  Clip::collectGarbage();
}

double Monkey::uniform() { return double(rng_() >> 11) * (1.0 / 9007199254740992.0); }
int Monkey::below(int n) { return n <= 1 ? 0 : int(rng_() % uint64_t(n)); }

void Monkey::launch() {
  // A new program: the progress store back to its defaults, the save read anew.
  game_.reset();
  Clip::collectGarbage();
  M::reset_fun();
  game_ = std::make_unique<HeadlessGame>(opts_.dataDir);
  device_ = std::make_shared<CountingDevice>(opts_.dataDir);
  game_->rt.setStoreDevice(device_);
  game_->start();
  locked_ = false;
  savesSeen_ = -1;  // read the file once at start too
  relaunched_ = true;
  pass(kLoaderMs);
}

void Monkey::relaunchIfExited() {
  if (!game_->app->exited) return;
  ++restarts_;
  launch();
  lastEvent_ += " (exit: relaunched)";
}

void Monkey::noteLock() {
  Runtime& rt = game_->rt;
  const bool l = rt.stage().inputLocked();
  if (l && !locked_) lockedSince_ = rt.now();
  locked_ = l;
  // The final screen keeps the input of the finished game off for good.
  Clip* root = rt.stage().root();
  if (l && fault_.empty() && root && root->currentFrame() != kFinalFrame &&
      rt.now() - lockedSince_ > kMaxLockMs)
    fault_ = "the input lock has been on for more than 10 s (since " +
             num(lockedSince_ / 1000) + " s, frame " + std::to_string(root->currentFrame()) + ")";
}

void Monkey::frame() {
  game_->rt.step();
  Clip::collectGarbage();
  noteLock();
}

void Monkey::pass(double ms) {
  Runtime& rt = game_->rt;
  const double end = rt.now() + ms;
  while (double(rt.frames() + 1) * 1000.0 / Runtime::kFrameRate <= end + 1e-9) {
    frame();
    if (game_->app->exited) return;
  }
  rt.advance(end - rt.now());
  noteLock();
}

void Monkey::deliver() {
  game_->rt.deliverInput();
  Clip::collectGarbage();
  noteLock();
}

void Monkey::tapAt(Point p) {
  game_->rt.queuePointer(PointerAction::Down, p);
  game_->rt.queuePointer(PointerAction::Up, p);
  deliver();
}

void Monkey::pressAt(Point p, double holdMs) {
  game_->rt.queuePointer(PointerAction::Down, p);
  deliver();
  pass(holdMs);
  if (game_->app->exited) return;
  game_->rt.queuePointer(PointerAction::Up, p);
  deliver();
}

void Monkey::dragFrom(Point from, Point to, int steps) {
  Runtime& rt = game_->rt;
  rt.queuePointer(PointerAction::Down, from);
  deliver();
  Point at = from;
  for (int i = 1; i <= steps; ++i) {
    const double f = double(i) / double(steps);
    at = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    rt.queuePointer(PointerAction::Move, at);
    deliver();
    frame();
    if (game_->app->exited) return;
  }
  rt.queuePointer(PointerAction::Up, at);
  deliver();
}

// A point a tap at which reaches a clip that takes input now: the stage's
// hit test must find that clip or one inside it, as for a player's tap.
bool Monkey::livePoint(Point* p, const Clip* avoid) {
  Stage& st = game_->rt.stage();
  if (!st.root() || st.inputLocked()) return false;
  std::vector<Clip*> live;
  collectListening(st.root(), live, true);
  if (avoid) std::erase_if(live, [&](Clip* c) { return within(c, avoid); });
  // A player who wants to get somewhere: continues the saved game rather than
  // starting anew, mostly stays when asked to leave, and tries the things of
  // a close-up for a while before going back out of it.
  std::vector<double> weight(live.size(), 1.0);
  Clip* cont = st.root()->findChild("loadbtn");
  for (size_t i = 0; i < live.size(); ++i) {
    const std::string& n = live[i]->name();
    if (n == "play_btn" && cont && cont->visible()) weight[i] = 0.01;
    else if (n == "exYes") weight[i] = 0.2;
    else if (n == "Down_btn") weight[i] = 0.15;
    else if (n == "menubtn" || n == "menubtn1" || n == "hm_btn") weight[i] = 0.3;
    // Items are tried on things by the events that select them.
    else if (dynamic_cast<const InventoryIcon*>(live[i]) || n == "Up_Arr" || n == "Down_Arr")
      weight[i] = 0.2;
  }
  double sum = 0;
  for (double w : weight) sum += w;
  for (int attempt = 0; attempt < 8 && !live.empty(); ++attempt) {
    double at = uniform() * sum;
    size_t i = 0;
    while (i + 1 < live.size() && at >= weight[i]) at -= weight[i++];
    Clip* c = live[i];
    Rect r = globalBounds(*c);
    const double x0 = std::max(0.0, r.x), y0 = std::max(0.0, r.y);
    const double x1 = std::min(kStageWidth, r.x + r.w), y1 = std::min(kStageHeight, r.y + r.h);
    if (x1 <= x0 || y1 <= y0) continue;
    const Point q{std::floor(x0 + (x1 - x0) * uniform()), std::floor(y0 + (y1 - y0) * uniform())};
    if (within(st.hitTest(q), c)) {
      *p = q;
      return true;
    }
  }
  return false;
}

// A point anywhere on the stage; New Game, which acts on a press, only
// as rarely as a live tap picks it while Continue is offered.
Point Monkey::anywhere() {
  Stage& st = game_->rt.stage();
  Point p;
  for (int attempt = 0; attempt < 4; ++attempt) {
    p = {std::floor(uniform() * kStageWidth), std::floor(uniform() * kStageHeight)};
    Clip* play = st.root() ? st.root()->findChild("play_btn") : nullptr;
    Clip* cont = st.root() ? st.root()->findChild("loadbtn") : nullptr;
    if (!play || !cont || !cont->visible() || !within(st.hitTest(p), play) || uniform() < 0.01) break;
  }
  return p;
}

std::string Monkey::randomEvent() {
  const int what = below(1000);
  Point p = anywhere();
  std::ostringstream e;
  if (what < 560) {
    // A tap (most of them) or a held press on something that listens.
    const bool found = livePoint(&p, nullptr);
    if (what < 470 || !found) {
      e << "tap " << num(p.x) << ' ' << num(p.y);
    } else {
      e << "press " << num(p.x) << ' ' << num(p.y) << ' ' << 100 + below(1400);
    }
  } else if (what < 680) {
    // A held item, selected and tried on something.
    Ads& r = *Ads::instance();
    Point icon, target;
    if (!r.array.empty()) {
      Clip* md = r.icon(r.array[size_t(below(int(r.array.size())))]);
      const Rect b = md ? globalBounds(*md) : Rect{};
      icon = {std::floor(b.x + b.w / 2), std::floor(b.y + b.h / 2)};
      if (md && within(game_->rt.stage().hitTest(icon), md)) {
        tapAt(icon);
        frame();
        if (livePoint(&target, r.findChild("pannals"))) {
          e << "use " << num(icon.x) << ' ' << num(icon.y) << ' ' << num(target.x) << ' '
            << num(target.y);
          tapAt(target);
          frame();
          return e.str();
        }
        return "use " + num(icon.x) + ' ' + num(icon.y);
      }
    }
    livePoint(&p, nullptr);
    e << "tap " << num(p.x) << ' ' << num(p.y);
  } else if (what < 740) {
    if (below(2)) livePoint(&p, nullptr);
    const Point to = anywhere();
    e << "drag " << num(p.x) << ' ' << num(p.y) << ' ' << num(to.x) << ' ' << num(to.y) << ' '
      << 1 + below(40);
  } else if (what < 960) {
    const int kind = below(100);
    const int ms = kind < 75 ? below(600) : kind < 95 ? 600 + below(2400) : 3000 + below(6000);
    e << "wait " << ms;
  } else if (what < 970) {
    static const char* const kKeys[] = {"back", "menu", "search", "back"};
    e << "key " << kKeys[below(4)];
  } else if (what < 998) {
    e << "app " << (below(2) ? "deactivate" : "activate");
  } else {
    e << "net " << (below(2) ? "off" : "on");
  }
  return e.str();
}

void Monkey::begin() {
  ++events_;
  startFrame_ = Ads::instance() ? Ads::instance()->currentFrame() : 0;
  relaunched_ = false;
}

std::string Monkey::step() {
  begin();
  lastEvent_ = randomEvent();
  // "use" has played itself; everything else is played from its text.
  if (lastEvent_.rfind("use", 0) == 0) return settle();
  return apply(lastEvent_);
}

std::string Monkey::play(const std::string& event) {
  begin();
  lastEvent_ = event;
  return apply(event);
}

std::string Monkey::settle() {
  relaunchIfExited();
  observe();
  return check();
}

std::string Monkey::apply(const std::string& event) {
  std::istringstream in(event);
  std::string kind;
  in >> kind;
  double a = 0, b = 0, c = 0, d = 0, n = 0;
  if (kind == "tap" && in >> a >> b) {
    tapAt({a, b});
    frame();
  } else if (kind == "press" && in >> a >> b >> c) {
    pressAt({a, b}, c);
  } else if (kind == "use" && in >> a >> b) {
    tapAt({a, b});
    frame();
    if (in >> c >> d) {
      tapAt({c, d});
      frame();
    }
  } else if (kind == "drag" && in >> a >> b >> c >> d >> n) {
    dragFrom({a, b}, {c, d}, std::max(1, int(n)));
  } else if (kind == "wait" && in >> a) {
    pass(a);
  } else if (kind == "key") {
    std::string k;
    in >> k;
    game_->rt.dispatchKey(k == "menu" ? HardwareKey::Menu : k == "search" ? HardwareKey::Search
                                                                           : HardwareKey::Back);
    frame();
  } else if (kind == "app") {
    std::string v;
    in >> v;
    game_->rt.dispatchAppEvent(v == "activate" ? AppEvent::Activate : AppEvent::Deactivate);
    frame();
  } else if (kind == "net") {
    std::string v;
    in >> v;
    game_->app->interfaces = {{"eth0", v != "off"}};
    game_->rt.dispatchAppEvent(AppEvent::NetworkChange);
    frame();
  } else {
    return "not an event: \"" + event + "\"";
  }
  return settle();
}

// Notes what random play has reached.
void Monkey::observe() {
  for (const FlagRef& f : progressFlags())
    if (*f.flag) flagsSet_.insert(f.name);
  Ads* r = Ads::instance();
  if (!r) return;
  const int fr = r->currentFrame();
  if (fr >= kFirstScene && fr <= kLastScene) {
    rooms_.insert(r->currentLabel());
    if (M::TopCount > 0) closeUps_.insert(r->currentLabel() + "/m" + std::to_string(M::TopCount));
  }
}

std::string Monkey::check() {
  if (!fault_.empty()) return fault_;
  Ads* rp = Ads::instance();
  if (!rp) return "no root controller";
  Ads& r = *rp;
  const int fr = r.currentFrame();

  // Progress flags only go from false to true, except through New Game,
  // Play Again and Continue (all on the title or the final screen) and a new start.
  const auto& flags = progressFlags();
  const bool mayReset = relaunched_ || startFrame_ == kTitleFrame || startFrame_ == kFinalFrame;
  if (flags_.size() == flags.size()) {
    bool fell = false;
    for (size_t i = 0; i < flags.size(); ++i) {
      if (!flags_[i] || *flags[i].flag) continue;
      if (!mayReset) return std::string("the flag ") + flags[i].name + " went from true to false";
      fell = true;
    }
    if (fell && !relaunched_) ++newGames_;
  }
  flags_.resize(flags.size());
  for (size_t i = 0; i < flags.size(); ++i) flags_[i] = *flags[i].flag;

  // The held list: distinct ids 1..40, at most 22, every icon at its slot.
  std::set<int> ids;
  for (int id : r.array) {
    if (id < 1 || id > 40) return "the held list holds the id " + std::to_string(id);
    if (!ids.insert(id).second) return "the held list holds " + std::to_string(id) + " twice";
  }
  if (r.array.size() > 22) return "the held list holds " + std::to_string(r.array.size()) + " ids";
  const bool inPlay = fr >= kFirstScene && fr <= kLastScene;
  Clip* called = r.findChild("called");
  const bool arriving = called && called->x() != kOffscreenX;
  if (inPlay && !arriving) {
    Clip* content = r.findChild("pannals/content");
    for (size_t k = 0; content && k < r.array.size(); ++k) {
      Clip* md = r.icon(r.array[k]);
      Clip* nn = content->findChild("nn" + std::to_string(k));
      if (md && nn && (md->x() != nn->x() || md->y() != nn->y()))
        return "the icon md" + std::to_string(r.array[k]) + " is not at its slot " + std::to_string(k);
    }
  }

  // Nothing picked up and not yet used is missing from the bar.
  if (inPlay) {
    for (const ChainRow& c : kChain)
      if (*c.taken && !*c.gone && !held(r, c.id))
        return "the item " + std::to_string(c.id) + " was picked up, is not used and is not in the bar";
    const int carried = int(M::star1_taken) + M::star2_taken + M::star3_taken + M::star4_taken -
                        M::star1_hit - M::star2_hit - M::star3_hit - M::star4_hit;
    if (carried > 0 && !held(r, 5)) return "a star is carried but not in the bar";
    // The stone is out of the bar while it flies, and after its throw at the
    // knife's place until the knife is taken.
    const bool allStones = M::stone1_hit && M::stone2_hit && M::stone3_hit;
    if (M::stone_taken && !allStones && !(M::stone1_hit && !M::knife_taken) &&
        !game_->rt.stage().inputLocked() && !held(r, 2))
      return "the stone is not in the bar";
  }

  // At most one icon selected.
  int selected = 0;
  for (int id = 1; id <= 40; ++id)
    if (Clip* md = r.icon(id); md && md->currentFrame() == 2) ++selected;
  if (selected > 1) return std::to_string(selected) + " icons are selected";

  // TopCount names no close-up, or one of the current scene.
  if (inPlay) {
    const std::string label = r.currentLabel();
    for (const SceneRow& s : sceneRows())
      if (label == s.label && (M::TopCount < 0 || M::TopCount > int(s.spots.size())))
        return "TopCount is " + std::to_string(M::TopCount) + " in " + label;
  }

  // The save on disk loads and passes the save check.
  if (device_->saves != savesSeen_) {
    savesSeen_ = device_->saves;
    if (const auto bytes = device_->file.load("fernhollow")) {
      const auto j = nlohmann::json::parse(*bytes, nullptr, false);
      if (j.is_discarded() || !j.is_object()) return "the save on disk does not load";
      auto mem = std::make_shared<MemoryDevice>();
      mem->files["fernhollow"] = *bytes;
      KeyValueStore so("fernhollow", mem);
      if (so.size() > 0) {
        const std::string bad = saveProblem(so);
        if (!bad.empty()) return "the save on disk fails the save check: its \"" + bad + "\"";
      }
    } else if (device_->saves > 0) {
      return "the save on disk is gone";
    }
  }
  return "";
}

void Monkey::report(std::ostream& out) const {
  auto list = [&](const std::set<std::string>& s) {
    std::string t;
    for (const std::string& x : s) t += (t.empty() ? "" : " ") + x;
    return t.empty() ? std::string("-") : t;
  };
  size_t scenesSpots = 0;
  for (const SceneRow& s : sceneRows()) scenesSpots += s.spots.size();
  std::set<std::string> puzzles;
#define FH_PUZZLE_NAME(type, name, def) \
  if (flagsSet_.count(#name)) puzzles.insert(#name);
  FH_MYVAR_PUZZLE(FH_PUZZLE_NAME)
#undef FH_PUZZLE_NAME
  out << "flags set: " << flagsSet_.size() << " of " << flagCount() << ": " << list(flagsSet_) << "\n"
      << "rooms entered: " << rooms_.size() << " of " << sceneRows().size() << ": " << list(rooms_) << "\n"
      << "close-ups opened: " << closeUps_.size() << " of " << scenesSpots << ": " << list(closeUps_)
      << "\n"
      << "puzzle flags set: " << puzzles.size() << " of 15: " << list(puzzles) << "\n"
      << "progress started over " << newGames_ << " times (New Game, Play Again)\n";
}

int runMonkey(const MonkeyOptions& given, long replayTo, std::ostream& out, std::ostream& err) {
  MonkeyOptions o = given;
  std::error_code ec;
  bool temp = false;
  if (o.dataDir.empty()) {
    o.dataDir = (fs::temp_directory_path(ec) / ("fernhollow-monkey-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(o.seed)))
                    .string();
    fs::remove_all(o.dataDir, ec);
    temp = true;
  } else if (fs::exists(fs::path(o.dataDir) / "fernhollow.json", ec)) {
    err << "fernhollow: the monkey plays from New Game or from --from SAVE: " << o.dataDir
        << " already holds a save\n";
    return 2;
  }
  if (!o.fromSave.empty() && !fs::is_regular_file(o.fromSave, ec)) {
    err << "fernhollow: --from: no such save file: " << o.fromSave << "\n";
    return 2;
  }
  if (replayTo > 0) installSdlPictureLoader();
  const long total = replayTo > 0 ? replayTo : o.events;
  const auto t0 = std::chrono::steady_clock::now();
  Monkey m(o);
  std::string broken = m.check();
  while (broken.empty() && m.events() < total) {
    broken = m.step();
    if (replayTo > 0) out << m.events() << ": " << m.lastEvent() << "\n";
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  out << "monkey: seed " << o.seed << ", " << m.events() << " events, " << m.restarts()
      << " restarts, " << (broken.empty() ? 0 : 1) << " failures, " << std::fixed
      << std::setprecision(1) << secs << " s\n";
  m.report(out);
  if (replayTo > 0) {
    const std::string shot =
        "monkey-" + std::to_string(o.seed) + "-" + std::to_string(m.events()) + ".png";
    std::string why;
    if (renderToPng(*m.game().rt.stage().root(), 800, 480, shot, &why))
      out << "screenshot: " << shot << "\n";
    else
      err << "fernhollow: screenshot " << shot << " failed: " << why << "\n";
  }
  if (!broken.empty()) {
    err << "fernhollow: monkey: seed " << o.seed << ", event " << m.events() << " ("
        << m.lastEvent() << "): " << broken << "\n"
        << "replay: fernhollow --headless --monkey-replay " << m.events() << " --seed " << o.seed
        << (o.fromSave.empty() ? "" : " --from " + o.fromSave) << "\n";
    if (temp) err << "the data directory is kept: " << o.dataDir << "\n";
    return 1;
  }
  if (temp) fs::remove_all(o.dataDir, ec);
  return 0;
}

}  // namespace fh
