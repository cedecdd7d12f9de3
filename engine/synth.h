#pragma once
// Small building blocks for synthesising the game's sounds in code: a
// deterministic noise source, table oscillators, envelopes, a few filters,
// a stereo delay and a soft reverb, and helpers to mix voices into a stereo
// buffer (optionally wrapping around its end, for seamless loops) and to
// turn the result into 16-bit samples. Everything here is plain arithmetic
// on floats: the same inputs give the same samples on every run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fh::synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes detune.
double midiToHz(double note);
// Linear gain of a level in decibels (-6 dB ~ 0.5).
double dbToGain(double db);

// White noise in [-1, 1) from a 32-bit xorshift generator.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9e3779b9u) : s_(seed ? seed : 1) {}
  float next();
  // Uniform in [lo, hi), for small deterministic variations (velocities, pans).
  double range(double lo, double hi);

 private:
  uint32_t s_;
};

// One cycle of a waveform made of harmonics (amplitude of harmonic 1, 2, ...),
// 4096 points read with linear interpolation. Building it from a few low
// harmonics keeps it free of aliasing for the notes the game uses.
class Wavetable {
 public:
  static constexpr int kBits = 12;
  static constexpr int kSize = 1 << kBits;

  explicit Wavetable(const std::vector<double>& harmonics);
  static const Wavetable& sine();
  // phase in cycles; only its fractional part counts.
  float at(double phase) const {
    phase -= std::floor(phase);
    return atFixed(static_cast<uint32_t>(static_cast<uint64_t>(phase * 4294967296.0)));
  }
  // phase as a 32-bit fraction of a cycle.
  float atFixed(uint32_t phase) const {
    uint32_t i = phase >> (32 - kBits);
    float f = static_cast<float>(phase & ((1u << (32 - kBits)) - 1)) * (1.0f / (1u << (32 - kBits)));
    const float* t = table_.data() + i;
    return t[0] + (t[1] - t[0]) * f;
  }

 private:
  std::vector<float> table_;  // kSize + 1 entries; the last repeats the first
};

// A phase accumulator over a wavetable. The phase is a 32-bit fraction of a
// cycle, so it wraps by itself and never drifts.
class Oscillator {
 public:
  Oscillator(const Wavetable& table, double hz, int rate, double phase = 0);
  float next() {
    float v = table_->atFixed(phase_);
    phase_ += inc_;
    return v;
  }
  void setFrequency(double hz, int rate);

 private:
  const Wavetable* table_;
  uint32_t phase_;
  uint32_t inc_;
};

// Attack / decay / sustain / release, in seconds, with smooth (raised cosine)
// attack and release so a note never starts or stops with a step.
struct Adsr {
  double attack = 0.01;
  double decay = 0.1;
  double sustain = 0.7;  // level 0..1
  double release = 0.2;
  // Level t seconds after the note started, for a note held for `held` seconds.
  float at(double t, double held) const;
  double length(double held) const { return held + release; }
};

// A struck sound: a smooth rise over `attack` seconds, then exponential decay
// with time constant `tau` (the level falls to 1/e every tau seconds).
float strike(double t, double attack, double tau);

// Smooth 0..1 ramp (raised cosine) over [0, 1].
float smoothRamp(double x);

// One-pole low-pass filter.
class OnePole {
 public:
  OnePole() = default;
  OnePole(double cutoffHz, int rate) { setCutoff(cutoffHz, rate); }
  void setCutoff(double cutoffHz, int rate);
  float process(float x) {
    z_ += a_ * (x - z_);
    return z_;
  }

 private:
  float a_ = 1;
  float z_ = 0;
};

// Second-order filter (transposed direct form II), RBJ cookbook designs.
class Biquad {
 public:
  static Biquad lowpass(double hz, double q, int rate);
  static Biquad highpass(double hz, double q, int rate);
  static Biquad bandpass(double hz, double q, int rate);  // 0 dB peak gain
  float process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

// Planar stereo buffer of float samples (nominal range -1..1).
struct StereoBuffer {
  int rate = 44100;
  std::vector<float> left, right;
  StereoBuffer() = default;
  StereoBuffer(int sampleRate, size_t frames) : rate(sampleRate), left(frames), right(frames) {}
  size_t frames() const { return left.size(); }
  float peak() const;
};

// Adds a mono voice into `out` starting at frame `start`, with constant-power
// pan (-1 left .. 1 right). With wrap the voice continues from the start of
// the buffer when it runs past the end (a loop's tail sounds over its
// beginning); otherwise what runs past the end is dropped.
void addVoice(StereoBuffer& out, int64_t start, const std::vector<float>& voice, float gain,
              float pan, bool wrap);
// Adds one stereo buffer into another (same length), scaled.
void addBuffer(StereoBuffer& out, const StereoBuffer& in, float gain);

// A stereo ping-pong delay: echoes alternate between the sides, each darker
// and quieter than the last. process() returns only the echoes.
class PingPongDelay {
 public:
  PingPongDelay(double seconds, double feedback, double dampHz, int rate);
  void process(float inL, float inR, float& outL, float& outR);

 private:
  std::vector<float> bufL_, bufR_;
  size_t pos_ = 0;
  float feedback_;
  OnePole dampL_, dampR_;
};

// A soft room reverb: parallel damped comb filters feeding series all-pass
// filters, slightly different lengths per side for width (Schroeder and
// Moorer's classic design). process() returns only the reverberation.
class Reverb {
 public:
  // size 0..1 scales the decay (about 1 to 4 seconds), damping 0..1 darkens it.
  Reverb(double size, double damping, int rate);
  void process(float inL, float inR, float& outL, float& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
    float process(float x, float feedback, float damp);
  };
  struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
    float process(float x);
  };
  Comb combL_[4], combR_[4];
  Allpass apL_[2], apR_[2];
  float feedback_, damp_;
};

// Runs a stereo effect over a loop so that its output is seamless when the
// loop repeats: the effect first hears the end of the loop (the last
// warmFrames, by default all of it), filling its delay lines as if the loop
// had played before, then the loop, whose output is added to `out` scaled
// by `wet`. warmFrames only needs to cover the effect's memory (its decay).
// Fx has process(inL, inR, outL&, outR&). `in` and `out` may be the same.
template <class Fx>
void applyLooped(Fx& fx, const StereoBuffer& in, StereoBuffer& out, float wet,
                 size_t warmFrames = static_cast<size_t>(-1)) {
  float l = 0, r = 0;
  const size_t n = in.frames();
  const float* il = in.left.data();
  const float* ir = in.right.data();
  float* ol = out.left.data();
  float* orr = out.right.data();
  for (size_t i = n - (warmFrames < n ? warmFrames : n); i < n; ++i) fx.process(il[i], ir[i], l, r);
  for (size_t i = 0; i < n; ++i) {
    fx.process(il[i], ir[i], l, r);
    ol[i] += wet * l;
    orr[i] += wet * r;
  }
}

// A loop rendered at 1/factor of the rate, brought up to the full rate by
// linear interpolation, its last sample leading into its first. For parts
// with nothing high in them (a low-passed pad, a bass): rendering them at a
// quarter of the rate costs a quarter of the time.
StereoBuffer upsampleLoop(const StereoBuffer& low, int factor);

// Applies an effect to a one-shot sound: the echoes are added in place and
// the sound is expected to have room at its end for them to die away.
template <class Fx>
void applyOnce(Fx& fx, StereoBuffer& buf, float wet) {
  float l = 0, r = 0;
  for (size_t i = 0; i < buf.frames(); ++i) {
    fx.process(buf.left[i], buf.right[i], l, r);
    buf.left[i] += wet * l;
    buf.right[i] += wet * r;
  }
}

// Soft clipping: unchanged near zero, bending smoothly towards +-1.
float softClip(float x);
// Scales the buffer so its peak is `peak` (no change for a silent buffer).
void normalize(StereoBuffer& buf, float peak);
// Smooth fade in over the first and fade out over the last frames.
void fadeEdges(StereoBuffer& buf, size_t fadeInFrames, size_t fadeOutFrames);
// Interleaved 16-bit stereo (L, R, L, R, ...), soft-clipped, rounded.
std::vector<int16_t> toInt16(const StereoBuffer& buf);

}  // namespace fh::synth
