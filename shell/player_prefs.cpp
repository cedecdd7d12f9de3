#include "shell/player_prefs.h"

#include <cstdio>

#include "engine/runtime.h"
#include "engine/store.h"

namespace fh {

namespace {

// The value when it is a Boolean; otherwise the default stays and *bad is set.
void readBool(const KeyValueStore& s, const char* key, bool& out, bool* bad = nullptr) {
  const nlohmann::json* v = s.read(key);
  if (!v) return;
  if (v->is_boolean()) {
    out = v->get<bool>();
  } else if (bad) {
    *bad = true;
  }
}

}  // namespace

PlayerPrefs playerPrefs() {
  PlayerPrefs p;
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return p;
  const KeyValueStore& s = rt->store(kPrefsStore);
  readBool(s, "answers", p.answers);
  readBool(s, "sound", p.sound);
  return p;
}

bool setPlayerPrefs(const PlayerPrefs& p) {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return false;
  KeyValueStore& s = rt->store(kPrefsStore);
  s.write("answers", p.answers);
  s.write("sound", p.sound);
  return s.flush();
}

void rememberSound(bool on) {
  PlayerPrefs p = playerPrefs();
  if (p.sound == on) return;
  p.sound = on;
  setPlayerPrefs(p);
}

void reportBadPlayerPrefs() {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return;
  const KeyValueStore& s = rt->store(kPrefsStore);
  for (const char* key : {"answers", "sound"}) {
    bool bad = false, dummy = true;
    readBool(s, key, dummy, &bad);
    if (bad) std::fprintf(stderr, "fernhollow: settings: \"%s\" is not true or false; using the default\n", key);
  }
}

}  // namespace fh
