/*
 * Keeps the window's size, position and fullscreen state as separate settings and checks type and
 * range on reading, so an unusable value leaves the default in place.
 */
#include "app/window_memory.h"

#include <nlohmann/json.hpp>

namespace fh {

namespace {

bool readInt(const KeyValueStore& s, const char* key, int lo, int hi, int* out) {
  const nlohmann::json* v = s.read(key);
  if (!v || !v->is_number_integer()) return false;
  // Held as long long until the range check, so 5000000000 is refused, not cut down to an int.
  const long long n = v->get<long long>();
  if (n < lo || n > hi) return false;
  *out = int(n);
  return true;
}

}  // namespace

WindowPlace rememberedWindow(const KeyValueStore& s) {
  WindowPlace p;
  int w = 0, h = 0;
  // The same range --size allows.
  if (readInt(s, "windowWidth", 200, 16384, &w) && readInt(s, "windowHeight", 200, 16384, &h)) {
    // Both or neither: a stored 1000 x 100 keeps the default size, since 100 is under 200.
    p.width = w;
    p.height = h;
  }
  int x = 0, y = 0;
  if (readInt(s, "windowX", -65536, 65536, &x) && readInt(s, "windowY", -65536, 65536, &y)) {
    p.placed = true;
    p.x = x;
    p.y = y;
  }
  if (const nlohmann::json* f = s.read("fullscreen"); f && f->is_boolean()) p.fullscreen = f->get<bool>();
  return p;
}

bool rememberWindow(KeyValueStore& s, const WindowPlace& p) {
  s.write("windowWidth", p.width);
  s.write("windowHeight", p.height);
  if (p.placed) {
    s.write("windowX", p.x);
    s.write("windowY", p.y);
  }
  s.write("fullscreen", p.fullscreen);
  return s.flush();
}

}  // namespace fh
