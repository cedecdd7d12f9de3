#include "app/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/app_icon.h"
#include "app/art_cache.h"
#include "app/art_nearby.h"
#include "app/art_catalog_loader.h"
#include "app/font_set.h"
#include "app/game_boot.h"
#include "app/interface_watcher.h"
#include "app/loop_report.h"
#include "app/renderer.h"
#include "engine/art_catalog.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"

namespace fh {

namespace {

// After a stall (a dragged window, a slow disk) the game catches up this
// many steps at most and lets the rest of the lost time go.
constexpr int kMaxCatchUpSteps = 4;

class WindowLoop {
 public:
  WindowLoop(Runtime& rt, SDL_Window* win, Uint32 networkEvent)
      : rt_(rt), win_(win), networkEvent_(networkEvent) {}

  // Handles one event; false when the window was closed.
  bool handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touch already arrives as finger events; SDL's mouse copies of them are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (fingerDown_) break;
        pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                fromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
        pointer(PointerAction::Move, fromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
        // One pointer: the first finger down leads until it lifts.
        if (fingerDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        pointer(PointerAction::Down, fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_)
          pointer(PointerAction::Move, fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
          fingerDown_ = false;
          pointer(PointerAction::Up, fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) key(e.key.keysym.sym);
        break;
      case SDL_KEYUP:
        // Space is held for the reveal of what can be tapped; its release ends it.
        if (e.key.keysym.sym == SDLK_SPACE) rt_.dispatchKeyUp(HardwareKey::Space);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: repaint_ = true; break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
      case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
      default:
        // The interface watcher saw the network change: the game checks it here, on its thread.
        if (networkEvent_ != Uint32(-1) && e.type == networkEvent_) rt_.dispatchAppEvent(AppEvent::NetworkChange);
        break;
    }
    return true;
  }

  Point lastPointer() const { return last_; }
  void repaint() { repaint_ = true; }
  // Whether the stage keeps its proportions (a change repaints the window).
  void setKeepProportions(bool keep) {
    if (keep != keep_) repaint_ = true;
    keep_ = keep;
  }
  // The window must be drawn again though no step ran (exposed, resized, first frame).
  bool takeRepaint() {
    const bool r = repaint_;
    repaint_ = false;
    return r;
  }

 private:
  // Window points to stage pixels through the box the stage is drawn in
  // (a tap on the frame lands outside the stage and reaches nothing).
  Point fromWindow(double x, double y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(win_, &w, &h);
    const StageBox b = fitStage(w, h, keep_);
    return {b.stageX(x), b.stageY(y)};
  }
  Point fromTouch(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(win_, &w, &h);
    return fromWindow(double(x) * std::max(1, w), double(y) * std::max(1, h));
  }
  void pointer(PointerAction a, Point p) {
    last_ = p;
    rt_.queuePointer(a, p);
  }
  void key(SDL_Keycode k) {
    switch (k) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK: rt_.dispatchKey(HardwareKey::Back); break;
      case SDLK_F2:
      case SDLK_MENU:
      case SDLK_APPLICATION: rt_.dispatchKey(HardwareKey::Menu); break;
      case SDLK_F3:
      case SDLK_AC_SEARCH: rt_.dispatchKey(HardwareKey::Search); break;
      case SDLK_h: rt_.dispatchKey(HardwareKey::Hint); break;
      case SDLK_SPACE: rt_.dispatchKey(HardwareKey::Space); break;
      case SDLK_F11: {
        // Remembered with the player's settings; the loop below applies it.
        PlayerPrefs p = playerPrefs();
        p.fullscreen = !(SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN);
        setPlayerPrefs(p);
        break;
      }
      default:
        rt_.dispatchKey(HardwareKey::Other);
        if (k >= SDLK_a && k <= SDLK_z) rt_.dispatchLetter(char('a' + (k - SDLK_a)));
        break;
    }
  }
  // Focus and minimise events come in bursts (minimising also loses focus);
  // the game hears each change once.
  void setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    rt_.dispatchAppEvent(on ? AppEvent::Activate : AppEvent::Deactivate);
  }

  Runtime& rt_;
  SDL_Window* win_;
  Uint32 networkEvent_;
  bool repaint_ = true;
  bool keep_ = true;
  bool active_ = true;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  Point last_{-1, -1};
};

// The OpenGL a renderer draws with, when it is OpenGL drawn in software
// (Mesa's llvmpipe, softpipe or swrast): it costs several cores for what
// SDL's own software renderer does in a fraction of one. Empty otherwise.
std::string softwareGlOf(SDL_Renderer* ren) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(ren, &info) != 0 || !info.name) return {};
  if (std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return {};
  const std::string n(reinterpret_cast<const char*>(name));
  return isSoftwareGl(n) ? n : std::string();
}

// Whether the machine shows a graphics device at all: without one (a
// virtual machine, a container) OpenGL can only be drawn in software, and
// finding that out by making a context costs a tenth of a second at start.
bool mayHaveGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("renderD", 0) == 0 || n.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

// The window, hidden until its renderer is chosen, and the renderer: the
// accelerated one, unless it turns out to be OpenGL drawn in software; then
// (or when there is none) SDL's software renderer, its frames handed to the
// window system as they are instead of through that same software OpenGL.
// SDL_RENDER_DRIVER, when set, is the player's choice and is kept. *note
// says why the renderer is the one it is, when that is worth saying.
bool openWindow(const WindowConfig& cfg, SDL_Window** win, SDL_Renderer** ren, std::string* why,
                std::string* note) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Where it was last, if a display still shows that much of it.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (cfg.placed) {
    const SDL_Rect want{cfg.x, cfg.y, std::max(1, cfg.width), std::max(1, cfg.height)};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      SDL_Rect shown{}, screen{};
      if (SDL_GetDisplayUsableBounds(d, &screen) == 0 && SDL_IntersectRect(&want, &screen, &shown) &&
          shown.w >= 100 && shown.h >= 100) {
        x = cfg.x;
        y = cfg.y;
        break;
      }
    }
  }
  auto create = [&] {
    SDL_Window* w = SDL_CreateWindow("Fernhollow", x, y, std::max(1, cfg.width), std::max(1, cfg.height), flags);
    // The game's icon on the window and in the task switcher.
    if (SDL_Surface* icon = w ? loadAppIcon(appIconPath(), 64) : nullptr) {
      SDL_SetWindowIcon(w, icon);
      SDL_FreeSurface(icon);
    }
    return w;
  };
  *win = create();
  if (!*win) {
    *why = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Under X11, SDL hands a software renderer's frames to the window through
  // an OpenGL texture unless told not to; where OpenGL is itself software
  // that doubles the work, and X11 takes the frames as they are just as well.
  const bool x11 = SDL_GetCurrentVideoDriver() && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  auto direct = [&] {
    if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  };
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (chosen && SDL_strcasecmp(chosen, "software") == 0) direct();
  if (!chosen && !mayHaveGpu()) {
    *note = "(no graphics device: /dev/dri is empty)";
  } else {
    *ren = SDL_CreateRenderer(*win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  const std::string softGl = *ren && !chosen ? softwareGlOf(*ren) : std::string();
  if (!softGl.empty()) {
    *note = "(OpenGL here is " + softGl + ", drawn in software)";
    // A window that has had an OpenGL context is remade without one.
    SDL_DestroyRenderer(*ren);
    *ren = nullptr;
    SDL_DestroyWindow(*win);
    *win = create();
    if (!*win) {
      *why = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
  }
  if (!*ren) {
    direct();
    *ren = SDL_CreateRenderer(*win, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!*ren) {
    *why = std::string("no renderer: ") + SDL_GetError();
    SDL_DestroyWindow(*win);
    *win = nullptr;
    return false;
  }
  SDL_ShowWindow(*win);
  return true;
}

}  // namespace

bool isSoftwareGl(const std::string& glRenderer) {
  std::string n = glRenderer;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (n.find(soft) != std::string::npos) return true;
  return false;
}

int runWindow(Runtime& rt, const WindowConfig& cfg, std::function<bool()> exitRequested,
              WindowScript script) {
  int rc = 0;
  // A click that gives the window its focus is a tap like any other. SDL
  // drops it otherwise (under X11 a press within 10 ms of the focus coming
  // in, measured when SDL reads the events, so up to a whole frame apart;
  // its release is dropped with it): with a click-to-focus window manager the
  // first tap after coming back from another window did nothing at all.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (SDL_InitSubSystem(systems) != 0) {
    std::fprintf(stderr, "window: cannot start SDL video: %s\n", SDL_GetError());
    return 1;
  }
#ifdef __GLIBC__
  // Rasters are large and short-lived, made on several worker threads. With
  // glibc's moving mmap threshold they end up in per-thread heaps that are
  // never given back (70 MB and more after the loader); a fixed threshold
  // keeps every picture-sized block in its own mapping, returned when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  if (ArtCatalog::instance().all().empty()) loadArtCatalog(assetDir() + "/art");

  // Draw calls queued and run together at the present, whichever renderer is
  // chosen (SDL stops batching when SDL_RENDER_DRIVER names one, unless asked).
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Window* win = nullptr;
  SDL_Renderer* ren = nullptr;
  std::string why, rendererNote;
  if (!openWindow(cfg, &win, &ren, &why, &rendererNote)) {
    std::fprintf(stderr, "window: %s\n", why.c_str());
    SDL_QuitSubSystem(systems);
    return 1;
  }
  SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

  {
    FontSet fonts;
    ArtCache art(ren, ArtCache::defaultWorkerCount());
    art.setBudget(size_t(cfg.artBudgetMB) << 20);
    art.setWindowBudget(true);  // the budget grows with the window: see ArtCache
    LoopReport report;
    {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(ren, &info);
      report.renderer(info.name ? info.name : "?", rendererNote);
    }
    Renderer renderer(ren, art, fonts);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(ren, &outW, &outH);
    // What the screen shows now and what is one tap away starts rasterising now.
    NearbyArtWatch nearby;
    auto wantNearby = [&] {
      if (auto want = nearby.moved(rt.stage().root())) art.setWanted(*want, nearby.views());
    };
    wantNearby();
    art.setOutputSize(outW, outH);

    const Uint32 networkEvent = SDL_RegisterEvents(1);
    WindowLoop loop(rt, win, networkEvent);
    // The machine's interfaces, listed every 2 s off the game thread; a change
    // only posts an event for the loop above.
    InterfaceWatcher watcher([&rt] { return rt.app().networkInterfaces(); },
                             [networkEvent] {
                               if (networkEvent == Uint32(-1)) return;
                               SDL_Event ev{};
                               ev.type = networkEvent;
                               SDL_PushEvent(&ev);
                             });
    // The window's last place out of full screen, for the next start.
    WindowPlace place{cfg.x, cfg.y, cfg.width, cfg.height, cfg.placed, cfg.fullscreen};
    auto keepPlace = [&] {
      const Uint32 f = SDL_GetWindowFlags(win);
      place.fullscreen = f & SDL_WINDOW_FULLSCREEN;
      if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN)) return;
      SDL_GetWindowSize(win, &place.width, &place.height);
      SDL_GetWindowPosition(win, &place.x, &place.y);
      place.placed = true;
    };
    bool handCursor = false;
    // Full screen follows the player's setting whenever it changes (the
    // settings screen, F11); the window starts as configured.
    bool fullscreenPref = playerPrefs().fullscreen;
    const double stepMs = Runtime::kFrameMs;
    const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = 0;  // wall time not yet stepped, ms
    double scriptLeft = script ? 0.0 : -1.0;  // game time a script's wait still allows, ms
    // One pass of the loop: events, the steps that are due, one frame drawn.
    // false once the window is closed or the game asked to exit.
    auto pass = [&]() -> bool {
      SDL_Event e;
      bool open = true;
      while (open && SDL_PollEvent(&e)) open = loop.handle(e);
      keepPlace();
      if (!open) {
        // Closed by the window's button, Alt+F4, SIGTERM or SIGINT: the game saves first.
        rt.dispatchAppEvent(AppEvent::Close);
        return false;
      }
      if (exitRequested && exitRequested()) return false;

      const Uint64 now = SDL_GetPerformanceCounter();
      behind = std::min(behind + double(now - last) / ticksPerMs, kMaxCatchUpSteps * stepMs);
      last = now;
      int stepped = 0;
      if (scriptLeft >= 0) {
        // A script's wait: the game clock moves with the wall clock but never
        // past the wait, as the headless run's would.
        const uint64_t framesBefore = rt.frames();
        const double go = std::min(behind, scriptLeft);
        if (go > 0) {
          rt.advance(go);
          scriptLeft -= go;
          behind -= go;
        }
        stepped = int(rt.frames() - framesBefore);
      } else {
        while (behind >= stepMs) {
          rt.step();
          behind -= stepMs;
          ++stepped;
        }
      }
      report.stepped(stepped);
      wantNearby();
      if (const bool want = playerPrefs().fullscreen; want != fullscreenPref) {
        fullscreenPref = want;
        SDL_SetWindowFullscreen(win, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        loop.repaint();
      }

      const bool wantHand = rt.stage().handCursorAt(loop.lastPointer());
      if (wantHand != handCursor) {
        handCursor = wantHand;
        SDL_SetCursor(handCursor ? hand : arrow);
      }
      if (report.on()) {
        Clip* root = rt.stage().root();
        std::string screen = root ? root->currentLabel() : std::string();
        if (screen.empty()) screen = "loader";
        if (MyVar::TopCount) screen += "#" + std::to_string(MyVar::TopCount);
        const ArtCache::Stats st = art.stats();
        report.tick(screen, st.bytes, st.rasterised);
      }
      // Sleeping until the next step is due paces the loop whether or not
      // the renderer's vsync does (under a software rasteriser it often
      // claims to and does not); when it does, the present has used up part
      // of the wait already.
      auto sleepToNextStep = [&] {
        const double late = double(SDL_GetPerformanceCounter() - last) / ticksPerMs;
        double wait = stepMs - behind - late;
        if (scriptLeft >= 0) wait = std::min(wait, scriptLeft - behind - late);  // a short wait ends on time
        SDL_Delay(Uint32(std::max(1.0, wait)));
      };

      if (SDL_GetWindowFlags(win) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
        // Nothing to show, and presenting would not pace the loop.
        SDL_Delay(Uint32(stepMs));
        return true;
      }
      // At most one frame per step that ran (or when the window must be
      // repainted): between steps nothing on the stage has moved. A frame
      // that would show what the last one showed is not drawn at all.
      const bool keep = !playerPrefs().stretch;
      loop.setKeepProportions(keep);
      renderer.setKeepProportions(keep);
      const bool repaint = loop.takeRepaint();
      if (!stepped && !repaint) {
        sleepToNextStep();
        return true;
      }
      const Uint64 drawStart = SDL_GetPerformanceCounter();
      SDL_GetRendererOutputSize(ren, &outW, &outH);
      Clip* root = rt.stage().root();
      bool drew = true;
      if (root && repaint) {
        renderer.draw(*root, outW, outH);
      } else if (root) {
        drew = renderer.drawIfChanged(*root, outW, outH);
      } else {
        SDL_SetRenderDrawColor(ren, 0x1d, 0x2a, 0x3a, 0xff);
        SDL_RenderClear(ren);
      }
      if (drew) {
        SDL_RenderPresent(ren);
        report.presented(double(SDL_GetPerformanceCounter() - drawStart) / ticksPerMs);
      } else {
        report.skipped();
      }
      sleepToNextStep();
      return true;
    };
    if (script) {
      // The script's waits pass in real time, in the window.
      // Each wait lets exactly its time pass on the game clock, paced by the
      // wall clock, so the game's seconds, timers and score come out as in
      // the headless run instead of gaining the loop's sleeps.
      rc = script([&](double ms) {
        scriptLeft += std::max(0.0, ms);
        while (scriptLeft > 0)
          if (!pass()) return false;
        return true;
      });
    } else {
      while (pass()) {
      }
    }
    if (cfg.closed) cfg.closed(place);
  }

  SDL_FreeCursor(hand);
  SDL_FreeCursor(arrow);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(systems);
  return rc;
}

}  // namespace fh
