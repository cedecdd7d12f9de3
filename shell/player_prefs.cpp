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
  return p;
}

bool setPlayerPrefs(const PlayerPrefs& p) {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return false;
  KeyValueStore& s = rt->store(kPrefsStore);
  s.write("answers", p.answers);
  return s.flush();
}

void reportBadPlayerPrefs() {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return;
  const KeyValueStore& s = rt->store(kPrefsStore);
  bool bad = false, dummy = true;
  readBool(s, "answers", dummy, &bad);
  if (bad) std::fprintf(stderr, "fernhollow: settings: \"answers\" is not true or false; using the default\n");
}

}  // namespace fh
