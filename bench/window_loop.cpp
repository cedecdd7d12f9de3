// The real window loop, measured: the game runs in its window under SDL's
// dummy video driver (its framebuffer; the offscreen driver adds EGL) with the software renderer, plays a tour (the
// loader, the title left alone, the first room left alone, then every room
// and close-up of the house, new and solved) and writes its loop report
// (app/loop_report.h). Beside it, the same measures of a bare loop that
// blits one window-sized picture and presents 30 times a second: the least
// any window can cost on this machine. A second run goes back and forth
// between two neighbouring rooms (f4 and f5), both already visited: what a
// change costs once the cache knows both sides of the door.
//
//   fh_window_bench [--game PATH] [--tour FILE] [--size WxH]... [--no-tour]
//
// Prints one table per window size. CPU per change is over all threads (the
// workers' rasters included), less what the room costs idle.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "app/loop_report.h"

namespace {

namespace fs = std::filesystem;

struct Record {
  double t = 0;
  std::string screen;
  double presents = 0, steps = 0, skipped = 0, cpuMs = 0, worstMs = 0;
  long rssKb = 0, artKb = 0, rasters = 0;
};

struct Report {
  long long firstUs = 0;
  std::vector<Record> records;
};

Report readReport(const std::string& path) {
  Report r;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ss(line);
    std::string kind;
    ss >> kind;
    if (kind == "first") {
      ss >> r.firstUs;
    } else if (kind == "sec") {
      Record x;
      std::string k;
      ss >> x.t >> x.screen >> k >> x.presents >> k >> x.steps >> k >> x.skipped >> k >> x.cpuMs >>
          k >> x.rssKb >> k >> x.worstMs >> k >> x.artKb;
      if (!ss) continue;
      ss >> k >> x.rasters;  // the art cache's rasters so far (0 in the bare loop)
      r.records.push_back(x);
    }
  }
  return r;
}

long long nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Runs argv with the offscreen driver and a loop report; returns the report
// and the time from fork to the first present.
Report runChild(const std::vector<std::string>& argv, double* execToFirstMs) {
  const std::string report = (fs::temp_directory_path() / ("fh-loop-" + std::to_string(getpid()) +
                                                           ".txt"))
                                 .string();
  const long long start = nowUs();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("FH_LOOP_REPORT", report.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    std::perror("exec");
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::fprintf(stderr, "window bench: %s ended with status %d\n", argv[0].c_str(), status);
  Report r = readReport(report);
  fs::remove(report);
  *execToFirstMs = r.firstUs ? double(r.firstUs - start) / 1000.0 : -1;
  return r;
}

// The bare loop: one window-sized texture copied and presented at 30 fps.
int bareBlit(int w, int h, double seconds) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("bare", 0, 0, w, h, 0);
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!ren) return 1;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xff3a5a7a);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(ren, s);
  SDL_FreeSurface(s);
  fh::LoopReport report;
  const auto start = std::chrono::steady_clock::now();
  auto next = start;
  while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const auto t0 = std::chrono::steady_clock::now();
    SDL_RenderCopy(ren, tex, nullptr, nullptr);
    SDL_RenderPresent(ren);
    report.stepped(1);
    report.presented(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                         .count());
    report.tick("bare", size_t(w) * size_t(h) * 4);
    next += std::chrono::microseconds(33333);
    std::this_thread::sleep_until(next);
  }
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}

struct Phase {
  double presents = 0, cpuMs = 0, worstMs = 0;
  double floorMs = 1e9;  // the least CPU of any of its seconds: the screen settled
  int n = 0;
};

// Mean rates over the first stretch of seconds on `screen` (the time the
// tour leaves it alone), leaving out the first two after it appeared (the
// change itself, and rasters landing). Later visits of the tour are not
// idle: the workers rasterise behind them.
Phase idleOn(const Report& r, const std::string& screen) {
  Phase p;
  std::string prev;
  int since = 0;
  for (const Record& x : r.records) {
    since = x.screen == prev ? since + 1 : 0;
    if (p.n > 0 && x.screen != screen) break;
    prev = x.screen;
    if (x.screen != screen || since < 2) continue;
    p.presents += x.presents;
    p.cpuMs += x.cpuMs;
    p.floorMs = std::min(p.floorMs, x.cpuMs);
    p.worstMs = std::max(p.worstMs, x.worstMs);
    ++p.n;
  }
  if (p.n) {
    p.presents /= p.n;
    p.cpuMs /= p.n;
  }
  return p;
}

// Seconds of `r` from record `from` on, and what they cost beyond `idleMs`
// of CPU a second, per change (`changes` of them).
struct Changes {
  double cpuPerChange = 0, worstMs = 0, rastersPerChange = 0;
  long rssEndKb = 0, rssMaxKb = 0;
};

Changes costOf(const Report& r, size_t from, int changes, double idleMs) {
  Changes c;
  double cpu = 0;
  size_t n = 0;
  for (size_t i = from; i < r.records.size(); ++i) {
    cpu += r.records[i].cpuMs;
    ++n;
    c.worstMs = std::max(c.worstMs, r.records[i].worstMs);
  }
  for (const Record& x : r.records) c.rssMaxKb = std::max(c.rssMaxKb, x.rssKb);
  c.rssEndKb = r.records.empty() ? 0 : r.records.back().rssKb;
  if (changes > 0 && from < r.records.size()) {
    c.cpuPerChange = (cpu - idleMs * double(n)) / changes;
    const long before = from > 0 ? r.records[from - 1].rasters : 0;
    c.rastersPerChange = double(r.records.back().rasters - before) / changes;
  }
  return c;
}

constexpr int kPingPongChanges = 16;

// Into the house, a first visit of f4 left alone (its idle cost), a first
// visit of f5, then back and forth between them every two seconds.
std::string pingPongScript() {
  std::ostringstream out;
  out << "wait 6300\ntap root/play_btn\ntap root/next_btn\nwait 2000\n";
  out << "set flag:TopCount 0\ngoto f4\nwait 7000\nset flag:TopCount 0\ngoto f5\nwait 4000\n";
  for (int i = 0; i < kPingPongChanges; ++i)
    out << "set flag:TopCount 0\ngoto " << (i % 2 ? "f5" : "f4") << "\nwait 2000\n";
  out << "quit\n";
  return out.str();
}

std::string tourScript(const std::string& contactSheet) {
  // The loader, the title left alone, the first room left alone, then the
  // contact sheet's walk through every screen of the house without its
  // screenshots.
  std::ostringstream out;
  out << "wait 6300\nwait 10000\ntap root/play_btn\ntap root/next_btn\nwait 10000\n";
  std::ifstream in(contactSheet);
  std::string line;
  bool started = false;
  while (std::getline(in, line)) {
    if (!started) {
      started = line.rfind("wait 500", 0) == 0;  // past the sheet's own way in
      continue;
    }
    if (line.rfind("screenshot", 0) == 0) continue;
    out << line << "\n";
  }
  out << "wait 3000\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string game = "./fernhollow", sheet = FH_SOURCE_DIR "/scripts/contact-sheet.fhs";
  std::vector<std::pair<int, int>> sizes;
  bool tour = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--baseline" && i + 3 < argc)
      return bareBlit(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atof(argv[i + 3]));
    if (a == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (a == "--no-tour") {
      tour = false;
    } else if (a == "--tour" && i + 1 < argc) {
      sheet = argv[++i];
    } else if (a == "--size" && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 200 || h < 200) {
        std::fprintf(stderr, "window bench: --size wants WxH\n");
        return 2;
      }
      sizes.emplace_back(w, h);
    } else {
      std::fprintf(stderr,
                   "usage: fh_window_bench [--game PATH] [--tour FILE] [--size WxH]... [--no-tour]\n");
      return 2;
    }
  }
  if (sizes.empty()) sizes = {{1280, 768}, {1920, 1080}};
  if (!fs::exists(game) || !fs::exists(sheet)) {
    std::fprintf(stderr, "window bench: no %s or %s\n", game.c_str(), sheet.c_str());
    return 2;
  }
  const fs::path tmp = fs::temp_directory_path() / ("fh-window-bench-" + std::to_string(getpid()));
  fs::create_directories(tmp);
  {
    std::ofstream(tmp / "tour.fhs") << tourScript(sheet);
    std::ofstream(tmp / "pingpong.fhs") << pingPongScript();
  }
  int tourChanges = 0;
  {
    std::istringstream in(tourScript(sheet));
    std::string line;
    while (std::getline(in, line)) tourChanges += line.rfind("goto ", 0) == 0;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();

  for (const auto& [w, h] : sizes) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    auto play = [&](const char* script, double* first) {
      fs::remove_all(tmp / "save");
      return runChild({game, "--size", size, "--mute", "--no-ads", "--data-dir",
                       (tmp / "save").string(), "--script", (tmp / script).string()},
                      first);
    };
    double pingFirst = 0;
    const Report ping = play("pingpong.fhs", &pingFirst);
    {
      // The seconds from the first change between two visited rooms on.
      const Phase f4 = idleOn(ping, "f4");
      size_t from = ping.records.size();
      int segments = 0;
      std::string prev;
      for (size_t i = 0; i < ping.records.size(); ++i) {
        const std::string& sc = ping.records[i].screen;
        if (sc != prev && (sc == "f4" || sc == "f5") && ++segments == 3) from = i;
        prev = sc;
      }
      // Rasters of f4's neighbours may still land in its first seconds:
      // idle is its quietest second.
      const Changes c = costOf(ping, from, kPingPongChanges, f4.floorMs);
      std::printf("\n%s, back and forth between f4 and f5 (%d changes, both visited)\n", size.c_str(),
                  kPingPongChanges);
      std::printf("CPU ms per change, all threads, less idle        %7.1f   (f4 idle %.1f ms/s)\n",
                  c.cpuPerChange, f4.floorMs);
      std::printf("pictures rasterised per change                   %7.1f\n", c.rastersPerChange);
      std::printf("longest draw + present, ms                       %7.2f\n", c.worstMs);
      std::printf("resident MB at the end / most                    %7.1f %7.1f\n", c.rssEndKb / 1024.0,
                  c.rssMaxKb / 1024.0);
    }
    if (!tour) continue;
    double bareFirst = 0, gameFirst = 0;
    const Report bare =
        runChild({self, "--baseline", std::to_string(w), std::to_string(h), "6"}, &bareFirst);
    const Report run = play("tour.fhs", &gameFirst);
    const Phase b = idleOn(bare, "bare"), title = idleOn(run, "playpage"),
                room = idleOn(run, "main");
    long rssEnd = run.records.empty() ? 0 : run.records.back().rssKb, rssMax = 0, artMax = 0;
    double worstAfterLoader = 0;
    bool pastLoader = false;
    for (const Record& x : run.records) {
      rssMax = std::max(rssMax, x.rssKb);
      artMax = std::max(artMax, x.artKb);
      pastLoader = pastLoader || x.screen == "playpage";
      if (pastLoader) worstAfterLoader = std::max(worstAfterLoader, x.worstMs);
    }
    std::printf("\n%s, software renderer, dummy driver              bare blit   title    room   ceiling\n",
                size.c_str());
    std::printf("presents per second                              %7.1f %7.1f %7.1f   %7.1f\n",
                b.presents, title.presents, room.presents, 30.0);
    auto perFrame = [](const Phase& p) { return p.presents > 0 ? p.cpuMs / p.presents : 0.0; };
    std::printf("CPU ms per presented frame                       %7.2f %7.2f %7.2f\n", perFrame(b),
                perFrame(title), perFrame(room));
    std::printf("CPU ms per second idle (1000 = one core)         %7.1f %7.1f %7.1f   %7.1f\n",
                b.cpuMs, title.cpuMs, room.cpuMs, 250.0);
    std::printf("resident MB, bare / game after every screen      %7.1f %7.1f (most %.1f; art %.1f)\n",
                bare.records.empty() ? 0.0 : bare.records.back().rssKb / 1024.0, rssEnd / 1024.0,
                rssMax / 1024.0, artMax / 1024.0);
    std::printf("exec to first present, ms                        %7.1f %7.1f\n", bareFirst,
                gameFirst);
    std::printf("longest draw + present after the loader, ms      %15.2f   %7.1f\n",
                worstAfterLoader, 33.0);
    {
      // The tour proper: from the first screen after the first room's idle.
      size_t from = run.records.size();
      bool inMain = false;
      for (size_t i = 0; i < run.records.size(); ++i) {
        if (run.records[i].screen == "main") inMain = true;
        else if (inMain) { from = i; break; }
      }
      const Changes c = costOf(run, from, tourChanges, room.cpuMs);
      std::printf("tour: CPU ms per change, all threads, less idle  %7.1f   (%d changes, most new)\n",
                  c.cpuPerChange, tourChanges);
      std::printf("tour: pictures rasterised per change             %7.1f\n", c.rastersPerChange);
    }
  }
  fs::remove_all(tmp);
  return 0;
}
