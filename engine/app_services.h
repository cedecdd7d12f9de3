#pragma once
// What the game asks of the machine it runs on: keeping the screen awake,
// exiting, opening a web page, listing the network interfaces. Events the
// other way (activation, keys, network changes) reach the game through the
// runtime's listener lists.
#include <string>
#include <vector>

namespace fh {

// Hint: the desktop's and the browser's H key (the hint card). Space is held
// down for the reveal of what can be tapped: its release comes through the
// runtime's key-up listeners.
enum class HardwareKey { Back, Menu, Search, Other, Hint, Space };
// Close: the desktop asks the program to end (the window's close button,
// Alt+F4, SIGTERM or SIGINT); the program ends right after the handlers ran.
enum class AppEvent { Activate, Deactivate, NetworkChange, Close };

struct NetworkInterface {
  std::string name;
  bool active = false;
};

class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual void setKeepAwake(bool on) = 0;
  virtual void exitApp() = 0;
  // Opens an http or https address in the external browser; refuses (false,
  // with a line on stderr) anything else.
  virtual bool openUrl(const std::string& url) = 0;
  virtual std::vector<NetworkInterface> networkInterfaces() = 0;
};

// True for an address the external browser may be asked to open.
bool isWebAddress(const std::string& url);

// For tests and headless runs: records what was asked.
class RecordingAppServices : public AppServices {
 public:
  void setKeepAwake(bool on) override { keepAwake = on; }
  void exitApp() override { exited = true; }
  bool openUrl(const std::string& url) override;
  std::vector<NetworkInterface> networkInterfaces() override { return interfaces; }

  bool keepAwake = false;
  bool exited = false;
  std::vector<std::string> opened;
  std::vector<NetworkInterface> interfaces{{"eth0", true}};
};

}  // namespace fh
