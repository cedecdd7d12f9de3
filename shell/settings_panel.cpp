#include "shell/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/player_prefs.h"
#include "shell/ui.h"

namespace fh {

namespace {

using namespace ui;

constexpr const char* kPanel = "settings_pnl";
constexpr double kHiddenY = -700;
constexpr double kVolumeStep = 0.1;
constexpr double kFirstRow = 174, kRowStep = 36;

// The rows: what each shows and what a tap on it changes.
enum class Row { Music, Effects, TextSize, Motion, Fullscreen, Answers };
struct RowSpec {
  Row row;
  const char* name;  // child names: <name>_label, <name>_value, and <name>_minus / <name>_plus
  const char* label;
  bool steps;  // a volume: − and + beside the value; otherwise the value is a switch
};
constexpr RowSpec kRows[] = {
    {Row::Music, "music", "Music", true},
    {Row::Effects, "effects", "Effects", true},
    {Row::TextSize, "text", "Text size", false},
    {Row::Motion, "motion", "Reduced motion", false},
    {Row::Fullscreen, "full", "Full screen", false},
    {Row::Answers, "answers", "Answers to taps", false},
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

void onClick(Clip* c, const char* key, std::function<void()> fn) {
  if (!c) return;
  c->setButtonMode(true);
  c->on(EventType::Click, key, [fn = std::move(fn)](const PointerEvent&) { fn(); });
}

}  // namespace

class SettingsPanel : public Clip {
 public:
  SettingsPanel() : Clip(&layout()) {
    setClassName("SettingsPanel");
    setHitArea(Rect{0, 0, 800, 480});  // nothing beneath takes taps while it is up
    frame(1, [this] {
      stop();
      for (const RowSpec& r : kRows) {
        const std::string n = r.name;
        if (r.steps) {
          for (const char* side : {"_minus", "_plus"}) {
            Clip* b = findChild(n + side);
            if (!b) continue;
            b->setScale(0.72);
            const int dir = std::string(side) == "_plus" ? 1 : -1;
            onClick(b, "step", [this, row = r.row, dir] {
              change(row, dir);
              show();
            });
          }
        } else if (Clip* v = findChild(n + "_value")) {
          // A line of text made a switch, with a finger's worth of height.
          v->setMouseEnabled(true);
          v->setHitArea(Rect{0, -6, 150, 36});
          onClick(v, "switch", [this, row = r.row] {
            change(row, 0);
            show();
          });
        }
      }
      onClick(findChild("close"), "close", [] {
        if (Ads* a = Ads::instance()) showSettingsPanel(*a, false);
      });
      show();
    });
  }
  // Every row shows the setting in force.
  void show() {
    const PlayerPrefs p = playerPrefs();
    for (const RowSpec& r : kRows)
      if (auto* t = findAs<TextField>(std::string(r.name) + "_value")) t->setText(valueText(r.row, p));
  }
  static const Layout& layout() {
    static const Layout l = [] {
      Layout t;
      t.frames = 1;
      auto& c = t.children;
      c.push_back(place("panel", "", "menu_panel", 1, 1, 0, 0));
      c.push_back(text("heading", 1, 1, 250, 96, 300, 40, sans(30, kAmber, Align::Center, true), "Settings"));
      double y = kFirstRow;
      for (const RowSpec& r : kRows) {
        const std::string n = r.name;
        c.push_back(text(n + "_label", 1, 1, 236, y - 12, 200, 26, sans(18, kWalnut, Align::Left, true), r.label));
        if (r.steps) {
          c.push_back(place(n + "_minus", "", "btn_minus", 1, 1, 452, y));
          c.push_back(text(n + "_value", 1, 1, 474, y - 12, 64, 26, sans(18, kTimber, Align::Center, true), ""));
          c.push_back(place(n + "_plus", "", "btn_plus", 1, 1, 560, y));
        } else {
          c.push_back(text(n + "_value", 1, 1, 430, y - 12, 150, 26, sans(18, kTimber, Align::Center, true), ""));
        }
        y += kRowStep;
      }
      c.push_back(place("close", "", "btn_close", 1, 1, 582, 110));
      return t;
    }();
    return l;
  }
};
FH_REGISTER_CLIP(SettingsPanel);

void showSettingsPanel(Ads& root, bool show) {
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
