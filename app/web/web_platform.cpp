/*
 * Carries the game's storage, link, network and sound requests across to the page's JavaScript.
 * The EM_JS functions are the crossing: numbers and C strings go over, and yes/no answers come
 * back as 1 or 0. The classes below wrap them and settle in C++ what needs no browser, such as the
 * web address check, a forced network state and the lookup of a sound's name.
 */
#include "app/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The page's side of each call is in site/fernhollow.js (the `host` object).
// clang-format off
EM_JS(char*, fh_js_store_load, (const char* name), {
  var s = Module.host.storeLoad(UTF8ToString(name));
  if (s === null || s === undefined) return 0;
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(int, fh_js_store_save, (const char* name, const char* bytes, int len), {
  return Module.host.storeSave(UTF8ToString(name), UTF8ToString(bytes, len)) ? 1 : 0;
});
EM_JS(void, fh_js_keep_awake, (int on), { Module.host.keepAwake(!!on); });
EM_JS(void, fh_js_exit, (), { Module.host.exitApp(); });
EM_JS(int, fh_js_open_url, (const char* url), {
  return Module.host.openUrl(UTF8ToString(url)) ? 1 : 0;
});
EM_JS(int, fh_js_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, fh_js_sound_play, (int index, int loops), { return Module.host.soundPlay(index, loops); });
EM_JS(void, fh_js_sound_stop, (int ch), { Module.host.soundStop(ch); });
EM_JS(void, fh_js_sound_stop_all, (), { Module.host.soundStopAll(); });
EM_JS(void, fh_js_sound_volume, (int music, double v), { Module.host.soundVolume(music, v); });
// clang-format on

namespace fh::web {

// An entry the page does not have comes back as a null pointer and becomes nullopt; an empty entry
// still gives a value.
std::optional<std::string> LocalStorageDevice::load(const std::string& storeName) {
  char* s = fh_js_store_load(storeName.c_str());
  if (!s) return std::nullopt;
  std::string out(s);
  // The JavaScript side took this buffer with _malloc, so it is freed here, after the copy into
  // out.
  std::free(s);
  return out;
}

bool LocalStorageDevice::save(const std::string& storeName, const std::string& bytes) {
  if (fh_js_store_save(storeName.c_str(), bytes.data(), int(bytes.size()))) return true;
  std::fprintf(stderr, "fernhollow: the browser refused to keep the save (storage full or off)\n");
  return false;
}

void BrowserServices::setKeepAwake(bool on) { fh_js_keep_awake(on ? 1 : 0); }

void BrowserServices::exitApp() {
  exited_ = true;
  fh_js_exit();
}

bool BrowserServices::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    std::fprintf(stderr, "fernhollow: not opening %s: not a web address\n", url.c_str());
    return false;
  }
  return fh_js_open_url(url.c_str()) != 0;
}

std::vector<NetworkInterface> BrowserServices::networkInterfaces() {
  // Once forceOnline has been called, navigator.onLine is no longer asked.
  const bool online = forced_ ? forcedOnline_ : fh_js_online() != 0;
  return {{"browser", online}};
}

WebAudioSound::WebAudioSound(std::vector<std::string> names) : names_(std::move(names)) {}

// Sounds cross to the page as their position in names_, so the order given to the constructor must
// match the page's numbering. With names {a, b}, b gives 1 and an unknown name -1.
int WebAudioSound::index(const std::string& name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : int(it - names_.begin());
}

ChannelId WebAudioSound::play(const std::string& name, int loops) {
  const int i = index(name);
  if (i < 0) return -1;
  return fh_js_sound_play(i, loops);
}

void WebAudioSound::stop(ChannelId ch) {
  // Drops the -1 that play returns for an unknown name.
  if (ch > 0) fh_js_sound_stop(ch);
}

void WebAudioSound::stopAll() { fh_js_sound_stop_all(); }

bool WebAudioSound::has(const std::string& name) const { return index(name) >= 0; }

void WebAudioSound::setVolume(SoundKind kind, double volume) {
  fh_js_sound_volume(kind == SoundKind::Music ? 1 : 0, volume);
}

}  // namespace fh::web
