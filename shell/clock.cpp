// The game clock (seconds of play, 7 points each) and the countdown beside it.
#include <limits>

#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"
#include "shell/my_var.h"

namespace fh {

namespace {

std::string twoDigits(int v) {
  std::string t = std::to_string(v);
  return t.size() < 2 ? "0" + t : t;
}

}  // namespace

const char* const kClockLine = "The clock counts your time: each second adds 7 to the score.";
const char* const kHourglassLine = "The hourglass only counts 480 down to 0, then starts again.";

void Ads::introduceClock() {
  // Words to the player yield to any other line: one not said now waits for a
  // quiet caption at a later scene entry.
  if (hudLinesSaid < 0 || hudLinesSaid >= 2 || !gametimeStart || !answersOn() || !captionShowing().empty())
    return;
  if (hudLinesSaid == 1) {
    sayLine(kHourglassLine);
    hudLinesSaid = 2;
    return;
  }
  sayLine(kClockLine);
  hudLinesSaid = 1;
  // The hourglass follows straight on, unless another line has taken the clock's place.
  rt().setTimeout(kCaptionMs, ref(), [this] {
    if (hudLinesSaid != 1 || captionShowing() != kClockLine) return;
    sayLine(kHourglassLine);
    hudLinesSaid = 2;
  });
}

bool Ads::clockPaused() const {
  return !gametimeStart || gametimePause || timedeactive || MyVar::monVal || MyVar::Hint_clicked;
}

void Ads::gametimer() {
  if (clockPaused()) return;  // a second that falls in a pause is lost, not caught up
  // A save can hold any count; at the int's end the clock and score stand still.
  if (timerunss < std::numeric_limits<int>::max()) ++timerunss;
  const std::string m = twoDigits(timerunss / 60), s = twoDigits(timerunss % 60);
  min = m;
  sec = s;
  score = score <= std::numeric_limits<int>::max() - 7 ? score + 7 : std::numeric_limits<int>::max();
  if (TextField* t = text("timer_txt")) t->setText(m + ":" + s);
}

void Ads::showClock() {
  if (TextField* t = text("timer_txt")) t->setText(twoDigits(timerunss / 60) + ":" + twoDigits(timerunss % 60));
  // At 480 the countdown has not ticked since it began or turned over; its
  // box, which never shows 480, waits for the next tick.
  if (TextField* t = text("txt1"); t && timeCnt < 480) t->setText(formatNumber(timeCnt));
}

void Ads::startCountdown() {
  rt().clearTimer(tInt);
  tInt = rt().setInterval(1000, ref(), [this] { timerFun(); });
}

void Ads::initAds() {
  if (!gameStatus) {
    timeCnt = 480;
    startCountdown();
  } else {
    rt().clearTimer(tInt);
  }
}

void Ads::timerFun() {
  if (clockPaused() || gameStatus) return;
  timeCnt -= 1;
  if (TextField* t = text("txt1")) t->setText(formatNumber(timeCnt));
  if (timeCnt <= 0) {
    timeCnt = 480;
    startCountdown();  // the next tick follows a full second later
  }
}

}  // namespace fh
