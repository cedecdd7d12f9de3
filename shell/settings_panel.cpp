#include "shell/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/player_prefs.h"

namespace fh {

namespace {

constexpr const char* kPanel = "settings_pnl";
constexpr double kHiddenY = -700;
constexpr double kVolumeStep = 0.1;

// The rows: what each shows and what a tap on it changes (their words and
// places are the panel's layout).
enum class Row { Music, Effects, TextSize, Motion, Fullscreen, Answers };
struct RowSpec {
  Row row;
  const char* name;  // child names: <name>_label, <name>_value, and <name>_minus / <name>_plus
  bool steps;  // a volume: − and + beside the value; otherwise the value is a switch
};
constexpr RowSpec kRows[] = {
    {Row::Music, "music", true},      {Row::Effects, "effects", true},
    {Row::TextSize, "text", false},   {Row::Motion, "motion", false},
    {Row::Fullscreen, "full", false}, {Row::Answers, "answers", false},
};

std::string percent(double v) { return std::to_string(int(std::lround(v * 100))) + "%"; }

std::string valueText(Row r, const PlayerPrefs& p) {
  switch (r) {
    case Row::Music: return percent(p.musicVolume);
    case Row::Effects: return percent(p.effectsVolume);
    case Row::TextSize: return p.textSize == PlayerPrefs::TextSize::Large ? "Large" : "Normal";
    case Row::Motion: return p.reducedMotion ? "On" : "Off";
    case Row::Fullscreen: return p.fullscreen ? "On" : "Off";
    case Row::Answers: return p.answers ? "On" : "Off";
  }
  return "";
}

double stepped(double v, int dir) {
  return std::clamp(std::round((v + dir * kVolumeStep) * 10) / 10, 0.0, 1.0);
}

// One tap on a row: a step of a volume, or the switch flipped.
void change(Row r, int dir) {
  PlayerPrefs p = playerPrefs();
  switch (r) {
    case Row::Music: p.musicVolume = stepped(p.musicVolume, dir); break;
    case Row::Effects: p.effectsVolume = stepped(p.effectsVolume, dir); break;
    case Row::TextSize:
      p.textSize = p.textSize == PlayerPrefs::TextSize::Large ? PlayerPrefs::TextSize::Normal
                                                              : PlayerPrefs::TextSize::Large;
      break;
    case Row::Motion: p.reducedMotion = !p.reducedMotion; break;
    case Row::Fullscreen: p.fullscreen = !p.fullscreen; break;
    case Row::Answers: p.answers = !p.answers; break;
  }
  setPlayerPrefs(p);  // a refused write still holds for this run
}

void onClick(Clip& c, const char* key, std::function<void()> fn) {
  c.setButtonMode(true);
  c.on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

class SettingsPanel : public Clip {
 public:
  explicit SettingsPanel(const std::string& cls) : Clip(cls) {
    setHitArea(Rect{0, 0, 800, 480});  // nothing beneath takes taps while it is up
    frame(1, [this] {
      stop();
      for (const RowSpec& r : kRows) {
        const std::string n = r.name;
        if (r.steps) {
          for (const char* side : {"_minus", "_plus"}) {
            Clip& b = need(n + side);
            b.setScale(0.72);
            const int dir = std::string(side) == "_plus" ? 1 : -1;
            onClick(b, "step", [this, row = r.row, dir] {
              change(row, dir);
              show();
            });
          }
        } else {
          Clip& v = need(n + "_value");
          // A line of text made a switch, with a finger's worth of height.
          v.setMouseEnabled(true);
          v.setHitArea(Rect{0, -6, 150, 36});
          onClick(v, "switch", [this, row = r.row] {
            change(row, 0);
            show();
          });
        }
      }
      onClick(need("close"), "close", [] {
        if (Ads* a = Ads::instance()) showSettingsPanel(*a, false);
      });
      show();
    });
  }
  // Every row shows the setting in force.
  void show() {
    const PlayerPrefs p = playerPrefs();
    for (const RowSpec& r : kRows)
      needAs<TextField>(std::string(r.name) + "_value").setText(valueText(r.row, p));
  }
};
const bool kRegistered = registerGameClip<SettingsPanel>("SettingsPanel");

}  // namespace

void showSettingsPanel(Ads& root, bool show) {
  // Optional: the loader and the final screen have no settings panel.
  auto* p = dynamic_cast<SettingsPanel*>(root.findChild(kPanel));
  if (!p) return;
  if (show) {
    p->show();
    p->setPos(0, 0);
    root.raiseToTop(p);
  } else {
    p->setPos(0, kHiddenY);
    refreshMenuSwitches(root);
  }
}

}  // namespace fh
