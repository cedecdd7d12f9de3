#pragma once
// Lifecycle: the game and the machine around it: focus and background, the
// hardware keys and the exit dialog, and the connectivity check. The root
// owns one and keeps the operations' names as one-line forwarders; the flags
// the steps read and write (isBackground, timedeactive, ExitAdShow, hasWifi,
// hasMobile) are in the root's table (shell/ads_fields.h).
#include "engine/app_services.h"

namespace fh {

class Ads;

class Lifecycle {
 public:
  explicit Lifecycle(Ads& root) : root_(root) {}

  void activate();    // the device stays awake while the game is in front
  void resume();      // back in front: sound and the loader's animation go on
  void deactivate();  // to the background: sound stops, the game is saved
  void key(HardwareKey k);
  void askToExit();   // Back, Menu or Search: an ad, then the exit dialog
  void openExitDialog();
  void exitYes();
  void exitNo();
  void checkConnection();

 private:
  Ads& root_;
};

}  // namespace fh
