#pragma once
// GameClock: the game clock (seconds of play, 7 points each) and the
// countdown beside it. The root owns one and keeps the operations' names as
// one-line forwarders; the counts it keeps (timerunss, score, min, sec,
// timeCnt, the timer handles, hudLinesSaid) are in the root's table
// (shell/ads_fields.h), so the save and New Game see them as any other field.
namespace fh {

class Ads;

class GameClock {
 public:
  explicit GameClock(Ads& root) : root_(root) {}

  void tick();            // one second of the clock (gametimer)
  void countdownTick();   // one second of the countdown (timerFun)
  void startCountdown();
  void startOrStopCountdown();  // a new game's countdown from 480, none after the end (initAds)
  bool paused() const;
  void show();            // both boxes show the game's values now
  void introduce();       // the once-a-game lines on what the two boxes count
  void armTaps();         // a tap on a box says its line again

 private:
  Ads& root_;
};

}  // namespace fh
