// The shell's screens against their layouts (assets/layouts/screens.json):
// every class and picture a layout names exists, every shell class has its
// layout, and every child the shell's code looks up is on the frames where
// the code looks for it, as a text box where the code writes words into it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/game_boot.h"
#include "engine/art_catalog.h"
#include "engine/layout_library.h"

namespace fh {
namespace {

// The classes of screens.json, in the file's order.
std::vector<std::string> screenClasses() {
  loadArtOnce();
  std::ifstream in(assetDir() + "/layouts/screens.json");
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<std::string> out;
  if (doc.is_object())
    for (auto& [cls, l] : doc.items()) out.push_back(cls);
  return out;
}

// The child of that name on that frame ("a/b": b on frame 1 of a's own layout).
const ChildSpec* childOn(const std::string& cls, const std::string& name, int frame) {
  const Layout* l = LayoutLibrary::find(cls);
  if (!l) return nullptr;
  const auto slash = name.find('/');
  for (const ChildSpec& c : l->children) {
    if (frame < c.from || frame > c.to) continue;
    if (slash == std::string::npos && c.name == name) return &c;
    if (slash != std::string::npos && c.name == name.substr(0, slash))
      return c.cls.empty() ? nullptr : childOn(c.cls, name.substr(slash + 1), 1);
  }
  return nullptr;
}

TEST(ScreenLayouts, EveryClassAndPictureNamedExists) {
  const std::vector<std::string> classes = screenClasses();
  ASSERT_FALSE(classes.empty()) << "assets/layouts/screens.json is missing or empty";
  std::string faults;
  for (const std::string& cls : classes) {
    const Layout* l = LayoutLibrary::find(cls);
    if (!l) {
      faults += "\n  " + cls + ": not in the layout library";
      continue;
    }
    if (!l->art.empty() && !ArtCatalog::instance().has(l->art))
      faults += "\n  " + cls + ": no picture " + l->art;
    for (const ChildSpec& c : l->children) {
      if (!c.cls.empty() && c.cls != "TextField" && !Clip::isRegistered(c.cls))
        faults += "\n  " + cls + "/" + c.name + ": no class " + c.cls;
      if (!c.art.empty() && !ArtCatalog::instance().has(c.art))
        faults += "\n  " + cls + "/" + c.name + ": no picture " + c.art;
    }
  }
  EXPECT_TRUE(faults.empty()) << "layouts naming what does not exist:" << faults;
}

// Every clip class of the shell is built from its layout in screens.json.
TEST(ScreenLayouts, EveryShellClassHasItsLayout) {
  const std::vector<std::string> classes = screenClasses();
  const std::set<std::string> inFile(classes.begin(), classes.end());
  for (const char* cls :
       {"Ads", "Symbol6copy21_1", "InstructionsPage", "TitleMenu", "GameMenu", "sytrhujcopy4_311",
        "sytrhujcopy_62", "Symbol199copy2_299", "Symbol66_71", "SettingsButton", "Symbol68copy_75",
        "InstructionsOverlay", "darf_1144_287", "darf_1306_285", "Symbol253copy_289", "qwDS",
        "NMcFrame", "CaptionClip", "ContinueButton", "Symbol14copy12_13", "ExitDialog",
        "Symbol1copy41_5", "ConnectivityPopUp", "Symbol2copy14_295", "Symbol6copy7_312",
        "HintCard", "ArrowNames", "ArrowNamePlate", "RoomNamePlate", "NewGameDialog",
        "SettingsPanel", "Notebook"}) {
    EXPECT_TRUE(inFile.count(cls)) << cls << " has no layout in screens.json";
    EXPECT_TRUE(Clip::isRegistered(cls)) << cls << " is not a registered class";
    if (std::string_view(cls) == "Ads") continue;  // the root needs a running game
    auto c = Clip::create(cls);
    ASSERT_TRUE(c) << cls;
    EXPECT_EQ(c->className(), cls);
  }
}

// Every child the shell's code looks up, with the frame it looks on and
// whether the code writes words into it.
TEST(ScreenLayouts, EveryLookupNamesAChildTheLayoutHas) {
  loadArtOnce();
  struct Lookup {
    const char* cls;
    const char* child;
    int frame;
    bool words = false;
  };
  const Lookup lookups[] = {
      // The root: the loader, the title, the instructions page, a scene, the final screen.
      {"Ads", "mainloadmc", 1},      {"Ads", "play_btn", 2},         {"Ads", "loadbtn", 2},
      {"Ads", "save_note", 2, true}, {"Ads", "menubtn1", 2},         {"Ads", "menubg1", 2},
      {"Ads", "newgame_dlg", 2},     {"Ads", "settings_pnl", 2},     {"Ads", "next_btn", 3},
      {"Ads", "more_btn", 3},        {"Ads", "games_btn", 3},        {"Ads", "menubg1", 3},
      {"Ads", "Left_btn", 4},        {"Ads", "Right_btn", 4},        {"Ads", "Up_btn", 4},
      {"Ads", "Down_btn", 4},        {"Ads", "ntxt", 4},             {"Ads", "menubtn", 4},
      {"Ads", "menubg", 4},          {"Ads", "walk_btn", 4},         {"Ads", "watch_vid", 4},
      {"Ads", "notebook", 4},        {"Ads", "arrow_names", 4},      {"Ads", "panel", 4},
      {"Ads", "pannals", 4},         {"Ads", "drops", 4},            {"Ads", "called", 4},
      {"Ads", "settings_pnl", 4},    {"Ads", "timer_txt", 4, true},  {"Ads", "txt1", 4, true},
      {"Ads", "menubg", 10},         {"Ads", "Up_btn", 10},          {"Ads", "nMc", 4},
      {"Ads", "total_txt", 11, true}, {"Ads", "hints_txt", 11, true}, {"Ads", "again_btn", 11},
      {"Ads", "ext_level", 1},       {"Ads", "ext_level", 11},       {"Ads", "popUp", 1},
      {"Ads", "popUp", 11},          {"Ads", "Exitbgshow", 1},       {"Ads", "insbg", 1},
      {"Ads", "insbg", 11},
      // The menus (the root binds their buttons).
      {"GameMenu", "hm_btn", 1},     {"GameMenu", "more_btn", 1},    {"GameMenu", "close", 1},
      {"GameMenu", "bg_snd", 1},     {"GameMenu", "inst_btn", 1},    {"GameMenu", "walk_btn", 1},
      {"GameMenu", "settings_btn", 1}, {"GameMenu", "answers_btn", 1, true},
      {"TitleMenu", "hm_btn", 1},    {"TitleMenu", "more_btn", 1},   {"TitleMenu", "close", 1},
      {"TitleMenu", "bg_snd", 1},    {"TitleMenu", "inst_btn", 1},   {"TitleMenu", "walk_btn", 1},
      {"TitleMenu", "settings_btn", 1}, {"InstructionsOverlay", "close", 1},
      {"darf_1144_287", "more_btn", 1}, {"darf_1306_285", "store", 1},
      {"Symbol253copy_289", "walkbtn", 1},
      // The dialogs.
      {"ExitDialog", "exYes", 1},    {"ExitDialog", "exNo", 1},      {"Symbol1copy41_5", "okBtn", 1},
      {"ConnectivityPopUp", "content", 1}, {"Symbol2copy14_295", "vid_Btn", 1},
      {"Symbol2copy14_295", "vidNo_Btn", 1}, {"NewGameDialog", "yes", 1},
      {"NewGameDialog", "cont", 1},  {"NewGameDialog", "no", 1, true}, {"NewGameDialog", "close", 1},
      // The hint card, the notebook, the settings and the room names.
      {"HintCard", "close", 1},      {"HintCard", "nudge", 1, true}, {"HintCard", "place", 1, true},
      {"HintCard", "solution", 1, true}, {"HintCard", "video", 1},
      {"Notebook", "btn", 1},        {"Notebook", "btn", 2},         {"Notebook", "dim", 2},
      {"Notebook", "close", 2},      {"Notebook", "prev", 2},        {"Notebook", "next", 2},
      {"Notebook", "picture", 2},    {"Notebook", "title", 2, true}, {"Notebook", "where", 2, true},
      {"Notebook", "count", 2, true}, {"SettingsPanel", "close", 1},
      {"ArrowNames", "Left_btn/words", 1, true}, {"ArrowNames", "Right_btn/words", 1, true},
      {"ArrowNames", "Up_btn/words", 1, true},   {"ArrowNames", "room_name/words", 1, true},
  };
  for (const Lookup& k : lookups) {
    const ChildSpec* c = childOn(k.cls, k.child, k.frame);
    EXPECT_TRUE(c) << k.cls << ": no \"" << k.child << "\" on frame " << k.frame;
    if (c && k.words) {
      EXPECT_EQ(c->cls, "TextField") << k.cls << "/" << k.child << " is no text box";
    }
  }
  // The settings rows: a value on each, − and + beside the two volumes.
  for (const char* row : {"music", "effects", "text", "motion", "full", "answers"}) {
    const ChildSpec* v = childOn("SettingsPanel", std::string(row) + "_value", 1);
    EXPECT_TRUE(v && v->cls == "TextField") << "SettingsPanel: no text box " << row << "_value";
  }
  for (const char* row : {"music", "effects"})
    for (const char* side : {"_minus", "_plus"})
      EXPECT_TRUE(childOn("SettingsPanel", std::string(row) + side, 1)) << row << side;
  // The root's arrows each have a name plate of the same name.
  for (const char* arrow : {"Left_btn", "Right_btn", "Up_btn"})
    EXPECT_TRUE(childOn("Ads", arrow, 4) && childOn("ArrowNames", arrow, 1)) << arrow;
}

// Text in a layout: a box of its own, or a centred label on a picture.
TEST(ScreenLayouts, TextIsABoxOrALabelOnAPicture) {
  std::string err;
  ASSERT_TRUE(parseLayouts(R"({"t_text_probe": {"children": [
      {"name": "box", "text": "Hello", "x": 10, "y": 20, "w": 120, "h": 26, "align": "left"},
      {"name": "btn", "art": "btn_yes", "text": "Yes", "size": 24, "bold": true}]}})",
                           "probe", &err))
      << err;
  const ChildSpec* box = childOn("t_text_probe", "box", 1);
  const ChildSpec* btn = childOn("t_text_probe", "btn", 1);
  ASSERT_TRUE(box && btn);
  EXPECT_EQ(box->cls, "TextField");
  EXPECT_EQ(box->style.align, Align::Left);
  EXPECT_EQ(box->box.w, 120);
  EXPECT_EQ(btn->cls, "");  // a picture with its words as a label child
  EXPECT_EQ(btn->art, "btn_yes");
  EXPECT_TRUE(btn->box.empty()) << "a label is as wide as its picture";
  EXPECT_TRUE(btn->style.bold);
  EXPECT_FALSE(
      parseLayouts(R"({"t_bad": {"children": [{"text": "x", "align": "middle"}]}})", "probe", &err));
}

}  // namespace
}  // namespace fh
