// The root controller: its frames (the flow between them is the root's
// Screens, shell/screens.cpp), its loud lookups, the New Game reset and the
// driver's reading of its fields.
#include <cstdio>
#include <cstdlib>

#include "shell/ads.h"

#include "engine/text_field.h"
#include "shell/hint_card.h"
#include "shell/house_map.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"
#include "shell/settings.h"

namespace fh {

// The root's eleven frames and the screen elements on them are its layout
// (assets/layouts/screens.json); overlays start parked above the screen.
const bool kAdsRegistered = registerGameClip<Ads>("Ads");

Ads::Ads(const std::string& cls) : Clip(cls) {
  forgetHintSteps();  // what an earlier root's card showed is not this game's
  bta = settings().bta;
  ita = settings().ita;
  my_VIDEO_ID = settings().my_VIDEO_ID;
  ef_mut = !playerPrefs().sound;  // sound left off in the last run starts off
  frame(1, [this] { screens_.enterLoader(); });
  frame(2, [this] { screens_.enterTitle(); });
  frame(3, [this] { screens_.enterInstructions(); });
  for (const SceneRow& s : sceneRows()) frame(s.frame, [this, f = s.frame] { enterScene(f); });
  frame(frameOf("finalpages"), [this] { screens_.enterFinal(); });
  // Program start: the ad service is set up before the loader runs.
  rt().ads().init(settings().adAppId);
  rt().ads().listen(ref(), [this](AdEvent e, AdKind kind) {
    switch (e) {
      case AdEvent::Loaded: onAdLoaded(kind); break;
      case AdEvent::Failed: onAdFailed(kind); break;
      case AdEvent::Closed: onAdClosed(kind); break;
    }
  });
  setupBanner();
  requestFullScreenAd();
}

// Gives nullptr when no runtime exists or when the stage's root is of another class, so callers
// have to test the result.
Ads* Ads::instance() {
  Runtime* r = Runtime::currentOrNull();
  if (!r) return nullptr;
  return dynamic_cast<Ads*>(r->stage().root());
}

Clip& Ads::need(std::string_view name) const {
  Clip* c = findChild(name);
  if (!c) brokenLayout(name, "is missing");
  return *c;
}

void Ads::brokenLayout(std::string_view name, const char* what) const {
  std::fprintf(stderr, "fernhollow: broken layout: %s child \"%.*s\" %s on frame %d\n",
               className().c_str(), int(name.size()), name.data(), what, currentFrame());
  std::abort();
}

void Ads::bindPress(std::string_view child, const char* key, void (Ads::*fn)()) {
  Clip& c = need(child);
  c.setButtonMode(true);
  c.on(EventType::Press, key, [this, fn](const PointerEvent&) { (this->*fn)(); });
}

void Ads::bindClick(std::string_view child, const char* key, void (Ads::*fn)()) {
  Clip& c = need(child);
  c.setButtonMode(true);
  c.on(EventType::Click, key, [this, fn](const PointerEvent&) { (this->*fn)(); });
}

void Ads::EnabledFunc() { rt().stage().setInputLocked(false); }
void Ads::DisabledFunc() { rt().stage().setInputLocked(true); }

// The rows of shell/ads_fields.h marked NewGame go back to their launch value.
void Ads::resetvaribl() {
#define FH_RESET_ROW(type, name, init, reset, save, shown, meaning) \
  if constexpr (field::reset == field::NewGame) name = [] { type v = init; return v; }();
  FH_ADS_FIELDS(FH_RESET_ROW)
#undef FH_RESET_ROW
  resetHintsUsed();
}

// ---- reading fields by name ----------------------------------------------------------------

namespace {
std::string show(bool v) { return v ? "true" : "false"; }
std::string show(int v) { return std::to_string(v); }
std::string show(unsigned v) { return std::to_string(v); }
std::string show(double v) { return formatNumber(v); }
std::string show(const std::string& v) { return v; }
std::string show(const std::optional<std::string>& v) { return v ? *v : "null"; }
std::string show(const ClipRef& r) { return r.get() ? r.get()->name() : "null"; }
template <class T>
std::string show(const std::vector<T>& v) {
  std::string s;
  for (auto& e : v) {
    if (!s.empty()) s += ",";
    s += show(e);
  }
  return s.empty() ? "-" : s;
}

template <bool kShown, class T>
bool showRow(const T& v, std::string* out) {
  if constexpr (kShown) *out = show(v);
  return kShown;
}
}  // namespace

bool Ads::describe(const std::string& name, std::string* out) const {
#define FH_SHOW_ROW(type, f, init, reset, save, shown, meaning) \
  if (name == #f) return showRow<field::shown>(f, out);
  FH_ADS_FIELDS(FH_SHOW_ROW)
#undef FH_SHOW_ROW
  return false;
}

}  // namespace fh
