// Synthesises the game's sounds off the page's thread with the game's own
// synthesiser (fernhollow-synth.wasm) and posts each one as it is done: the
// short effects first, the music (the library's first sound) last.
// The page's first message names the synthesiser's files by their addresses.
"use strict";
onmessage = (ev) => {
  onmessage = null;
  const { js, wasm } = ev.data;
  importScripts(js);
  FernhollowSynth({ locateFile: (file) => (file === "fernhollow-synth.wasm" ? wasm : file) }).then(run);
};

function run(M) {
  const count = M._fh_synth_count();
  const order = [];
  for (let i = 1; i < count; ++i) order.push(i);
  if (count > 0) order.push(0);
  for (const i of order) {
    const frames = M._fh_synth(i);
    const channels = M._fh_synth_channels();
    const at = M._fh_synth_samples() >> 1;
    const samples = M.HEAP16.slice(at, at + frames * channels);
    postMessage({ index: i, name: M.UTF8ToString(M._fh_synth_name(i)), rate: M._fh_synth_rate(),
                  channels, samples }, [samples.buffer]);
  }
  postMessage({ done: true, count });
}
