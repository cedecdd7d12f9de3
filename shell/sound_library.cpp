#include "shell/sound_library.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/synth.h"

namespace fh {
namespace {

using namespace fh::synth;

constexpr int kRate = 44100;

size_t framesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

Pcm toPcm(const StereoBuffer& buf) {
  Pcm p;
  p.rate = buf.rate;
  p.channels = 2;
  p.samples = toInt16(buf);
  return p;
}

// ---- struck voices ----------------------------------------------------------

// One partial of a struck tone: frequency as a ratio of the fundamental, its
// starting amplitude and its decay time constant in seconds.
struct Partial {
  double ratio;
  double amp;
  double tau;
};

// A struck tone of `seconds`: sine partials, each decaying on its own, a
// smooth `attack`, and a fade over the last fifth so the voice ends at zero.
std::vector<float> struckTone(double hz, const std::vector<Partial>& partials, double attack,
                              double seconds) {
  const size_t n = framesFor(seconds);
  std::vector<float> v(n, 0.0f);
  for (const Partial& p : partials) {
    double f = hz * p.ratio;
    if (f > 0.45 * kRate) continue;  // above what the rate can carry
    Oscillator osc(Wavetable::sine(), f, kRate);
    double level = p.amp;
    const double fall = std::exp(-1.0 / (p.tau * kRate));
    // Far below the quietest step of 16-bit samples, a partial has ended.
    const size_t end = std::min(n, static_cast<size_t>(std::ceil(p.tau * kRate * std::log(std::max(p.amp, 1e-30) / 1e-8))));
    float* out = v.data();
    for (size_t i = 0; i < end; ++i) {
      out[i] += static_cast<float>(level) * osc.next();
      level *= fall;
    }
  }
  const size_t rise = std::max<size_t>(1, framesFor(attack));
  const size_t tail = n / 5;
  for (size_t i = 0; i < n; ++i) {
    float g = 1;
    if (i < rise) g = smoothRamp(static_cast<double>(i) / rise);
    if (n - 1 - i < tail) g *= smoothRamp(static_cast<double>(n - 1 - i) / tail);
    v[i] *= g;
  }
  return v;
}

// A short noise burst through a band-pass filter: the contact of a strike.
std::vector<float> noiseBurst(double centreHz, double q, double tau, double seconds, uint32_t seed) {
  const size_t n = framesFor(seconds);
  std::vector<float> v(n);
  Noise noise(seed);
  Biquad bp = Biquad::bandpass(centreHz, q, kRate);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    v[i] = bp.process(noise.next()) * strike(t, 0.0004, tau);
  }
  // The band-pass rings a little; a short fade makes the end exact.
  const size_t tail = std::max<size_t>(1, n / 4);
  for (size_t i = 0; i < tail; ++i) v[n - 1 - i] *= smoothRamp(static_cast<double>(i) / tail);
  return v;
}

// A knock on wood: three damped modes of a board at `hz`.
std::vector<float> woodKnock(double hz, double tau, double seconds) {
  return struckTone(hz, {{1.0, 1.0, tau}, {2.31, 0.45, tau * 0.55}, {3.9, 0.2, tau * 0.3}}, 0.0008, seconds);
}

void mixIn(std::vector<float>& into, const std::vector<float>& v, size_t at, float gain) {
  for (size_t i = 0; i < v.size() && at + i < into.size(); ++i) into[at + i] += gain * v[i];
}

// Finishes an effect: gentle low-pass, smooth edges, level at -6 dBFS.
Pcm finishEffect(StereoBuffer& buf, double fadeOutSeconds) {
  fadeEdges(buf, framesFor(0.0015), framesFor(fadeOutSeconds));
  normalize(buf, static_cast<float>(dbToGain(-6)));
  return toPcm(buf);
}

StereoBuffer monoToStereo(const std::vector<float>& v) {
  StereoBuffer b(kRate, v.size());
  b.left = v;
  b.right = v;
  return b;
}

// ---- effects ------------------------------------------------------------

// Menus: a soft wooden click. A few quickly damped modes of a small block of
// wood, the lowest strongest, over a brief breath of band-passed noise.
Pcm woodenClick() {
  const double len = 0.14;
  std::vector<float> v(framesFor(len), 0.0f);
  mixIn(v, struckTone(640, {{1.0, 1.0, 0.030}, {2.31, 0.45, 0.017}, {4.1, 0.18, 0.009}}, 0.0012, len), 0,
        1.0f);
  mixIn(v, noiseBurst(1700, 1.1, 0.004, 0.03, 0x1234567u), 0, 0.6f);
  OnePole soften(4200, kRate);
  for (float& s : v) s = soften.process(s);
  StereoBuffer b = monoToStereo(v);
  return finishEffect(b, 0.03);
}

// Arrows: a lighter tick, higher, shorter and thinner than the click.
Pcm lightTick() {
  const double len = 0.075;
  std::vector<float> v(framesFor(len), 0.0f);
  mixIn(v, struckTone(1900, {{1.0, 1.0, 0.011}, {2.05, 0.4, 0.006}, {3.3, 0.15, 0.004}}, 0.0008, len),
        0, 1.0f);
  mixIn(v, noiseBurst(4300, 1.4, 0.0018, 0.015, 0x2468aceu), 0, 0.45f);
  OnePole soften(7000, kRate);
  for (float& s : v) s = soften.process(s);
  StereoBuffer b = monoToStereo(v);
  return finishEffect(b, 0.015);
}

// A selected item that does not fit: two soft, low, muffled knocks falling a
// little in pitch, like knuckles on a padded door. Quieter than the click.
Pcm softRefusal() {
  const double len = 0.26;
  std::vector<float> v(framesFor(len), 0.0f);
  const double at[2] = {0.0, 0.11};
  const double hz[2] = {300, 240};
  for (int k = 0; k < 2; ++k) {
    mixIn(v, struckTone(hz[k], {{1.0, 1.0, 0.045}, {2.2, 0.3, 0.02}}, 0.003, len - at[k]),
          framesFor(at[k]), k == 0 ? 1.0f : 0.8f);
    mixIn(v, noiseBurst(900, 0.9, 0.006, 0.04, 0x51f15eedu + static_cast<uint32_t>(k)), framesFor(at[k]), 0.35f);
  }
  OnePole soften(1800, kRate);
  for (float& x : v) x = soften.process(x);
  StereoBuffer b = monoToStereo(v);
  Pcm p = finishEffect(b, 0.05);
  for (int16_t& x : p.samples) x = static_cast<int16_t>(x / 2);  // -12 dBFS: an answer, not an event
  return p;
}

// Something locked: an iron latch rattling in its keep. The bar lifts and
// drops four times, quicker and weaker each time, each drop a clack and a
// small bounce; iron plate modes a little different every time (a repeated
// bell would sound like a chime), over the dull knock of the door.
Pcm latchRattle() {
  const double len = 0.32;
  std::vector<float> v(framesFor(len), 0.0f);
  const double at[4] = {0.0, 0.056, 0.104, 0.146};
  const float gain[4] = {1.0f, 0.8f, 0.6f, 0.38f};
  Noise rnd(0x1a7c0u);
  for (int k = 0; k < 4; ++k) {
    for (int bounce = 0; bounce < 2; ++bounce) {
      const double t = at[k] + 0.004 * bounce;
      const float g = gain[k] * (bounce ? 0.35f : 1.0f);
      const double hz = 1150 * rnd.range(0.96, 1.04);
      mixIn(v, struckTone(hz, {{1.0, 1.0, 0.016}, {2.32, 0.6, 0.01}, {3.85, 0.35, 0.006}, {5.3, 0.2, 0.004}}, 0.0005,
                          len - t),
            framesFor(t), g);
      mixIn(v, noiseBurst(3200, 1.2, 0.0025, 0.02, 0x1a7c4u + static_cast<uint32_t>(2 * k + bounce)), framesFor(t),
            0.4f * g);
    }
    mixIn(v, struckTone(190, {{1.0, 1.0, 0.03}}, 0.001, len - at[k]), framesFor(at[k]), 0.5f * gain[k]);
    mixIn(v, woodKnock(260, 0.02, 0.1), framesFor(at[k] + 0.002), 0.3f * gain[k]);
  }
  OnePole soften(6000, kRate);
  for (float& x : v) x = soften.process(x);
  StereoBuffer b = monoToStereo(v);
  return finishEffect(b, 0.04);
}

// The partials of a small bright bell: nearly harmonic low partials and an
// inharmonic shimmer that fades first.
std::vector<Partial> bellPartials(double tau) {
  return {{1.0, 1.0, tau}, {2.01, 0.32, tau * 0.55}, {2.76, 0.2, tau * 0.35}, {5.4, 0.08, tau * 0.15}};
}

// Picking up an object: a bright chime, three notes rising in quick
// succession (E6, B6, E7), spread a little across the stereo field, with a
// touch of room.
Pcm brightChime() {
  const double len = 0.55;
  StereoBuffer b(kRate, framesFor(len));
  const double notes[3] = {88, 95, 100};
  const float gains[3] = {1.0f, 0.8f, 0.55f};
  const float pans[3] = {-0.25f, 0.05f, 0.3f};
  for (int k = 0; k < 3; ++k) {
    double start = 0.055 * k;
    auto tone = struckTone(midiToHz(notes[k]), bellPartials(0.16 - 0.02 * k), 0.002, len - start);
    addVoice(b, static_cast<int64_t>(framesFor(start)), tone, gains[k], pans[k], false);
  }
  Reverb room(0.25, 0.5, kRate);
  applyOnce(room, b, 0.35f);
  return finishEffect(b, 0.12);
}

// A code-lock key: one small bell, G6, short and round.
Pcm smallBell() {
  const double len = 0.4;
  auto tone = struckTone(midiToHz(91), bellPartials(0.11), 0.0025, len);
  OnePole soften(6500, kRate);
  for (float& s : tone) s = soften.process(s);
  StereoBuffer b = monoToStereo(tone);
  return finishEffect(b, 0.08);
}

// ---- the house's actions ------------------------------------------------
// Wood, iron, glass, paper and snow: every sound below is made of a few
// struck tones, filtered noise and the stick-slip pulses of friction, mixed
// mono unless it moves, with a touch of the small timber room around it.

// A point of a breakpoint curve: the value v at t seconds.
struct Point {
  double t;
  double v;
};

// The value of a breakpoint curve at t, straight from point to point and
// held flat before the first and after the last.
double curve(const std::vector<Point>& pts, double t) {
  if (t <= pts.front().t) return pts.front().v;
  for (size_t i = 1; i < pts.size(); ++i) {
    if (t < pts[i].t) {
      double x = (t - pts[i - 1].t) / (pts[i].t - pts[i - 1].t);
      return pts[i - 1].v + (pts[i].v - pts[i - 1].v) * x;
    }
  }
  return pts.back().v;
}

// A resonance of a board or a plate: centre frequency, sharpness and gain.
struct Mode {
  double hz;
  double q;
  float gain;
};

// Rings `modes` (parallel band-passes) with the excitation x. A low-pass
// above the highest mode takes off what the band-passes' gentle skirts let
// through of sharp pulses, which would otherwise buzz.
std::vector<float> resonate(const std::vector<float>& x, const std::vector<Mode>& modes) {
  std::vector<float> out(x.size(), 0.0f);
  double top = 0;
  for (const Mode& m : modes) {
    top = std::max(top, m.hz);
    Biquad bp = Biquad::bandpass(m.hz, m.q, kRate);
    for (size_t i = 0; i < x.size(); ++i) out[i] += m.gain * bp.process(x[i]);
  }
  Biquad lp = Biquad::lowpass(std::min(1.5 * top, 0.4 * kRate), 0.707, kRate);
  for (float& y : out) y = lp.process(y);
  return out;
}

// Friction of wood on wood (a hinge pin, a lid in its frame): the surfaces
// stick and slip, one pulse each time, at `rate` Hz, each period and strength
// a little different, over a fine grain of noise; both follow `level`. Ring
// it through a board's modes to hear a creak: the pulse rate is its pitch.
std::vector<float> stickSlip(double seconds, const std::vector<Point>& rate, const std::vector<Point>& level,
                             float grain, uint32_t seed) {
  const size_t n = framesFor(seconds);
  std::vector<float> v(n, 0.0f);
  Noise noise(seed);
  double phase = 0, jitter = 1;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float g = static_cast<float>(curve(level, t));
    phase += curve(rate, t) * jitter / kRate;
    if (phase >= 1) {
      phase -= 1;
      jitter = 1 + 0.05 * noise.next();
      v[i] += g * static_cast<float>(noise.range(0.55, 1.0));
    }
    v[i] += grain * g * noise.next();
  }
  return v;
}

// Noise through a band-pass, shaped by a level curve: a slide, a swish, a hiss.
std::vector<float> shapedNoise(double seconds, double centreHz, double q, const std::vector<Point>& level,
                               uint32_t seed) {
  const size_t n = framesFor(seconds);
  std::vector<float> v(n);
  Noise noise(seed);
  Biquad bp = Biquad::bandpass(centreHz, q, kRate);
  for (size_t i = 0; i < n; ++i)
    v[i] = bp.process(noise.next()) * static_cast<float>(curve(level, static_cast<double>(i) / kRate));
  return v;
}

// Sparse grains (dust, paper fibres): single pulses at random moments,
// `density` of them a second on average, through a band-pass.
std::vector<float> grains(double seconds, const std::vector<Point>& density, double centreHz, double q,
                          uint32_t seed) {
  const size_t n = framesFor(seconds);
  std::vector<float> v(n, 0.0f);
  Noise noise(seed);
  // Candidates at the highest density (exponential gaps), each kept as
  // often as the density at its moment allows.
  double most = 0;
  for (const Point& p : density) most = std::max(most, p.v);
  for (double t = 0; most > 0;) {
    t += -std::log(1.0 - noise.range(0, 1)) / most;
    const size_t i = framesFor(t);
    if (i >= n) break;
    if (noise.range(0, most) < curve(density, t)) v[i] += noise.next();
  }
  Biquad bp = Biquad::bandpass(centreHz, q, kRate);
  for (float& x : v) x = bp.process(x);
  return v;
}

// v scaled so that its peak is `peak`: the parts of a sound are mixed at
// the levels they are meant to have, whatever their filters did to them.
std::vector<float> atPeak(std::vector<float> v, float peak) {
  float p = 0;
  for (float x : v) p = std::max(p, std::abs(x));
  if (p > 0)
    for (float& x : v) x *= peak / p;
  return v;
}

void lowpass(std::vector<float>& v, double hz) {
  OnePole lp(hz, kRate);
  for (float& x : v) x = lp.process(x);
}

// Finishes one of the house's sounds: nothing below 40 Hz (no rumble, no
// offset), smooth edges, its peak at `db`.
Pcm finishAt(StereoBuffer& buf, double fadeOutSeconds, double db) {
  Biquad hl = Biquad::highpass(40, 0.707, kRate), hr = Biquad::highpass(40, 0.707, kRate);
  for (size_t i = 0; i < buf.frames(); ++i) {
    buf.left[i] = hl.process(buf.left[i]);
    buf.right[i] = hr.process(buf.right[i]);
  }
  fadeEdges(buf, framesFor(0.0015), framesFor(fadeOutSeconds));
  normalize(buf, static_cast<float>(dbToGain(db)));
  return toPcm(buf);
}

void room(StereoBuffer& b, double size, float wet) {
  Reverb r(size, 0.6, kRate);
  applyOnce(r, b, wet);
}

// A hard little tick of metal: a latch tongue, a pawl, a chain bead.
std::vector<float> metalTick(double hz, double tau, double seconds) {
  return struckTone(hz, {{1.0, 1.0, tau}, {1.73, 0.55, tau * 0.6}, {2.91, 0.3, tau * 0.35}}, 0.0003, seconds);
}

// The partials of a music-box tine as in the music, ringing for about tau.
std::vector<Partial> tinePartials(double tau) {
  return {{1.0, 1.0, tau}, {2.0, 0.28, tau * 0.4}, {4.1, 0.07, tau * 0.12}, {5.9, 0.03, tau * 0.06}};
}

// A door swings open on old hinges: the latch lets go, the hinge pins creak
// up and down in pitch as the door turns, the air moves.
Pcm doorOpen() {
  const double len = 1.0;
  std::vector<float> v(framesFor(len), 0.0f);
  mixIn(v, metalTick(1500, 0.008, 0.06), 0, 0.35f);
  mixIn(v, noiseBurst(2400, 1.0, 0.002, 0.02, 0xd00a1u), 0, 0.2f);
  auto push = stickSlip(0.92, {{0, 24}, {0.25, 68}, {0.45, 96}, {0.6, 60}, {0.75, 80}, {0.92, 42}},
                        {{0, 0}, {0.1, 0.8}, {0.3, 1}, {0.6, 0.65}, {0.75, 0.85}, {0.9, 0}}, 0.01f, 0xd00a2u);
  mixIn(v, atPeak(resonate(push, {{210, 4, 0.5f}, {480, 6, 1.0f}, {1020, 7, 0.7f}, {1900, 8, 0.4f}, {3100, 9, 0.15f}}), 1),
        framesFor(0.04), 1.0f);
  auto air = shapedNoise(0.8, 260, 0.7, {{0, 0}, {0.4, 1}, {0.8, 0}}, 0xd00a3u);
  mixIn(v, atPeak(air, 0.12f), framesFor(0.15), 1.0f);
  lowpass(v, 7000);
  StereoBuffer b = monoToStereo(v);
  room(b, 0.2, 0.15f);
  return finishAt(b, 0.08, -6);
}

// The attic hatch drops open: the catch lets go, the hinge squeaks briefly,
// the heavy board lands with a thump and a smaller bounce, and a little
// dust trickles down after it.
Pcm hatchDrop() {
  const double len = 0.9;
  const size_t n = framesFor(len);
  std::vector<float> v(n, 0.0f);
  mixIn(v, metalTick(1700, 0.006, 0.05), 0, 0.25f);
  auto squeak = stickSlip(0.16, {{0, 60}, {0.14, 150}}, {{0, 0}, {0.08, 0.6}, {0.14, 1}, {0.16, 0}}, 0.01f, 0x4a7c1u);
  mixIn(v, atPeak(resonate(squeak, {{650, 6, 1.0f}, {1400, 7, 0.6f}, {2600, 8, 0.3f}}), 0.3f), framesFor(0.02), 1.0f);
  const double hit[2] = {0.17, 0.29};
  const float strength[2] = {1.0f, 0.35f};
  for (int k = 0; k < 2; ++k) {
    const size_t at = framesFor(hit[k]);
    mixIn(v, struckTone(85 + 25 * k, {{1, 1, 0.09}, {1.9, 0.6, 0.05}, {3.1, 0.35, 0.025}, {4.6, 0.2, 0.012}}, 0.002,
                        len - hit[k]),
          at, strength[k]);
    mixIn(v, woodKnock(240, 0.03, 0.2), at + framesFor(0.008), 0.4f * strength[k]);
    mixIn(v, noiseBurst(500, 0.7, 0.015, 0.1, 0x4a7c2u + static_cast<uint32_t>(k)), at, 0.6f * strength[k]);
  }
  lowpass(v, 6000);
  StereoBuffer b = monoToStereo(v);
  // The dust: a fine, bright trickle on each side, thinning out.
  for (int side = 0; side < 2; ++side) {
    auto dust = atPeak(grains(len - 0.2, {{0, 600}, {0.15, 300}, {0.6, 15}}, 4200, 1.3, 0x4a7c3u + static_cast<uint32_t>(side)), 1);
    auto hush = shapedNoise(len - 0.2, 5200, 0.8, {{0, 0}, {0.05, 1}, {0.6, 0}}, 0x4a7c5u + static_cast<uint32_t>(side));
    mixIn(dust, atPeak(hush, 0.3f), 0, 1.0f);
    mixIn(side == 0 ? b.left : b.right, atPeak(dust, 0.06f), framesFor(0.2), 1.0f);
  }
  room(b, 0.3, 0.2f);
  return finishAt(b, 0.1, -6);
}

// The way out: the heavy bolt of the front door scrapes back and clacks,
// the big door creaks slowly open on the snowy night, and three warm bell
// notes rise (C, E, G) as the air comes in.
Pcm frontDoor() {
  const double len = 1.2;
  const size_t n = framesFor(len);
  std::vector<float> v(n, 0.0f);
  // The bolt sliding in its iron staples, then its stop.
  auto scrape = stickSlip(0.16, {{0, 180}, {0.16, 260}}, {{0, 0}, {0.05, 0.7}, {0.15, 1}, {0.16, 0}}, 0.35f, 0xf20d1u);
  mixIn(v, atPeak(resonate(scrape, {{2300, 10, 1.0f}, {3700, 12, 0.6f}, {1300, 6, 0.4f}}), 0.3f), 0, 1.0f);
  const size_t clack = framesFor(0.16);
  mixIn(v, struckTone(950, {{1, 1, 0.02}, {2.76, 0.5, 0.012}, {5.4, 0.3, 0.006}}, 0.0004, 0.25), clack, 0.7f);
  mixIn(v, struckTone(160, {{1, 1, 0.05}, {2.3, 0.4, 0.02}}, 0.001, 0.3), clack, 0.6f);
  mixIn(v, noiseBurst(2000, 1.0, 0.002, 0.03, 0xf20d2u), clack, 0.4f);
  // The door: slow, low, heavy.
  auto swing = stickSlip(0.8, {{0, 20}, {0.3, 48}, {0.55, 36}, {0.8, 28}},
                         {{0, 0}, {0.12, 0.9}, {0.4, 1}, {0.65, 0.5}, {0.8, 0}}, 0.01f, 0xf20d3u);
  mixIn(v, atPeak(resonate(swing, {{300, 5, 1.0f}, {700, 6, 0.7f}, {1350, 7, 0.35f}, {2200, 8, 0.15f}}), 1.2f),
        framesFor(0.24), 1.0f);
  lowpass(v, 7000);
  StereoBuffer b = monoToStereo(v);
  // Winter air through the open door, a little different on each side.
  for (int side = 0; side < 2; ++side) {
    auto wind = shapedNoise(0.85, 650, 0.8, {{0, 0}, {0.5, 1}, {0.85, 0}}, 0xf20d4u + static_cast<uint32_t>(side));
    lowpass(wind, 1500);
    mixIn(side == 0 ? b.left : b.right, atPeak(wind, 0.12f), framesFor(0.35), 1.0f);
  }
  const double notes[3] = {84, 88, 91};
  const float pans[3] = {-0.3f, 0.0f, 0.3f};
  for (int k = 0; k < 3; ++k) {
    const double at = 0.42 + 0.1 * k;
    addVoice(b, static_cast<int64_t>(framesFor(at)), struckTone(midiToHz(notes[k]), bellPartials(0.3), 0.003, len - at),
             0.16f + 0.03f * static_cast<float>(k), pans[k], false);
  }
  room(b, 0.35, 0.2f);
  return finishAt(b, 0.15, -6);
}

// A pane breaks: a sharp crack, a spray of bright shards ringing briefly all
// across the stereo field (room enough without a reverb), and a few pieces
// tinkling down after.
Pcm glassBreak() {
  const double len = 0.7;
  StereoBuffer b(kRate, framesFor(len));
  std::vector<float> crack(framesFor(0.05), 0.0f);
  mixIn(crack, noiseBurst(5000, 0.6, 0.003, 0.04, 0x61a55u), 0, 1.0f);
  mixIn(crack, struckTone(200, {{1, 1, 0.015}}, 0.0005, 0.05), 0, 0.3f);
  addVoice(b, 0, crack, 1.0f, 0.0f, false);
  Noise rnd(0x61a56u);
  auto shard = [&](double at, double lo, double hi, float gain) {
    const double hz = rnd.range(lo, hi);
    const double tau = rnd.range(0.01, 0.04);
    auto tone = struckTone(hz, {{1, 1, tau}, {1.47, 0.5, tau * 0.6}, {2.13, 0.3, tau * 0.4}}, 0.0004, 5 * tau);
    addVoice(b, static_cast<int64_t>(framesFor(at)), tone, gain * static_cast<float>(rnd.range(0.5, 1.0)),
             static_cast<float>(rnd.range(-0.6, 0.6)), false);
  };
  for (int k = 0; k < 30; ++k) {
    const double u = rnd.range(0, 1);
    const double at = 0.002 + 0.3 * u * u;  // most shards fly at once
    shard(at, 2500, 7500, static_cast<float>(0.5 * (1 - at / 0.4) + 0.1));
  }
  for (int k = 0; k < 6; ++k) shard(0.25 + 0.05 * k + rnd.range(0, 0.03), 3000, 6000, 0.22f);
  OnePole l(11000, kRate), r(11000, kRate);
  for (size_t i = 0; i < b.frames(); ++i) {
    b.left[i] = l.process(b.left[i]);
    b.right[i] = r.process(b.right[i]);
  }
  return finishAt(b, 0.08, -6);
}

// A stone strikes glass or wood: a hard, short knock.
Pcm stoneHit() {
  const double len = 0.3;
  std::vector<float> v(framesFor(len), 0.0f);
  mixIn(v, struckTone(520, {{1, 1, 0.025}, {2.3, 0.6, 0.014}, {3.9, 0.35, 0.008}, {6.1, 0.2, 0.004}}, 0.0004, len),
        0, 1.0f);
  mixIn(v, struckTone(160, {{1, 1, 0.04}}, 0.001, len), 0, 0.6f);
  mixIn(v, noiseBurst(3000, 0.8, 0.0015, 0.02, 0x5707eu), 0, 0.8f);
  lowpass(v, 8000);
  StereoBuffer b = monoToStereo(v);
  return finishAt(b, 0.05, -6);
}

// A spray can: the cap clicks, then half a second of fine hiss with a little
// flutter, wide in the stereo field.
Pcm sprayHiss() {
  const double len = 0.5;
  const size_t n = framesFor(len);
  StereoBuffer b(kRate, n);
  const std::vector<Point> level{{0, 0}, {0.015, 1.3}, {0.05, 1}, {0.42, 0.9}, {0.48, 0}};
  std::vector<float> shared(n), own[2] = {std::vector<float>(n), std::vector<float>(n)};
  Noise common(0x5b7a1u), sides[2] = {Noise(0x5b7a2u), Noise(0x5b7a3u)};
  for (size_t i = 0; i < n; ++i) {
    shared[i] = common.next();
    own[0][i] = sides[0].next();
    own[1][i] = sides[1].next();
  }
  auto tick = metalTick(2200, 0.004, 0.03);
  for (int side = 0; side < 2; ++side) {
    std::vector<float>& out = side == 0 ? b.left : b.right;
    Biquad hp = Biquad::highpass(2500, 0.707, kRate), bp = Biquad::bandpass(6000, 0.9, kRate);
    Biquad top = Biquad::lowpass(8500, 0.707, kRate);
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const float x = 0.75f * shared[i] + 0.45f * own[side][i];
      const float flutter = static_cast<float>(1 + 0.08 * std::sin(kTwoPi * 11 * t));
      const float hiss = 0.3f * hp.process(x) + bp.process(x);
      out[i] = top.process(hiss) * flutter * static_cast<float>(curve(level, t - 0.02));
    }
    mixIn(out, tick, 0, 0.4f);
  }
  // A steady hiss sounds louder than a click of the same peak.
  return finishAt(b, 0.03, -10);
}

// A lamp's pull chain: the beads run through the guide, the switch clicks
// twice (down and back), the chain swings back with a few small ticks.
Pcm pullChain() {
  const double len = 0.4;
  std::vector<float> v(framesFor(len), 0.0f);
  Noise rnd(0xc4a17u);
  auto beads = [&](double from, int count, float gain) {
    double at = from;
    for (int k = 0; k < count; ++k) {
      mixIn(v, metalTick(rnd.range(3500, 5200), 0.003, 0.02), framesFor(at),
            gain * static_cast<float>(rnd.range(0.6, 1.0)) * (1 - 0.12f * static_cast<float>(k)));
      at += rnd.range(0.011, 0.019);
    }
  };
  beads(0.0, 6, 0.45f);
  const double clicks[2] = {0.09, 0.16};
  const float gains[2] = {1.0f, 0.6f};
  for (int k = 0; k < 2; ++k) {
    const size_t at = framesFor(clicks[k]);
    mixIn(v, struckTone(2600 + 300 * k, {{1, 1, 0.006}, {2.2, 0.5, 0.003}}, 0.0003, 0.05), at, gains[k]);
    mixIn(v, noiseBurst(3500, 1.0, 0.0012, 0.015, 0xc4a18u + static_cast<uint32_t>(k)), at, 0.6f * gains[k]);
    mixIn(v, struckTone(700, {{1, 1, 0.01}}, 0.0005, 0.06), at, 0.4f * gains[k]);
  }
  beads(0.19, 5, 0.3f);
  lowpass(v, 10000);
  StereoBuffer b = monoToStereo(v);
  return finishAt(b, 0.04, -6);
}

// A lid, drawer or cupboard door: wood sliding against wood with a short
// creak, stopping with a soft knock.
Pcm lidOpen() {
  const double len = 0.5;
  std::vector<float> v(framesFor(len), 0.0f);
  const std::vector<Point> level{{0, 0}, {0.06, 0.7}, {0.25, 1}, {0.33, 0}};
  mixIn(v, atPeak(shapedNoise(0.34, 1100, 1.5, level, 0x11d01u), 0.25f), framesFor(0.02), 1.0f);
  auto rub = stickSlip(0.34, {{0, 85}, {0.2, 130}, {0.33, 105}}, level, 0.03f, 0x11d02u);
  mixIn(v, atPeak(resonate(rub, {{700, 6, 1.0f}, {1500, 7, 0.6f}, {2700, 8, 0.25f}}), 0.6f), framesFor(0.02), 1.0f);
  mixIn(v, woodKnock(330, 0.03, 0.14), framesFor(0.35), 0.7f);
  mixIn(v, noiseBurst(1200, 1.0, 0.003, 0.03, 0x11d03u), framesFor(0.35), 0.3f);
  lowpass(v, 6000);
  StereoBuffer b = monoToStereo(v);
  return finishAt(b, 0.05, -6);
}

// One notch of a ratchet: the pawl's sharp tick, the brass wheel's tock
// behind it, a touch of the wooden case. `seed` varies the pawl a little.
std::vector<float> ratchetClick(double pitch, uint32_t seed) {
  std::vector<float> v(framesFor(0.12), 0.0f);
  mixIn(v, metalTick(3100 * pitch, 0.004, 0.04), 0, 0.8f);
  mixIn(v, noiseBurst(5000, 1.5, 0.0008, 0.01, seed), 0, 0.5f);
  mixIn(v, struckTone(1200 * pitch, {{1, 1, 0.012}, {2.6, 0.4, 0.006}}, 0.0005, 0.08), framesFor(0.012), 0.6f);
  mixIn(v, woodKnock(380, 0.02, 0.08), framesFor(0.012), 0.3f);
  return v;
}

// A lock's wheel turns one notch.
Pcm wheelNotch() {
  std::vector<float> v = ratchetClick(1.0, 0x3ee11u);
  lowpass(v, 9000);
  StereoBuffer b = monoToStereo(v);
  return finishAt(b, 0.02, -6);
}

// A crank turns: eight ratchet notches over about 0.6 s, a little uneven, over
// the soft grind of the gears.
Pcm crankTurn() {
  const double len = 0.65;
  std::vector<float> v(framesFor(len), 0.0f);
  Noise rnd(0xc7a1cu);
  double at = 0;
  for (int k = 0; k < 8; ++k) {
    mixIn(v, ratchetClick(rnd.range(0.82, 0.9), 0xc7a2u + static_cast<uint32_t>(k)), framesFor(at),
          k % 2 ? 0.8f : 1.0f);
    at += rnd.range(0.065, 0.08);
  }
  auto grind = shapedNoise(0.62, 220, 1.0, {{0, 0}, {0.05, 1}, {0.55, 1}, {0.62, 0}}, 0xc7a3u);
  mixIn(v, atPeak(grind, 0.08f), 0, 1.0f);
  lowpass(v, 9000);
  StereoBuffer b = monoToStereo(v);
  return finishAt(b, 0.04, -6);
}

// A lock opens: the bolt clacks back and settles, and two bright little
// notes (E6, A6) rise with it.
Pcm unlockRelease() {
  const double len = 0.7;
  StereoBuffer b(kRate, framesFor(len));
  std::vector<float> v(framesFor(len), 0.0f);
  mixIn(v, struckTone(780, {{1, 1, 0.025}, {2.6, 0.6, 0.012}, {4.9, 0.35, 0.006}}, 0.0004, 0.3), 0, 1.0f);
  mixIn(v, struckTone(150, {{1, 1, 0.05}}, 0.001, 0.3), 0, 0.7f);
  mixIn(v, noiseBurst(2500, 1.0, 0.002, 0.03, 0x0c4e1u), 0, 0.6f);
  mixIn(v, metalTick(900, 0.01, 0.1), framesFor(0.045), 0.4f);
  lowpass(v, 8000);
  addVoice(b, 0, v, 1.0f, 0.0f, false);
  addVoice(b, static_cast<int64_t>(framesFor(0.12)), struckTone(midiToHz(88), bellPartials(0.15), 0.002, 0.5), 0.35f,
           -0.2f, false);
  addVoice(b, static_cast<int64_t>(framesFor(0.2)), struckTone(midiToHz(93), bellPartials(0.15), 0.002, 0.5), 0.4f,
           0.2f, false);
  room(b, 0.25, 0.15f);
  return finishAt(b, 0.1, -6);
}

// A book pulled from the shelf: cloth and paper sliding on the board, then
// its papery thump as it lands.
Pcm bookPull() {
  const double len = 0.55;
  std::vector<float> v(framesFor(len), 0.0f);
  const std::vector<Point> slide{{0, 0}, {0.22, 1}, {0.28, 0}};
  mixIn(v, atPeak(shapedNoise(0.3, 1800, 0.8, slide, 0xb00c1u), 0.2f), 0, 1.0f);
  mixIn(v, atPeak(shapedNoise(0.3, 700, 1.0, slide, 0xb00c2u), 0.2f), 0, 1.0f);
  mixIn(v, atPeak(grains(0.3, {{0, 0}, {0.2, 400}, {0.28, 0}}, 2800, 1.0, 0xb00c3u), 0.12f), 0, 1.0f);
  const size_t land = framesFor(0.27);
  mixIn(v, struckTone(130, {{1, 1, 0.04}, {2.1, 0.5, 0.02}, {3.4, 0.2, 0.01}}, 0.0015, 0.25), land, 1.0f);
  mixIn(v, noiseBurst(900, 0.7, 0.008, 0.06, 0xb00c4u), land, 0.7f);
  mixIn(v, noiseBurst(3500, 0.8, 0.003, 0.03, 0xb00c5u), land, 0.2f);
  lowpass(v, 6000);
  StereoBuffer b = monoToStereo(v);
  return finishAt(b, 0.06, -6);
}

// A wooden token slides to its new place and settles with a soft tap.
Pcm tokenSlide() {
  const double len = 0.35;
  std::vector<float> v(framesFor(len), 0.0f);
  mixIn(v, atPeak(shapedNoise(0.2, 1400, 1.2, {{0, 0}, {0.08, 1}, {0.2, 0}}, 0x70c1u), 0.2f), 0, 1.0f);
  mixIn(v, woodKnock(900, 0.015, 0.12), framesFor(0.19), 0.8f);
  mixIn(v, noiseBurst(2000, 1.0, 0.002, 0.02, 0x70c2u), framesFor(0.19), 0.3f);
  mixIn(v, struckTone(300, {{1, 1, 0.02}}, 0.001, 0.1), framesFor(0.19), 0.3f);
  lowpass(v, 4500);
  StereoBuffer b = monoToStereo(v);
  return finishAt(b, 0.04, -9);
}

// A puzzle solved: four music-box notes rising through C major (C6, E6, G6,
// C7, the last doubled softly an octave below), in the music's key and voice.
Pcm solvedMotif() {
  const double len = 0.8;
  StereoBuffer b(kRate, framesFor(len));
  const double notes[4] = {84, 88, 91, 96};
  const double at[4] = {0, 0.08, 0.16, 0.26};
  const float gains[4] = {0.7f, 0.7f, 0.75f, 0.85f};
  const float pans[4] = {-0.3f, -0.1f, 0.1f, 0.3f};
  for (int k = 0; k < 4; ++k)
    addVoice(b, static_cast<int64_t>(framesFor(at[k])), struckTone(midiToHz(notes[k]), tinePartials(0.35), 0.003, len - at[k]),
             gains[k], pans[k], false);
  addVoice(b, static_cast<int64_t>(framesFor(at[3])), struckTone(midiToHz(84), tinePartials(0.35), 0.003, len - at[3]),
           0.3f, -0.2f, false);
  room(b, 0.3, 0.25f);
  return finishAt(b, 0.15, -6);
}

// The pieces are right but something still holds: two soft, muffled notes,
// C6 then D6, the second left hanging.
Pcm notYetMotif() {
  const double len = 0.6;
  StereoBuffer b(kRate, framesFor(len));
  auto first = struckTone(midiToHz(84), tinePartials(0.25), 0.004, len);
  auto second = struckTone(midiToHz(86), tinePartials(0.25), 0.004, len - 0.16);
  lowpass(first, 3500);
  lowpass(second, 3500);
  addVoice(b, 0, first, 0.8f, -0.1f, false);
  addVoice(b, static_cast<int64_t>(framesFor(0.16)), second, 0.65f, 0.1f, false);
  room(b, 0.3, 0.2f);
  return finishAt(b, 0.12, -10);
}

// An item put back in the bar: a soft, low tick.
Pcm putDown() {
  const double len = 0.12;
  std::vector<float> v(framesFor(len), 0.0f);
  mixIn(v, struckTone(420, {{1, 1, 0.02}, {2.2, 0.35, 0.01}}, 0.001, len), 0, 1.0f);
  mixIn(v, noiseBurst(1000, 1.0, 0.002, 0.015, 0x9d0e1u), 0, 0.3f);
  lowpass(v, 2500);
  StereoBuffer b = monoToStereo(v);
  return finishAt(b, 0.03, -12);
}

// A page turns: a swish of paper rising and falling in brightness as the
// page lifts and crosses from left to right, fibres crackling, and the soft
// flap as it lands.
Pcm pageTurn() {
  const double len = 0.45;
  const size_t n = framesFor(len);
  std::vector<float> v(n, 0.0f);
  // The swish: noise through a band-pass (a state-variable filter) whose
  // centre follows the page.
  {
    const std::vector<Point> centre{{0, 900}, {0.12, 2600}, {0.25, 3800}, {0.38, 1800}};
    const std::vector<Point> level{{0, 0}, {0.05, 0.4}, {0.18, 1}, {0.3, 0.6}, {0.4, 0}};
    Noise noise(0x9a6e1u);
    float low = 0, band = 0;
    const float damp = 1 / 1.5f;
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const float f = static_cast<float>(2 * std::sin(kPi * curve(centre, t) / kRate));
      const float high = noise.next() - low - damp * band;
      band += f * high;
      low += f * band;
      v[i] = band * static_cast<float>(curve(level, t));
    }
  }
  v = atPeak(v, 1);
  mixIn(v, atPeak(grains(0.4, {{0, 0}, {0.18, 500}, {0.4, 0}}, 2500, 1.0, 0x9a6e2u), 0.15f), 0, 1.0f);
  mixIn(v, atPeak(noiseBurst(400, 0.7, 0.01, 0.06, 0x9a6e3u), 0.3f), framesFor(0.33), 1.0f);
  mixIn(v, struckTone(180, {{1, 1, 0.02}}, 0.001, 0.08), framesFor(0.33), 0.2f);
  Biquad soft = Biquad::lowpass(6500, 0.707, kRate);
  for (float& x : v) x = soft.process(x);
  StereoBuffer b(kRate, n);
  for (size_t i = 0; i < n; ++i) {
    const double angle = (-0.4 + 0.8 * static_cast<double>(i) / static_cast<double>(n) + 1) * kPi / 4;
    b.left[i] = v[i] * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    b.right[i] = v[i] * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
  }
  return finishAt(b, 0.04, -6);
}

// ---- music --------------------------------------------------------------
// A 16-bar loop in A minor (Aeolian, with a Lydian shimmer on the second F
// chord and a suspended E that leans back into A minor at the loop point),
// 80 beats a minute: 48 seconds. A warm pad holds the chords, a soft bass
// marks each bar and a music box plays four different four-bar phrases over
// them; a ping-pong echo follows the melody and a soft reverb wraps it all.
// Every voice that sounds past the end of the loop continues at its start,
// and the echo and reverb run over the loop twice, so the last sample leads
// straight into the first.

constexpr double kBeat = 60.0 / 80.0;
constexpr int kBeats = 64;
constexpr double kLoopSeconds = kBeat * kBeats;

struct Chord {
  int bass;
  int pad[4];
};

// One chord every two bars (eight beats).
const Chord kChords[8] = {
    {45, {57, 60, 64, 71}},  // Am(add9)
    {41, {53, 57, 60, 64}},  // Fmaj7
    {48, {55, 60, 62, 64}},  // C(add9)
    {40, {52, 55, 59, 62}},  // Em7
    {50, {53, 57, 60, 64}},  // Dm9 (without its root in the pad)
    {41, {57, 60, 64, 71}},  // Fmaj7#11
    {45, {57, 60, 64, 67}},  // Am7
    {40, {52, 57, 59, 62}},  // E7sus4
};

struct Note {
  double beat;
  int midi;
  float vel;
};

// The music box: four phrases of four bars, the second rising, the third an
// answer to the first, the fourth falling back towards the opening E.
const Note kMelody[] = {
    // Phrase 1: over Am and F.
    {0, 76, 0.8f}, {1, 81, 0.7f}, {2, 83, 0.65f}, {2.5, 84, 0.8f}, {4, 83, 0.7f}, {5, 81, 0.65f},
    {6, 76, 0.75f}, {8, 77, 0.75f}, {9, 81, 0.65f}, {10, 84, 0.7f}, {11, 88, 0.8f}, {12, 86, 0.75f},
    {13.5, 84, 0.6f}, {14, 81, 0.7f},
    // Phrase 2: over C and Em, reaching higher.
    {16, 79, 0.7f}, {17, 84, 0.7f}, {18, 86, 0.75f}, {19, 88, 0.85f}, {20, 86, 0.7f}, {21, 84, 0.6f},
    {22, 79, 0.7f}, {24, 83, 0.75f}, {25, 79, 0.6f}, {26, 76, 0.65f}, {27, 79, 0.6f}, {28, 83, 0.75f},
    {29.5, 81, 0.55f}, {30, 79, 0.7f},
    // Phrase 3: over Dm9 and the bright F, answering the first.
    {32, 77, 0.7f}, {33, 81, 0.65f}, {34, 88, 0.8f}, {35.5, 86, 0.55f}, {36, 84, 0.7f}, {37, 81, 0.6f},
    {38, 77, 0.7f}, {40, 76, 0.7f}, {41, 81, 0.6f}, {42, 83, 0.65f}, {43, 84, 0.7f}, {44, 88, 0.8f},
    {46, 83, 0.6f},
    // Phrase 4: over Am7 and Esus, falling back.
    {48, 81, 0.75f}, {49.5, 79, 0.55f}, {50, 76, 0.65f}, {51, 72, 0.6f}, {52, 76, 0.65f}, {53, 79, 0.6f},
    {54, 81, 0.75f}, {56, 83, 0.7f}, {57.5, 81, 0.55f}, {58, 76, 0.7f}, {60, 74, 0.6f}, {61, 76, 0.6f},
    {62.5, 88, 0.35f},
};

// A music-box tine: the fundamental rings longest, the octave and the
// inharmonic upper modes give the bright start and die away first. Higher
// notes decay faster, like real tines.
std::vector<float> musicBoxNote(int midi) {
  double hz = midiToHz(midi);
  double tau = 0.9 * std::pow(880.0 / hz, 0.35);
  return struckTone(hz, {{1.0, 1.0, tau}, {2.0, 0.28, tau * 0.4}, {4.1, 0.07, tau * 0.12}, {5.9, 0.03, tau * 0.06}},
                    0.004, 3.6);
}

const Wavetable& padTable() {
  static const Wavetable t({1.0, 0.45, 0.24, 0.12, 0.07, 0.035});
  return t;
}

const Wavetable& bassTable() {
  static const Wavetable t({1.0, 0.22, 0.06});
  return t;
}

// The pad and the bass have nothing above 3 kHz: they are rendered at a
// quarter of the rate and brought up to it afterwards.
constexpr int kLowDiv = 4;
constexpr int kLowRate = kRate / kLowDiv;

size_t lowFramesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kLowRate)); }

// One pad oscillator: the warm table breathing slowly in level.
std::vector<float> padVoice(double hz, const std::vector<float>& env, double lfoHz, double phase) {
  std::vector<float> v(env.size());
  Oscillator osc(padTable(), hz, kLowRate, phase);
  Oscillator lfo(Wavetable::sine(), lfoHz, kLowRate, phase);
  float* out = v.data();
  const float* level = env.data();
  for (size_t i = 0; i < v.size(); ++i) out[i] = osc.next() * level[i] * (1.0f + 0.15f * lfo.next());
  return v;
}

// A gentle low-pass over a whole loop, seamless across its end.
struct LoopLowpass {
  OnePole l, r;
  explicit LoopLowpass(double hz) : l(hz, kRate), r(hz, kRate) {}
  void process(float inL, float inR, float& outL, float& outR) {
    outL = l.process(inL);
    outR = r.process(inR);
  }
};

// Enough of the loop's end to fill the echo's and the reverb's memory.
constexpr double kWarmSeconds = 10;

Pcm music() {
  const size_t n = framesFor(kLoopSeconds);
  StereoBuffer low(kLowRate, lowFramesFor(kLoopSeconds)), melody(kRate, n);
  Noise vary(0x51ed27u);

  // Pad: each chord swells in over two seconds, holds its two bars and
  // fades while the next one swells; the last chord's fade sounds under the
  // first chord at the start of the loop.
  const double chordSeconds = 8 * kBeat;
  const Adsr padEnv{1.8, 0.5, 0.85, 2.6};
  std::vector<float> env(lowFramesFor(padEnv.length(chordSeconds)));
  for (size_t i = 0; i < env.size(); ++i) env[i] = padEnv.at(static_cast<double>(i) / kLowRate, chordSeconds);
  for (int c = 0; c < 8; ++c) {
    const int64_t at = static_cast<int64_t>(lowFramesFor(c * chordSeconds));
    for (int k = 0; k < 4; ++k) {
      double note = kChords[c].pad[k];
      double phase = vary.range(0, 1);
      // Two slightly detuned oscillators, one each side, for a slow chorus.
      addVoice(low, at, padVoice(midiToHz(note - 0.06), env, 0.13 + 0.03 * k, phase), 0.16f, -0.55f, true);
      addVoice(low, at, padVoice(midiToHz(note + 0.06), env, 0.11 + 0.03 * k, 1 - phase), 0.16f, 0.55f,
               true);
    }
  }

  // Bass: a soft round note on the first beat of every bar.
  const Adsr bassEnv{0.05, 1.4, 0.35, 1.2};
  const double bassHeld = 4 * kBeat - 0.4;
  std::vector<float> bassLevel(lowFramesFor(bassEnv.length(bassHeld)));
  for (size_t i = 0; i < bassLevel.size(); ++i) bassLevel[i] = bassEnv.at(static_cast<double>(i) / kLowRate, bassHeld);
  for (int bar = 0; bar < 16; ++bar) {
    std::vector<float> v(bassLevel.size());
    Oscillator osc(bassTable(), midiToHz(kChords[bar / 2].bass), kLowRate);
    OnePole lp(500, kLowRate);
    for (size_t i = 0; i < v.size(); ++i) v[i] = lp.process(osc.next()) * bassLevel[i];
    addVoice(low, static_cast<int64_t>(lowFramesFor(bar * 4 * kBeat)), v, bar % 2 ? 0.45f : 0.55f, 0.0f, true);
  }

  // Up to the full rate, then a gentle low-pass over pad and bass: warm, no
  // edge on the harmonics (and nothing left of the interpolation's images).
  StereoBuffer pad(kRate, n);
  {
    StereoBuffer dry = upsampleLoop(low, kLowDiv);
    LoopLowpass lp(1300);
    applyLooped(lp, dry, pad, 1.0f, framesFor(0.1));
  }

  // Melody, a little loose in time like a played music box. The third
  // phrase has a quiet ghost an octave above for a lift before the return.
  // A tine sounds the same every time it is struck: render each pitch once.
  std::map<int, std::vector<float>> tines;
  auto tine = [&](int midi) -> const std::vector<float>& {
    auto it = tines.find(midi);
    if (it == tines.end()) it = tines.emplace(midi, musicBoxNote(midi)).first;
    return it->second;
  };
  for (const Note& note : kMelody) {
    double t = note.beat * kBeat + vary.range(-0.012, 0.012);
    float pan = static_cast<float>(vary.range(-0.35, 0.35));
    int64_t at = static_cast<int64_t>(std::lround(t * kRate));
    addVoice(melody, at, tine(note.midi), 0.4f * note.vel, pan, true);
    if (note.beat >= 32 && note.beat < 48 && note.midi + 12 <= 96)
      addVoice(melody, at + static_cast<int64_t>(framesFor(0.01)), tine(note.midi + 12),
               0.07f * note.vel, -pan, true);
  }
  PingPongDelay echo(0.75 * kBeat, 0.38, 2800, kRate);
  applyLooped(echo, melody, melody, 0.33f, framesFor(kWarmSeconds));

  // Mix, with a shared reverb fed mostly by the melody.
  StereoBuffer mix = pad;
  addBuffer(mix, melody, 1.0f);
  StereoBuffer send(kRate, n);
  addBuffer(send, pad, 0.3f);
  addBuffer(send, melody, 0.8f);
  Reverb hall(0.72, 0.45, kRate);
  applyLooped(hall, send, mix, 0.55f, framesFor(kWarmSeconds));

  normalize(mix, static_cast<float>(dbToGain(-12)));
  return toPcm(mix);
}

}  // namespace

const std::vector<std::string>& soundNames() {
  static const std::vector<std::string> names = {kMusicName, "button", "Button", "object", "numtext",
                                                  // the answers to taps
                                                  "refuse", "locked",
                                                  // the house's actions
                                                  "door_open", "hatch", "front_door", "glass", "stone_hit",
                                                  "spray", "chain", "lid", "wheel", "unlock", "book", "token",
                                                  "crank", "solved", "not_yet", "put_down", "page"};
  return names;
}

Pcm synthesize(const std::string& name) {
  if (name == kMusicName) return music();
  if (name == "button") return woodenClick();
  if (name == "Button") return lightTick();
  if (name == "object") return brightChime();
  if (name == "numtext") return smallBell();
  if (name == "refuse") return softRefusal();
  if (name == "locked") return latchRattle();
  if (name == "door_open") return doorOpen();
  if (name == "hatch") return hatchDrop();
  if (name == "front_door") return frontDoor();
  if (name == "glass") return glassBreak();
  if (name == "stone_hit") return stoneHit();
  if (name == "spray") return sprayHiss();
  if (name == "chain") return pullChain();
  if (name == "lid") return lidOpen();
  if (name == "wheel") return wheelNotch();
  if (name == "unlock") return unlockRelease();
  if (name == "book") return bookPull();
  if (name == "token") return tokenSlide();
  if (name == "crank") return crankTurn();
  if (name == "solved") return solvedMotif();
  if (name == "not_yet") return notYetMotif();
  if (name == "put_down") return putDown();
  if (name == "page") return pageTurn();
  return {};
}

}  // namespace fh
