// The game clock (seconds of play, 7 points each) and the countdown beside it.
#include <limits>

#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

bool Ads::clockPaused() const {
  return !gametimeStart || gametimePause || timedeactive || MyVar::monVal || MyVar::Hint_clicked;
}

void Ads::gametimer() {
  if (clockPaused()) return;  // a second that falls in a pause is lost, not caught up
  // A save can hold any count; at the int's end the clock and score stand still.
  if (timerunss < std::numeric_limits<int>::max()) ++timerunss;
  std::string m = std::to_string(timerunss / 60);
  std::string s = std::to_string(timerunss % 60);
  if (m.size() < 2) m = "0" + m;
  if (s.size() < 2) s = "0" + s;
  min = m;
  sec = s;
  score = score <= std::numeric_limits<int>::max() - 7 ? score + 7 : std::numeric_limits<int>::max();
  if (TextField* t = text("timer_txt")) t->setText(m + ":" + s);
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
