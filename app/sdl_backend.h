#pragma once
// The game in an SDL2 window: a resizable window titled "Fernhollow" with
// the stage stretched over it, the runtime stepped 30 times a second of
// wall time, mouse and touch as one pointer, keys and focus turned into the
// runtime's hardware keys and app events.
//
// Keys: Escape or AC Back -> Back; F2 or Menu / Application -> Menu; F3 or
// AC Search -> Search; Space -> Space, and its release too; F11 toggles
// desktop full screen; any other key -> Other. Losing focus or being minimised -> Deactivate, once; getting focus
// or being restored -> Activate, once.
#include <functional>
#include <string>

#include "engine/runtime.h"

namespace fh {

// The window's place on the desktop: its size (in screen points) and
// position when not in full screen, and whether it is in full screen.
struct WindowPlace {
  int x = 0, y = 0;                // top-left corner, when placed
  int width = 1280, height = 768;  // window size in screen points
  bool placed = false;             // false: centred
  bool fullscreen = false;
};

struct WindowConfig {
  bool fullscreen = false;
  int width = 1280, height = 768;  // window size in screen points
  bool placed = false;             // open at x, y (when that is on a display); else centred
  int x = 0, y = 0;
  int artBudgetMB = 96;            // texture memory the art may hold
  // Told where and how large the window last was out of full screen, and
  // whether it was in full screen, as it closes.
  std::function<void(const WindowPlace&)> closed;
};

// Runs until the window is closed or exitRequested() returns true (asked
// once per loop). Loads the art catalogue from the game's art folder if
// nothing has filled it yet. Returns 0, or 1 when no window can be made.
// A script played in the window: it is handed a function that lets `ms` of
// real time pass in the window (false once the window has closed) and
// returns the run's exit code.
using WindowScript = std::function<int(std::function<bool(double ms)> pass)>;
int runWindow(Runtime& rt, const WindowConfig& cfg, std::function<bool()> exitRequested,
              WindowScript script = {});

// True when an OpenGL's renderer name (GL_RENDERER) is one drawn in
// software on the CPU. The window then draws with SDL's software renderer
// instead, unless SDL_RENDER_DRIVER chooses.
bool isSoftwareGl(const std::string& glRenderer);

}  // namespace fh
