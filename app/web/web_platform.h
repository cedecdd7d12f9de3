#pragma once
// What the game asks of the machine, answered by the browser: the save in
// localStorage, sound through WebAudio, links in a new tab, the screen wake
// lock and navigator.onLine. The calls go to the page's JavaScript
// (site/fernhollow.js), which keeps every browser object; nothing here
// blocks or waits.
#include <string>
#include <vector>

#include "engine/app_services.h"
#include "engine/sound.h"
#include "engine/store.h"

namespace fh::web {

// Store NAME is the localStorage entry "fernhollow:NAME", written whole in
// one setItem: the browser keeps the old value or the new one, never a mix.
class LocalStorageDevice : public StoreDevice {
 public:
  std::optional<std::string> load(const std::string& storeName) override;
  bool save(const std::string& storeName, const std::string& bytes) override;
};

class BrowserServices : public AppServices {
 public:
  void setKeepAwake(bool on) override;
  // The page shows its "closed" card; the runtime stops stepping.
  void exitApp() override;
  bool openUrl(const std::string& url) override;
  // One interface, "browser", active while navigator.onLine says so (or as
  // a script's `net off` / `net on` last set it).
  std::vector<NetworkInterface> networkInterfaces() override;

  bool exited() const { return exited_; }
  void forceOnline(bool online) {
    forced_ = true;
    forcedOnline_ = online;
  }

 private:
  bool exited_ = false;
  bool forced_ = false, forcedOnline_ = true;
};

// The library's sounds, synthesised by a Worker and played by WebAudio.
// A sound asked for before its samples have arrived: the music starts when
// they land, an effect is skipped (as a click from before the sound was
// ready would be stale).
class WebAudioSound : public SoundOutput {
 public:
  explicit WebAudioSound(std::vector<std::string> names);
  ChannelId play(const std::string& name, int loops) override;
  void stop(ChannelId ch) override;
  void stopAll() override;
  bool has(const std::string& name) const override;
  // The music (sound 0) and the effects each through a gain of their own.
  void setVolume(SoundKind kind, double volume) override;

 private:
  int index(const std::string& name) const;
  std::vector<std::string> names_;
};

}  // namespace fh::web
