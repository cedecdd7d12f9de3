// The root's timeline: which screen elements live on which of its eleven
// frames, bottom of the stack first. Overlays start parked above the screen.
#include "shell/ads_layout.h"

#include "shell/house_map.h"
#include "shell/ui.h"

namespace fh {

namespace {

using namespace ui;

Layout build() {
  Layout l;
  l.frames = 11;
  l.labels = {{2, "playpage"}, {3, "instrcutionpage"}};
  for (const SceneRow& s : sceneRows()) l.labels.push_back({s.frame, s.label});
  l.labels.push_back({11, "finalpages"});
  auto& c = l.children;
  // Frame 1: the loader animation.
  c.push_back(place("mainloadmc", "Symbol6copy21_1", "", 1, 1, 0, 0));
  // Frame 2: the title.
  c.push_back(place("titlebg", "", "title_bg", 2, 2, 0, 0));
  // Frame 3: the instructions page.
  c.push_back(place("instrpage", "InstructionsPage", "", 3, 3, 0, 0));
  // Frames 4..10: one scene each (the house's map), its wrapper holding the room and its close-ups.
  for (const SceneRow& s : sceneRows())
    c.push_back(place("scene", s.wrapper, "", s.frame, s.frame, 0, 0));
  // The title and each scene check the network each time they are shown.
  c.push_back(place("netcheck", "Symbol6copy7_312", "", 2, 2, 0, 0));
  for (const SceneRow& s : sceneRows())
    c.push_back(place("netcheck", "Symbol6copy7_312", "", s.frame, s.frame, 0, 0));
  // Frame 11: the final screen.
  c.push_back(place("finalbg", "", "final_bg", 11, 11, 0, 0));
  // Snow over the loader and title (one layer across both) and the final screen.
  c.push_back(place("snow", "ScreenSnow", "", 1, 2, 0, 0));
  c.push_back(place("snow", "ScreenSnow", "", 11, 11, 0, 0));
  // Title furniture over the snow.
  c.push_back(text("title_txt", 2, 2, 100, 62, 600, 90,
                   TextStyle{Font::Serif, 72, kAmber, Align::Center, true}, "Fernhollow"));
  // The overlay frame shown from New Game to the final screen.
  c.push_back(place("nMc", "NMcFrame", "", 2, 11, 0, 0));
  // Play screens: clock, countdown, arrows.
  c.push_back(place("timer_plate", "", "hud_plate", 4, 10, 470, 28));
  c.push_back(place("timer_icon", "", "hud_clock", 4, 10, 423, 28));
  c.push_back(text("timer_txt", 4, 10, 405, 14, 130, 30, sans(22, kAmber), "00:00"));
  c.push_back(place("count_plate", "", "hud_plate", 4, 10, 630, 28));
  c.push_back(place("count_icon", "", "hud_hourglass", 4, 10, 583, 28));
  c.push_back(text("txt1", 4, 10, 565, 14, 130, 30, sans(22, 0xe9f1f7), ""));
  c.push_back(place("Left_btn", "", "arrow_left", 4, 10, 130, 240));
  c.push_back(place("Right_btn", "", "arrow_right", 4, 10, 762, 240));
  c.push_back(place("Up_btn", "", "arrow_up", 4, 10, 440, 78));
  c.push_back(place("Down_btn", "", "btn_back", 4, 10, 440, 396));
  // The names of the rooms the arrows lead to, under the arrows.
  c.push_back(place("arrow_names", "ArrowNames", "", 4, 10, 0, 0));
  c.push_back(place("ntxt", "CaptionClip", "", 4, 10, 0, 0));
  // The inventory bar, the inspection panel and the arrival animation.
  c.push_back(place("pannals", "castel_1223_252", "", 4, 10, 0, 0));
  c.push_back(place("panel", "sdfdsfds_180", "", 4, 10, 1000, 0));
  c.push_back(place("drops", "", "glow_burst", 4, 10, -500, 200));
  c.push_back(place("called", "FlyingCopy", "", 4, 10, -500, 200));
  c.push_back(place("menubtn", "", "btn_menu", 4, 10, 766, 34));
  c.push_back(place("walk_btn", "", "btn_walkthrough", 4, 10, 310, 34));
  // The notebook of clues: its button in the top bar, the pages over the scene.
  c.push_back(place("notebook", "Notebook", "", 4, 10, 0, 0));
  // The rings of what can be tapped, over the play screens; they take no input.
  c.push_back(place("reveal", "RevealLayer", "", 4, 10, 0, 0));
  // Title and instructions buttons.
  c.push_back(button("play_btn", "btn_play", 2, 2, 400, 318, "Play", 28));
  c.push_back(place("loadbtn", "ContinueButton", "", 2, 2, 400, 392));
  c.push_back(text("save_note", 2, 2, 150, 444, 500, 24, sans(16, kSnow), ""));
  c.push_back(place("menubtn1", "", "btn_menu", 2, 3, 766, 34));
  c.push_back(button("next_btn", "btn_next", 3, 3, 640, 440, "Next", 26));
  c.push_back(button("more_btn", "btn_more", 3, 3, 160, 440, "More games", 20));
  c.push_back(button("games_btn", "btn_more", 3, 3, 400, 440, "Our games", 20));
  // Final screen.
  c.push_back(place("plaque", "", "score_plaque", 11, 11, 400, 214));
  c.push_back(text("final_head", 11, 11, 250, 150, 300, 34, sans(24, kPaper), "You are out!"));
  c.push_back(text("total_txt", 11, 11, 250, 190, 300, 60,
                   TextStyle{Font::Sans, 48, kAmber, Align::Center, true}, "0"));
  c.push_back(text("final_sub", 11, 11, 250, 250, 300, 26, sans(18, 0xe9f1f7), "score"));
  c.push_back(text("hints_txt", 11, 11, 432, 254, 110, 24, sans(16, kAmber, Align::Left), ""));
  c.push_back(button("again_btn", "btn_again", 11, 11, 400, 400, "Play Again", 24));
  c.push_back(place("home_link", "darf_1144_287", "", 11, 11, 170, 440));
  c.push_back(place("store_link", "darf_1306_285", "", 11, 11, 630, 440));
  // Overlays, parked above the screen until shown.
  c.push_back(place("menubg1", "TitleMenu", "", 2, 3, 0, -700));
  c.push_back(place("newgame_dlg", "NewGameDialog", "", 2, 2, 0, -800));
  c.push_back(place("menubg", "GameMenu", "", 4, 10, 0, -700));
  c.push_back(place("insbg", "InstructionsOverlay", "", 1, 11, 0, -700));
  c.push_back(place("settings_pnl", "SettingsPanel", "", 2, 10, 0, -700));
  c.push_back(place("watch_vid", "Symbol2copy14_295", "", 4, 10, 0, 0));
  c.push_back(place("Exitbgshow", "Symbol14copy12_13", "", 1, 11, 0, 0));
  c.push_back(place("ext_level", "ExitDialog", "", 1, 11, 0, -800));
  c.push_back(place("popUp", "ConnectivityPopUp", "", 1, 11, 0, 0));
  return l;
}

}  // namespace

const Layout& adsLayout() {
  static const Layout l = build();
  return l;
}

}  // namespace fh
