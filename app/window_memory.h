#pragma once
// Where and how large the window was when it closed, kept with the player's
// settings (the store "settings", beside the answers-to-taps switch) so that
// it reopens the same: keys "windowX", "windowY", "windowWidth",
// "windowHeight" and "fullscreen".
#include "app/sdl_backend.h"
#include "engine/store.h"

namespace fh {

// The remembered place, or the defaults (centred, 1280 x 768, windowed) for
// what is missing or out of range.
WindowPlace rememberedWindow(const KeyValueStore& s);
// Writes the place into the store and flushes it.
bool rememberWindow(KeyValueStore& s, const WindowPlace& p);

}  // namespace fh
