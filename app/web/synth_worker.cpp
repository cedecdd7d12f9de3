// The sound library for the page's synthesis Worker: the game's own
// synthesiser, built on its own so the Worker loads a small module and
// the music's few hundred milliseconds of arithmetic never hold up a frame.
#include <emscripten.h>

#include "shell/sound_library.h"

namespace {
fh::Pcm last;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int fh_synth_count() { return int(fh::soundNames().size()); }

EMSCRIPTEN_KEEPALIVE const char* fh_synth_name(int i) {
  const auto& names = fh::soundNames();
  return i >= 0 && size_t(i) < names.size() ? names[size_t(i)].c_str() : "";
}

// Synthesises sound i; its samples stay valid until the next call.
// Returns the number of frames (16-bit, interleaved, fh_synth_channels()).
EMSCRIPTEN_KEEPALIVE int fh_synth(int i) {
  last = fh::synthesize(fh_synth_name(i));
  return int(last.frames());
}

EMSCRIPTEN_KEEPALIVE const int16_t* fh_synth_samples() { return last.samples.data(); }
EMSCRIPTEN_KEEPALIVE int fh_synth_rate() { return last.rate; }
EMSCRIPTEN_KEEPALIVE int fh_synth_channels() { return last.channels; }

}  // extern "C"

int main() { return 0; }
