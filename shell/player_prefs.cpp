/*
 * Turns the settings store into a PlayerPrefs and back. Loading and the start-up report share one
 * reading pass, which begins with the struct's defaults and overwrites a field only with a value
 * that passes its check. Saving writes the whole record, flushes it and then hands on the volumes
 * as read back from the store. Without a current runtime, loading gives plain defaults, saving
 * returns false and nothing is reported or applied.
 */
#include "shell/player_prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime.h"
#include "engine/store.h"

namespace fh {

namespace {

// Each reader takes the value when it has the right type (and range);
// otherwise the default stays and *bad names what is wrong.
void readBool(const KeyValueStore& s, const char* key, bool& out, std::string* bad = nullptr) {
  const nlohmann::json* v = s.read(key);
  if (!v) return;
  if (v->is_boolean()) {
    out = v->get<bool>();
  } else if (bad) {
    *bad = std::string("\"") + key + "\" is not true or false";
  }
}

void readVolume(const KeyValueStore& s, const char* key, double& out, std::string* bad = nullptr) {
  const nlohmann::json* v = s.read(key);
  if (!v) return;
  // A value that is no number becomes -1, which the range test refuses, so wrong type and wrong
  // range share one branch.
  const double d = v->is_number() ? v->get<double>() : -1;
  if (std::isfinite(d) && d >= 0 && d <= 1) {
    out = d;
  } else if (bad) {
    *bad = std::string("\"") + key + "\" is not a number from 0 to 1";
  }
}

void readTextSize(const KeyValueStore& s, PlayerPrefs::TextSize& out, std::string* bad = nullptr) {
  const nlohmann::json* v = s.read("textSize");
  if (!v) return;
  if (v->is_string() && v->get<std::string>() == "normal") {
    out = PlayerPrefs::TextSize::Normal;
  } else if (v->is_string() && v->get<std::string>() == "large") {
    out = PlayerPrefs::TextSize::Large;
  } else if (bad) {
    *bad = "\"textSize\" is not \"normal\" or \"large\"";
  }
}

// Reads every value; `bad` collects what was refused.
PlayerPrefs read(const KeyValueStore& s, std::vector<std::string>* bad) {
  PlayerPrefs p;
  // The readers leave the string alone when a value is fine, so it is emptied here; otherwise an
  // old complaint would be listed again.
  auto note = [&](std::string& why) {
    if (bad && !why.empty()) bad->push_back(why);
    why.clear();
  };
  std::string why;
  std::string* w = bad ? &why : nullptr;
  readBool(s, "answers", p.answers, w);
  note(why);
  readBool(s, "sound", p.sound, w);
  note(why);
  readVolume(s, "musicVolume", p.musicVolume, w);
  note(why);
  readVolume(s, "effectsVolume", p.effectsVolume, w);
  note(why);
  readTextSize(s, p.textSize, w);
  note(why);
  readBool(s, "reducedMotion", p.reducedMotion, w);
  note(why);
  readBool(s, "fullscreen", p.fullscreen, w);
  readBool(s, "stretch", p.stretch, w);
  note(why);
  return p;
}

}  // namespace

PlayerPrefs playerPrefs() {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return PlayerPrefs{};
  return read(rt->store(kPrefsStore), nullptr);
}

bool setPlayerPrefs(const PlayerPrefs& p) {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return false;
  KeyValueStore& s = rt->store(kPrefsStore);
  s.write("answers", p.answers);
  s.write("sound", p.sound);
  // Volumes are kept to the hundredth, so a step of 0.1 reads back exactly.
  auto vol = [](double v) { return std::round(std::clamp(v, 0.0, 1.0) * 100) / 100; };
  // For example 0.456 is stored as round(45.6) / 100 = 0.46, and 1.2 is clamped to 1.
  s.write("musicVolume", vol(p.musicVolume));
  s.write("effectsVolume", vol(p.effectsVolume));
  s.write("textSize", p.textSize == PlayerPrefs::TextSize::Large ? "large" : "normal");
  s.write("reducedMotion", p.reducedMotion);
  s.write("fullscreen", p.fullscreen);
  s.write("stretch", p.stretch);
  const bool ok = s.flush();
  // Must follow the writes, since it takes the volumes from the store; it runs even when the flush
  // failed.
  applyPlayerVolumes();
  return ok;
}

void rememberSound(bool on) {
  PlayerPrefs p = playerPrefs();
  // An unchanged toggle costs no flush; a changed one rewrites all the settings, so a refused
  // stored value is replaced by its default.
  if (p.sound == on) return;
  p.sound = on;
  setPlayerPrefs(p);
}

void reportBadPlayerPrefs() {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return;
  std::vector<std::string> bad;
  // Only the complaints are used; the store keeps its refused values.
  read(rt->store(kPrefsStore), &bad);
  for (const std::string& b : bad) std::fprintf(stderr, "fernhollow: settings: %s; using the default\n", b.c_str());
}

void applyPlayerVolumes() {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return;
  const PlayerPrefs p = playerPrefs();
  rt->setVolume(SoundKind::Music, p.musicVolume);
  rt->setVolume(SoundKind::Effects, p.effectsVolume);
}

}  // namespace fh
