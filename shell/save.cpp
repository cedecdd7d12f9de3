// The save record: one save in the store "fernhollow", written at the save
// points (Home, going to the background, the exit dialog) and read back by
// Continue.
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "shell/ads.h"
#include "shell/house_map.h"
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

// No saved text field today; the row that adds one finds this ready.
[[maybe_unused]] void get(const KeyValueStore& so, const char* key, std::string& out) {
  if (const json* v = so.read(key); v && v->is_string()) out = v->get<std::string>();
}
template <class T>
void get(const KeyValueStore& so, const char* key, std::vector<T>& out) {
  getList(so, key, out);
}

json toJson(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }
template <class T>
json toJson(const T& v) {
  return json(v);
}

// One row of the root's table (shell/ads_fields.h) into the record and back.
template <field::Save::Mode M, class T>
void writeField(KeyValueStore& so, const char* key, const T& v) {
  if constexpr (M == field::Save::Saved) so.write(key, toJson(v));
  // Live objects of the running game are never read back; they are stored empty.
  else if constexpr (M == field::Save::Empty) so.write(key, nullptr);
}
template <field::Save::Mode M, class T>
void readField(const KeyValueStore& so, const char* key, T& v) {
  if constexpr (M == field::Save::Saved || M == field::Save::From) get(so, key, v);
}

}  // namespace

void Ads::saveFun() {
  if (!once) return;
  KeyValueStore& so = MyVar::so();
#define FH_SAVE_ROW(type, name, init, reset, save, shown, meaning) \
  writeField<field::save.mode>(so, #name, name);
  FH_ADS_FIELDS(FH_SAVE_ROW)
#undef FH_SAVE_ROW
#define FH_SAVE(type, name, def) so.write(#name, MyVar::name);
  FH_MYVAR_SAVED(FH_SAVE)
#undef FH_SAVE
  // The game goes on either way; the title tells the player it was not kept.
  saveFailed = !so.flush();
}

void Ads::loadFun() {
  const KeyValueStore& so = MyVar::so();
#define FH_LOAD_ROW(type, name, init, reset, save, shown, meaning) \
  readField<field::save.mode>(so, field::save.key ? field::save.key : #name, name);
  FH_ADS_FIELDS(FH_LOAD_ROW)
#undef FH_LOAD_ROW
  // Ids outside 1..40 name no icon; a list that holds one is not ours.
  std::erase_if(array, [](int id) { return id < 1 || id > 40; });
#define FH_LOAD(type, name, def) get(so, #name, MyVar::name);
  FH_MYVAR_SAVED(FH_LOAD)
#undef FH_LOAD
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
  // Continue goes to the saved scene: only the scenes' frames are places to go.
  if (!whole(so.read("lastFrame"), firstSceneFrame(), lastSceneFrame())) return "lastFrame";
  const json* a = so.read("array");
  if (!a || !a->is_array() || a->size() > 22) return "array";
  std::set<int> ids;
  for (const json& e : *a)
    if (!whole(&e, 1, 40) || !ids.insert(int(e.get<double>())).second) return "array";
  constexpr double kAny = 2147483647;
  static const double kSpots = mostSpots();  // TopCount: a spot of a scene, or none
  static const struct {
    const char* key;
    double lo, hi;
  } kCounters[] = {{"timeCnt", 0, kAny},    {"timerunss", 0, kAny}, {"score", 0, kAny},
                   {"TopCount", 0, kSpots}, {"ClueCount", 0, kAny}, {"IconCount", 0, 4},
                   {"IconCount1", 0, 40},   {"IconCount2", 0, 40},  {"IconCount3", 0, 40},
                   {"IconCount4", 0, 40}};
  for (const auto& c : kCounters)
    if (const json* v = so.read(c.key); v && !whole(v, c.lo, c.hi)) return c.key;
  // A flag read as false while the bar holds its item would hand the item out
  // again: a flag that is not a Boolean makes the record as foreign as a bad list.
  // Every Boolean the record carries, the root's and MyVar's.
  auto notFlag = [&so](const char* key) {
    const json* v = so.read(key);
    return v && !v->is_boolean();
  };
#define FH_FLAG_ROW(type, name, init, reset, save, shown, meaning)                          \
  if constexpr (std::is_same_v<type, bool> && field::save.mode == field::Save::Saved) { \
    if (notFlag(#name)) return #name;                                                   \
  }
  FH_ADS_FIELDS(FH_FLAG_ROW)
#undef FH_FLAG_ROW
#define FH_FLAG(type, name, def) \
  if constexpr (std::is_same_v<type, bool>) {    \
    if (notFlag(#name)) return #name;            \
  }
  FH_MYVAR_SAVED(FH_FLAG)
#undef FH_FLAG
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
