// The root's state table (shell/ads_fields.h) against the save record and
// New Game: every row marked saved comes back through the save with the
// value it had, the record holds exactly the design's keys, and a New Game
// after a game that left a value in every saved or reset field is the same
// as a New Game in a fresh program.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_fixture.h"

namespace fh::testing {
namespace {

using json = nlohmann::json;
using GameStateTable = GameTest;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// A value a game could leave, unlike the field's launch value and in the
// range the record's check accepts, different for each row k (a flag is left
// set: every one starts false; a number is a whole one of 4..8).
template <class T>
void dirty(T& v, int k) {
  if constexpr (std::is_same_v<T, bool>) v = true;
  else if constexpr (std::is_same_v<T, int>) v = 4 + k % 5;
  else if constexpr (std::is_same_v<T, double>) v = 1 + k % 4;
  else if constexpr (std::is_same_v<T, std::string>) v = "s" + std::to_string(k);
  else if constexpr (std::is_same_v<T, std::optional<std::string>>) v = "o" + std::to_string(k);
  else if constexpr (std::is_same_v<T, std::vector<int>>) v = {1 + k % 40};
  else if constexpr (std::is_same_v<T, std::vector<double>>) v = {k + 0.25, -1};
  else if constexpr (std::is_same_v<T, std::vector<std::string>>) v = {"a", std::to_string(k)};
  else static_assert(!sizeof(T), "a saved or reset row of a type this test cannot vary");
}

// The field as JSON, for comparing any row's value.
template <class T>
json asJson(const T& v) {
  if constexpr (std::is_same_v<T, std::optional<std::string>>) return v ? json(*v) : json(nullptr);
  else return json(v);
}

// The rows a game can leave behind: saved ones and the ones New Game resets
// (a row nothing writes keeps its launch value and is not varied).
template <field::Save::Mode M>
constexpr bool carriesGame(field::Reset r) {
  return r != field::Never &&
         (M == field::Save::Saved || M == field::Save::From || r == field::NewGame);
}

// What the tests compare: the rows a game can leave behind and every saved one.
template <field::Save::Mode M>
constexpr bool inSnapshot(field::Reset r) {
  return carriesGame<M>(r) || M == field::Save::Saved || M == field::Save::From;
}

std::map<std::string, json> snapshot(const Ads& r) {
  std::map<std::string, json> s;
#define FH_SNAP_ROW(type, name, init, reset, save, shown, meaning)                            \
  if constexpr (inSnapshot<field::save.mode>(field::reset)) {                                 \
    s[#name] = asJson(r.name);                                                                   \
  }
  FH_ADS_FIELDS(FH_SNAP_ROW)
#undef FH_SNAP_ROW
#define FH_SNAP(type, name, def) s["MyVar::" #name] = json(MyVar::name);
  FH_MYVAR_ALL(FH_SNAP)
#undef FH_SNAP
  return s;
}

template <field::Save::Mode M, field::Reset R, class T>
void vary(T& v, int k) {
  if constexpr (carriesGame<M>(R)) dirty(v, k);
}

// The names of the rows the record carries, the root's and MyVar's.
std::set<std::string> savedRows() {
  std::set<std::string> s;
#define FH_SAVED_ROW(type, name, init, reset, save, shown, meaning) \
  if (field::save.mode == field::Save::Saved || field::save.mode == field::Save::From)   \
    s.insert(#name);
  FH_ADS_FIELDS(FH_SAVED_ROW)
#undef FH_SAVED_ROW
#define FH_SAVED(type, name, def) s.insert("MyVar::" #name);
  FH_MYVAR_SAVED(FH_SAVED)
#undef FH_SAVED
  return s;
}

void varyEverything(Ads& r) {
  int k = 0;
#define FH_VARY_ROW(type, name, init, reset, save, shown, meaning) \
  vary<field::save.mode, field::reset>(r.name, ++k);
  FH_ADS_FIELDS(FH_VARY_ROW)
#undef FH_VARY_ROW
#define FH_VARY(type, name, def) dirty(MyVar::name, ++k);
  FH_MYVAR_SAVED(FH_VARY)
#undef FH_VARY
}

TEST_F(GameStateTable, EverySavedFieldComesBackThroughTheSaveAndTheRecordKeepsItsKeys) {
  ok(kToMain);
  Ads& r = root();
  int k = 0;
#define FH_VARY_SAVED(type, name, init, reset, save, shown, meaning) \
  if constexpr (field::save.mode == field::Save::Saved) dirty(r.name, ++k);
  FH_ADS_FIELDS(FH_VARY_SAVED)
#undef FH_VARY_SAVED
#define FH_VARY(type, name, def) dirty(MyVar::name, ++k);
  FH_MYVAR_SAVED(FH_VARY)
#undef FH_VARY
  const std::map<std::string, json> before = snapshot(r);
  r.saveFun();

  // The record's keys are the design's, no more and no fewer; live objects are empty.
  std::set<std::string> keys{"clueArr",  "lastFrame", "timeCnt",     "gameStatus", "bgSndObj",
                             "gid",      "cleartimer", "backArray",  "sizingMc",   "dummyclip",
                             "min",      "sec",        "ksk",        "objectTaken", "timerunss",
                             "subSoundObj", "score",   "anothermov", "ans",        "pFrame",
                             "gesec",    "puzzlearry", "arr",        "sub",        "mm",
                             "array",    "TopCount",   "HitClip",    "ClueCount"};
#define FH_KEY(type, name, def) keys.insert(#name);
  FH_MYVAR_TAKEN(FH_KEY) FH_MYVAR_HIT(FH_KEY) FH_MYVAR_CLICK(FH_KEY) FH_MYVAR_PUZZLE(FH_KEY)
  FH_MYVAR_COUNTERS(FH_KEY)
#undef FH_KEY
  std::set<std::string> written;
  for (auto& [key, value] : store().data().items()) written.insert(key);
  EXPECT_EQ(written, keys);
  for (const char* live : {"bgSndObj", "gid", "cleartimer", "sizingMc", "dummyclip", "subSoundObj",
                           "anothermov"})
    EXPECT_TRUE(store().data().at(live).is_null()) << live;

  // Everything back to its launch value, then read back from the record.
#define FH_CLEAR_ROW(type, name, init, reset, save, shown, meaning) \
  if constexpr (field::save.mode != field::Save::No) r.name = [] { type v = init; return v; }();
  FH_ADS_FIELDS(FH_CLEAR_ROW)
#undef FH_CLEAR_ROW
  MyVar::reset_fun();
  r.loadFun();
  std::map<std::string, json> after = snapshot(r);
  // A row restored from another key holds that key's value.
  std::map<std::string, json> expected = before;
#define FH_FROM_ROW(type, name, init, reset, save, shown, meaning) \
  if constexpr (field::save.mode == field::Save::From) expected[#name] = before.at(field::save.key);
  FH_ADS_FIELDS(FH_FROM_ROW)
#undef FH_FROM_ROW
  for (const std::string& name : savedRows())
    EXPECT_EQ(after.at(name), expected.at(name)) << name << " did not come back through the save";
}

TEST_F(GameStateTable, NewGameLeavesNothingOfTheGameBefore) {
  ok(kToMain);
  ok("wait 1500\n");
  const std::map<std::string, json> fresh = snapshot(root());

  // A game that left a value in every field it can leave one in, kept at Home.
  varyEverything(root());
  ok("press root/menubtn\ntap GameMenu/hm_btn\n"
     "press root/play_btn\ntap NewGameDialog/yes\n"
     "tap root/next_btn\nwait 1500\n");
  const std::map<std::string, json> again = snapshot(root());
  for (auto& [name, value] : fresh)
    EXPECT_EQ(again.at(name), value) << name << " kept a value of the game before";
}

}  // namespace
}  // namespace fh::testing
