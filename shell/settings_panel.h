#pragma once
// The settings screen, opened from both menus: the music's and the effects'
// loudness, the text size, reduced motion, full screen and the answers to
// taps. Each change is written to the player's store at once (shell/player_prefs.h).
namespace fh {

class Ads;

// Shows the panel over whatever is on screen (the menu stays beneath), or hides it.
void showSettingsPanel(Ads& root, bool show);
// The in-game menu's own "Answers to taps" line shows the switch in force
// again (after the settings screen changed it).
void refreshMenuSwitches(Ads& root);

}  // namespace fh
