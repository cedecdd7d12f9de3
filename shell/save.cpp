// The save record: one save in the store "fernhollow", written at the save
// points (Home, going to the background, the exit dialog) and read back by
// Continue.
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using json = nlohmann::json;

// Reading back tolerates a hand-edited or foreign save: a value of the wrong
// type leaves the field as it is instead of stopping the game.
void get(const KeyValueStore& so, const char* key, bool& out) {
  if (const json* v = so.read(key); v && v->is_boolean()) out = v->get<bool>();
}
void get(const KeyValueStore& so, const char* key, int& out) {
  if (const json* v = so.read(key); v && v->is_number()) {
    const double d = v->get<double>();
    if (std::isfinite(d) && std::abs(d) < 2147483648.0) out = int(d);
  }
}
void get(const KeyValueStore& so, const char* key, double& out) {
  if (const json* v = so.read(key)) {
    if (v->is_number()) out = v->get<double>();
    else if (v->is_null()) out = NAN;  // NaN is written as null
  }
}
void get(const KeyValueStore& so, const char* key, std::optional<std::string>& out) {
  if (const json* v = so.read(key)) {
    if (v->is_string()) out = v->get<std::string>();
    else if (v->is_null()) out.reset();
  }
}
template <class T>
void getList(const KeyValueStore& so, const char* key, std::vector<T>& out) {
  const json* v = so.read(key);
  if (!v || !v->is_array()) return;
  std::vector<T> items;
  for (auto& e : *v) {
    if constexpr (std::is_same_v<T, std::string>) {
      items.push_back(e.is_string() ? e.get<std::string>() : std::string());
    } else {
      if (!e.is_number()) return;
      const double d = e.get<double>();
      // A number an int cannot hold (1e20) is as foreign as a word.
      if constexpr (std::is_same_v<T, int>) {
        if (!(std::abs(d) < 2147483648.0)) return;
      }
      items.push_back(T(d));
    }
  }
  out = std::move(items);
}

json opt(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

}  // namespace

void Ads::saveFun() {
  if (!once) return;
  KeyValueStore& so = MyVar::so();
  so.write("clueArr", clueArr);
  so.write("lastFrame", MyVar::lastFrame);
  so.write("timeCnt", timeCnt);
  so.write("gameStatus", gameStatus);
  // Live objects of the running game are never read back; they are stored empty.
  so.write("bgSndObj", nullptr);
  so.write("gid", nullptr);
  so.write("cleartimer", nullptr);
  so.write("backArray", backArray);
  so.write("sizingMc", nullptr);
  so.write("dummyclip", nullptr);
  so.write("min", opt(min));
  so.write("sec", opt(sec));
  so.write("ksk", ksk);
  so.write("objectTaken", objectTaken);
  so.write("timerunss", timerunss);
  so.write("subSoundObj", nullptr);
  so.write("score", score);
  so.write("anothermov", nullptr);
  so.write("ans", ans);
  so.write("pFrame", opt(pFrame));
  so.write("gesec", gesec);
  so.write("puzzlearry", puzzlearry);
  so.write("arr", arr);
  so.write("sub", sub);
  so.write("mm", mm);
  so.write("array", array);
  so.write("TopCount", MyVar::TopCount);
  so.write("HitClip", MyVar::HitClip);
#define FH_SAVE(type, name, def) so.write(#name, MyVar::name);
  FH_MYVAR_TAKEN(FH_SAVE)
  FH_MYVAR_HIT(FH_SAVE)
  FH_MYVAR_CLICK(FH_SAVE)
  FH_MYVAR_PUZZLE(FH_SAVE)
#undef FH_SAVE
  so.write("ClueCount", MyVar::ClueCount);
#define FH_SAVE(type, name, def) so.write(#name, MyVar::name);
  FH_MYVAR_COUNTERS(FH_SAVE)
#undef FH_SAVE
  // The game goes on either way; the title tells the player it was not kept.
  saveFailed = !so.flush();
}

void Ads::loadFun() {
  const KeyValueStore& so = MyVar::so();
  getList(so, "clueArr", clueArr);
  get(so, "lastFrame", MyVar::lastFrame);
  get(so, "timeCnt", timeCnt);
  get(so, "gameStatus", gameStatus);
  getList(so, "backArray", backArray);
  get(so, "min", min);
  get(so, "sec", sec);
  get(so, "ksk", ksk);
  get(so, "objectTaken", objectTaken);
  get(so, "timerunss", timerunss);
  get(so, "score", score);
  get(so, "ans", ans);
  get(so, "pFrame", pFrame);
  get(so, "gesec", gesec);
  getList(so, "puzzlearry", puzzlearry);
  getList(so, "arr", arr);
  getList(so, "arr", dummyarry);
  get(so, "sub", sub);
  get(so, "mm", mm);
  getList(so, "array", array);
  // Ids outside 1..40 name no icon; a list that holds one is not ours.
  std::erase_if(array, [](int id) { return id < 1 || id > 40; });
  get(so, "TopCount", MyVar::TopCount);
  get(so, "HitClip", MyVar::HitClip);
#define FH_LOAD(type, name, def) get(so, #name, MyVar::name);
  FH_MYVAR_TAKEN(FH_LOAD)
  FH_MYVAR_HIT(FH_LOAD)
  FH_MYVAR_CLICK(FH_LOAD)
  FH_MYVAR_PUZZLE(FH_LOAD)
  FH_MYVAR_COUNTERS(FH_LOAD)
#undef FH_LOAD
  get(so, "ClueCount", MyVar::ClueCount);
}

void Ads::clearSave() {
  MyVar::so().clear();
  // A save that cannot be cleared would be offered again at the next start.
  saveFailed = !MyVar::so().flush();
}

namespace {

bool whole(const json* v, double lo, double hi) {
  if (!v || !v->is_number()) return false;
  const double d = v->get<double>();
  return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}

}  // namespace

std::string saveProblem(const KeyValueStore& so) {
  // Continue goes to the saved scene: only the seven scene frames are places to go.
  if (!whole(so.read("lastFrame"), 4, 10)) return "lastFrame";
  const json* a = so.read("array");
  if (!a || !a->is_array() || a->size() > 22) return "array";
  std::set<int> ids;
  for (const json& e : *a)
    if (!whole(&e, 1, 40) || !ids.insert(int(e.get<double>())).second) return "array";
  constexpr double kAny = 2147483647;
  static const struct {
    const char* key;
    double lo, hi;
  } kCounters[] = {{"timeCnt", 0, kAny},   {"timerunss", 0, kAny},  {"score", 0, kAny},
                   {"TopCount", 0, 9},     {"ClueCount", 0, kAny},  {"IconCount", 0, 4},
                   {"IconCount1", 0, 40},  {"IconCount2", 0, 40},   {"IconCount3", 0, 40},
                   {"IconCount4", 0, 40}};
  for (const auto& c : kCounters)
    if (const json* v = so.read(c.key); v && !whole(v, c.lo, c.hi)) return c.key;
  // A flag read as false while the bar holds its item would hand the item out
  // again: a flag that is not a Boolean makes the record as foreign as a bad list.
  static const char* const kFlags[] = {
      "gameStatus", "HitClip",
#define FH_FLAG_NAME(type, name, def) #name,
      FH_MYVAR_TAKEN(FH_FLAG_NAME) FH_MYVAR_HIT(FH_FLAG_NAME) FH_MYVAR_CLICK(FH_FLAG_NAME)
          FH_MYVAR_PUZZLE(FH_FLAG_NAME)
#undef FH_FLAG_NAME
  };
  for (const char* key : kFlags)
    if (const json* v = so.read(key); v && !v->is_boolean()) return key;
  return "";
}

bool Ads::saveExists() {
  const KeyValueStore& so = MyVar::so();
  if (so.size() == 0) return false;
  const std::string bad = saveProblem(so);
  if (bad.empty()) return true;
  std::fprintf(stderr, "fernhollow: the saved game cannot be continued: its \"%s\" is not valid\n",
               bad.c_str());
  return false;
}

void Ads::loadbtn_fun() {
  gametimeStart = true;
  gametimePause = false;
  once = false;
  startCountdown();  // on from the restored value, not from 480
  requestBanner();
  loadFun();
  MyVar::monopen = true;
  gotoAndStop(MyVar::lastFrame);
}

}  // namespace fh
