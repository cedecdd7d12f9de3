#include "app/linux_services.h"

#include <SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fh {

namespace {

// The address as it may be shown on a terminal: control bytes as \xNN.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

LinuxAppServices::LinuxAppServices(std::string opener) : opener_(std::move(opener)) {}

void LinuxAppServices::setKeepAwake(bool on) {
  keepAwake_ = on;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void LinuxAppServices::exitApp() { exitRequested_.store(true); }

bool LinuxAppServices::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    std::fprintf(stderr, "fernhollow: refusing to open \"%s\": not an http or https address\n",
                 printable(url).c_str());
    return false;
  }
  if (opener_.empty() || opener_.find('\0') != std::string::npos) {
    std::fprintf(stderr, "fernhollow: no program to open web addresses with\n");
    return false;
  }

  // Everything the children need is built before fork: after it, in a
  // process that may have other threads, they only call fork, execvp,
  // write and _exit.
  std::string prog = opener_;
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};

  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) {
    std::fprintf(stderr, "fernhollow: could not start %s: %s\n", prog.c_str(), std::strerror(errno));
    return false;
  }

  const pid_t child = ::fork();
  if (child < 0) {
    const int err = errno;
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    std::fprintf(stderr, "fernhollow: could not start %s: %s\n", prog.c_str(), std::strerror(err));
    return false;
  }
  if (child == 0) {
    ::close(pipefd[0]);
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execvp(argv[0], argv);
      const int err = errno;
      (void)!::write(pipefd[1], &err, sizeof err);
      ::_exit(127);
    }
    if (grandchild < 0) {
      const int err = errno;
      (void)!::write(pipefd[1], &err, sizeof err);
    }
    ::_exit(0);
  }

  ::close(pipefd[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // EOF: the opener's exec closed the pipe. An int: why it could not start.
  int childErr = 0;
  ssize_t got;
  do {
    got = ::read(pipefd[0], &childErr, sizeof childErr);
  } while (got < 0 && errno == EINTR);
  ::close(pipefd[0]);
  if (got == static_cast<ssize_t>(sizeof childErr)) {
    std::fprintf(stderr, "fernhollow: could not start %s: %s\n", prog.c_str(),
                 std::strerror(childErr));
    return false;
  }
  return true;
}

std::vector<NetworkInterface> LinuxAppServices::networkInterfaces() {
  std::vector<NetworkInterface> out;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return out;
  // getifaddrs gives one entry per address family and address of each
  // interface; they are folded into one entry per name.
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const std::string name = a->ifa_name;
    const bool active = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const NetworkInterface& n) { return n.name == name; });
    if (it == out.end())
      out.push_back({name, active});
    else
      it->active = it->active || active;
  }
  ::freeifaddrs(list);
  return out;
}

}  // namespace fh
