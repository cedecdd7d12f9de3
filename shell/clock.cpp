// The game clock (seconds of play, 7 points each) and the countdown beside it.
#include <limits>

#include "engine/text_field.h"
#include "shell/game_clock.h"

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
const char* const kHourglassLine =
    "The hourglass counts down from 480, one a second. At 0 it just starts again: there's no time limit.";
const char* const kHourglassTurnLine =
    "The hourglass turns over and starts again. Nothing ran out: there's no time limit.";

void GameClock::introduce() {
  Ads& r = root_;
  // Words to the player yield to any other line: one not said now waits for a
  // quiet caption at a later scene entry.
  if (r.hudLinesSaid < 0 || r.hudLinesSaid >= 2 || !r.gametimeStart || !answersOn() ||
      !captionShowing().empty())
    return;
  if (r.hudLinesSaid == 1) {
    sayLine(kHourglassLine, kHourglassMs);
    r.hudLinesSaid = 2;
    return;
  }
  sayLine(kClockLine);
  r.hudLinesSaid = 1;
  // The hourglass follows straight on, unless another line has taken the clock's place.
  rt().setTimeout(kCaptionMs, r.ref(), [this] {
    if (root_.hudLinesSaid != 1 || captionShowing() != kClockLine) return;
    sayLine(kHourglassLine, kHourglassMs);
    root_.hudLinesSaid = 2;
  });
}

void GameClock::armTaps() {
  // A tap on either box says again what it counts (with answers on; nothing
  // else happens either way).
  struct Box {
    const char* part;
    const char* line;
    double ms;
  };
  const Box boxes[] = {{"timer_plate", kClockLine, kCaptionMs}, {"timer_icon", kClockLine, kCaptionMs},
                       {"count_plate", kHourglassLine, kHourglassMs},
                       {"count_icon", kHourglassLine, kHourglassMs}};
  for (const Box& b : boxes) {
    Clip* c = root_.findChild(b.part);
    if (!c) continue;  // off the play frames there are no boxes
    c->on(EventType::Click, "hud_line", [line = b.line, ms = b.ms](const PointerEvent&) { sayLine(line, ms); });
  }
}

bool GameClock::paused() const {
  const Ads& r = root_;
  return !r.gametimeStart || r.gametimePause || r.timedeactive || MyVar::monVal ||
         MyVar::Hint_clicked;
}

// The clock's and the countdown's boxes, optional on purpose: they live on the
// scene frames only, and their timers are not tied to those frames (Continue
// starts the countdown on the title, a step before the saved scene shows).
namespace {
TextField* box(const Ads& r, const char* name) { return r.findAs<TextField>(name); }
}  // namespace

void GameClock::tick() {
  Ads& r = root_;
  if (paused()) return;  // a second that falls in a pause is lost, not caught up
  // A save can hold any count; at the int's end the clock and score stand still.
  if (r.timerunss < std::numeric_limits<int>::max()) ++r.timerunss;
  const std::string m = twoDigits(r.timerunss / 60), s = twoDigits(r.timerunss % 60);
  r.min = m;
  r.sec = s;
  constexpr int kMax = std::numeric_limits<int>::max();
  r.score = r.score <= kMax - 7 ? r.score + 7 : kMax;
  if (TextField* t = box(r, "timer_txt")) t->setText(m + ":" + s);
}

void GameClock::show() {
  const Ads& r = root_;
  if (TextField* t = box(r, "timer_txt"))
    t->setText(twoDigits(r.timerunss / 60) + ":" + twoDigits(r.timerunss % 60));
  // At 480 the countdown has not ticked since it began or turned over; its
  // box, which never shows 480, waits for the next tick.
  if (TextField* t = box(r, "txt1"); t && r.timeCnt < 480) t->setText(formatNumber(r.timeCnt));
}

void GameClock::startCountdown() {
  rt().clearTimer(root_.tInt);
  root_.tInt = rt().setInterval(1000, root_.ref(), [this] { countdownTick(); });
}

void GameClock::startOrStopCountdown() {
  if (!root_.gameStatus) {
    root_.timeCnt = 480;
    startCountdown();
  } else {
    rt().clearTimer(root_.tInt);
  }
}

void GameClock::countdownTick() {
  Ads& r = root_;
  if (paused() || r.gameStatus) return;
  r.timeCnt -= 1;
  if (TextField* t = box(r, "txt1")) t->setText(formatNumber(r.timeCnt));
  if (r.timeCnt <= 0) {
    // The moment a player wonders what ran out: nothing did.
    if (captionShowing().empty()) sayLine(kHourglassTurnLine, kHourglassMs);
    r.timeCnt = 480;
    startCountdown();  // the next tick follows a full second later
  }
}

}  // namespace fh
