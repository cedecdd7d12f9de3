#include "shell/house_map.h"

#include <algorithm>

#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

// Where the Up arrow stands: in the hall it keeps away from the attic hatch,
// which it does not lead to.
constexpr Point kUpAt{440, 78};
constexpr Point kHallUpAt{236, 96};

}  // namespace

// The parlour's Up target is stored though its Up arrow is hidden: the hall's
// and the landing's Up arrows lead there once the parlour has been entered.
// Built on first use: the scene classes register from it while the program starts.
std::span<const SceneRow> sceneRows() {
  // clang-format off
  static const SceneRow kScenes[] = {
    {"main", 4, "The Parlour", "the parlour", "Symbol265_112", "Symbol266_113",
     {true, "f1"}, {true, "f4"}, {false, "f2"}, kUpAt,
     {{{&M::click1}}, {{&M::lock_taken}}, {{&M::knife_taken}}, {{&M::knife_taken}},
      {{&M::chain_taken}}, {{&M::book_taken}}, {{&M::wheeldone}}},
     {{"hammer", 6, &M::hammer_taken}}},
    {"f1", 5, "The Hall", "the hall", "Symbol267_313", "Symbol268_314",
     {true, "main"}, {true, "f2"}, {true, nullptr}, kHallUpAt,
     {{{&M::crowbar_taken}}, {{&M::finalkey_hit}}, {{&M::shape_taken}}, {{&M::key1_taken}},
      // The attic spot waits for the hatch to be pulled open.
      {{&M::cloth_taken}, &M::chain_hit}, {{&M::gan_taken}}, {{&M::star1_taken}},
      {{&M::key2_taken}}, {{&M::num1836}}},
     {}},
    {"f2", 6, "The Study", "the study", "Symbol269_446", "Symbol270_447",
     {true, "f4"}, {true, "f3"}, {false, nullptr}, kUpAt,
     {{{&M::finalkey_taken, &M::knife1_taken}}, {{&M::spanner_taken}}, {{&M::star2_taken}},
      {{&M::book1_taken}}},
     {}},
    {"f3", 7, "The Bedroom", "the bedroom", "Symbol271_477", "Symbol272_478",
     {true, "main"}, {true, "f4"}, {false, nullptr}, kUpAt,
     {{{&M::tool_taken}}, {{&M::star3_taken}}, {{&M::broom1_taken}}, {{&M::tupe_taken}},
      {{&M::num362}}},
     {}},
    {"f4", 8, "The Landing", "the landing", "Symbol273_542", "Symbol274_543",
     {true, "main"}, {true, "f5"}, {true, nullptr}, kUpAt,
     {{{&M::lock1_hit}}, {{&M::click9}}},
     {}},
    {"f5", 9, "The Cellar", "the cellar", "Symbol275_553", "Symbol276_554",
     {true, "f4"}, {false, "f4"}, {false, nullptr}, kUpAt,
     {{{&M::paper_taken}}, {{&M::spary_taken}}, {{&M::star2_taken}}},
     {{"stick", 30, &M::stick_taken}}},
    {"f6", 10, "The Kitchen", "the kitchen", "Symbol277_574", "Symbol278_575",
     {true, "main"}, {false, "f4"}, {false, nullptr}, kUpAt,
     {{{&M::towels_taken}}, {{&M::star4_taken}}, {{&M::battery_taken}}, {{&M::stone_taken}},
      {{&M::leafdone}}},
     {{"lock1", 28, &M::lock1_taken}, {"paper2", 33, &M::paper2_taken}}},
  };
  // clang-format on
  return kScenes;
}

const SceneRow* sceneAtFrame(int frame) {
  for (const SceneRow& s : sceneRows())
    if (s.frame == frame) return &s;
  return nullptr;
}

const SceneRow* sceneNamed(const std::string& label) {
  for (const SceneRow& s : sceneRows())
    if (label == s.label) return &s;
  return nullptr;
}

int firstSceneFrame() { return sceneRows().front().frame; }
int lastSceneFrame() { return sceneRows().back().frame; }

int mostSpots() {
  size_t n = 0;
  for (const SceneRow& s : sceneRows()) n = std::max(n, s.spots.size());
  return int(n);
}

const char* upLeadsTo(const SceneRow& s) {
  if (!s.up.shown) return nullptr;
  if (s.up.to) return s.up.to;
  for (const SceneRow& r : sceneRows())
    if (r.up.to) return r.up.to;
  return nullptr;
}

std::string spotClass(const SceneRow& s, int k) {
  return std::string(s.label) + "_m" + std::to_string(k);
}

}  // namespace fh
