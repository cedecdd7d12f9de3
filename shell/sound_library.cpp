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
    float* out = v.data();
    for (size_t i = 0; i < n; ++i) {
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

// Something locked: an iron latch rattling in its keep, three quick metallic
// clacks with a dull body, the last the weakest.
Pcm latchRattle() {
  const double len = 0.3;
  std::vector<float> v(framesFor(len), 0.0f);
  const double at[3] = {0.0, 0.065, 0.125};
  const float gain[3] = {1.0f, 0.75f, 0.5f};
  for (int k = 0; k < 3; ++k) {
    mixIn(v, struckTone(1250 + 60 * k, {{1.0, 1.0, 0.018}, {2.7, 0.5, 0.01}, {5.1, 0.25, 0.006}}, 0.0006,
                        len - at[k]),
          framesFor(at[k]), gain[k]);
    mixIn(v, struckTone(190, {{1.0, 1.0, 0.03}}, 0.001, len - at[k]), framesFor(at[k]), 0.5f * gain[k]);
    mixIn(v, noiseBurst(3200, 1.2, 0.003, 0.02, 0x1a7c4u + static_cast<uint32_t>(k)), framesFor(at[k]), 0.4f * gain[k]);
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
                                                  "refuse", "locked"};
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
  return {};
}

}  // namespace fh
