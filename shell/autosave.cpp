// Progress is kept after every step: whenever a progress flag, a counter, the
// held list or the open close-up changes during play, the game saves through
// the same save as Home and the exit do, at most once a second. A program
// killed at any moment loses at most the last second of play.
#include <string>

#include "engine/runtime.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

namespace {

constexpr double kAutosaveGapMs = 1000;

// What a save after a step would record of the progress itself: every flag,
// counter, the held list and the close-up. The clock is left out, so time
// passing alone never writes to the disk.
std::string progressPrint(const Ads& root) {
  std::string p;
  p.reserve(256);
#define FH_PRINT(type, name, def) p += std::to_string(static_cast<long long>(MyVar::name)) + ',';
  FH_MYVAR_TAKEN(FH_PRINT)
  FH_MYVAR_HIT(FH_PRINT)
  FH_MYVAR_CLICK(FH_PRINT)
  FH_MYVAR_PUZZLE(FH_PRINT)
  FH_MYVAR_COUNTERS(FH_PRINT)
#undef FH_PRINT
  p += std::to_string(MyVar::ClueCount) + ';' + std::to_string(MyVar::TopCount) + ';';
  for (int id : root.array) p += std::to_string(id) + ',';
  return p;
}

}  // namespace

void Ads::armAutosave() {
  rt().onTick("autosave", ref(), [this] {
    const int f = currentFrame();
    if (!once || f < 4 || f > 10) {
      autosavePrint_.clear();  // a new game or a Continue starts from its own first look
      return;
    }
    std::string now = progressPrint(*this);
    if (autosavePrint_.empty()) {
      autosavePrint_ = std::move(now);  // what the game started or continued with
      return;
    }
    if (now == autosavePrint_) return;
    const double t = rt().now();
    if (lastAutosaveMs_ >= 0 && t - lastAutosaveMs_ < kAutosaveGapMs) return;
    saveFun();
    lastAutosaveMs_ = t;
    autosavePrint_ = std::move(now);
  });
}

}  // namespace fh
