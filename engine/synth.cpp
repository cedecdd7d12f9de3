#include "engine/synth.h"

#include <algorithm>
#include <cmath>

namespace fh::synth {

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Xorshift can never leave a state of zero, which is why the constructor swaps a zero seed for 1.
float Noise::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return static_cast<float>(static_cast<double>(s_) / 2147483648.0 - 1.0);
}

double Noise::range(double lo, double hi) {
  // Advances the state and then uses all 32 bits of it, so each call also moves the sequence that
  // next() returns by one step.
  next();
  return lo + (hi - lo) * (static_cast<double>(s_) / 4294967296.0);
}

Wavetable::Wavetable(const std::vector<double>& harmonics) : table_(kSize + 1) {
  std::vector<double> v(kSize);
  double peak = 0;
  for (int i = 0; i < kSize; ++i) {
    double x = 0;
    for (size_t h = 0; h < harmonics.size(); ++h)
      x += harmonics[h] * std::sin(kTwoPi * static_cast<double>(h + 1) * i / kSize);
    v[static_cast<size_t>(i)] = x;
    peak = std::max(peak, std::abs(x));
  }
  // With no harmonics, or all of them zero, the table stays silent instead of dividing by zero.
  if (peak == 0) peak = 1;
  for (int i = 0; i < kSize; ++i) table_[static_cast<size_t>(i)] = static_cast<float>(v[static_cast<size_t>(i)] / peak);
  // atFixed reads the entry after its index, so index 4095 needs this copy of the first point to
  // interpolate across the end of the cycle.
  table_[kSize] = table_[0];
}

const Wavetable& Wavetable::sine() {
  static const Wavetable t({1.0});
  return t;
}

namespace {
// Taking the floor away maps negative cycles into range too: -0.25 becomes 0.75, or 0xc0000000. A
// value just under 1 can round up to 2^32, which the mask turns into 0, the same point of the
// cycle.
uint32_t cycleFraction(double cycles) {
  cycles -= std::floor(cycles);
  return static_cast<uint32_t>(static_cast<uint64_t>(std::llround(cycles * 4294967296.0)) & 0xffffffffu);
}
}  // namespace

// Keeps only a pointer to the table, so the table must outlive the oscillator.
Oscillator::Oscillator(const Wavetable& table, double hz, int rate, double phase)
    : table_(&table), phase_(cycleFraction(phase)), inc_(cycleFraction(hz / rate)) {}

// Leaves the phase alone, so the pitch can change in mid-note without a jump in the waveform.
void Oscillator::setFrequency(double hz, int rate) { inc_ = cycleFraction(hz / rate); }

float smoothRamp(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
}

// The release starts from the level reached at `held`, so a note let go early does not jump. With
// an attack of 0.01 s and held at 0.005 s, it fades from 0.5 rather than from the sustain level.
// Zero attack, decay or release skips its branch and so never divides by zero.
float Adsr::at(double t, double held) const {
  if (t < 0) return 0;
  auto before = [this](double u) -> double {
    if (u < attack) return smoothRamp(u / attack);
    u -= attack;
    if (u < decay) return 1.0 + (sustain - 1.0) * smoothRamp(u / decay);
    return sustain;
  };
  if (t < held) return static_cast<float>(before(t));
  double u = t - held;
  if (u >= release) return 0;
  return static_cast<float>(before(held) * (1.0 - smoothRamp(u / release)));
}

float strike(double t, double attack, double tau) {
  if (t < 0) return 0;
  // The decay already runs during the rise, so the level at the end of the attack is exp(-attack /
  // tau), a little below 1.
  double rise = t < attack ? smoothRamp(t / attack) : 1.0;
  return static_cast<float>(rise * std::exp(-t / tau));
}

// Keeps the filter's current output, so the cutoff can be changed while sound is running through
// it.
void OnePole::setCutoff(double cutoffHz, int rate) {
  a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / rate));
}

// All coefficients are divided by a0 here so that process() need not do it. The b terms sum to the
// same value as 1 + a1 + a2, which passes a constant signal at gain 1. q must not be zero, and hz
// should stay below half the rate.
Biquad Biquad::lowpass(double hz, double q, int rate) {
  double w = kTwoPi * hz / rate, cs = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad f;
  double a0 = 1 + al;
  f.b0_ = static_cast<float>((1 - cs) / 2 / a0);
  f.b1_ = static_cast<float>((1 - cs) / a0);
  f.b2_ = f.b0_;
  f.a1_ = static_cast<float>(-2 * cs / a0);
  f.a2_ = static_cast<float>((1 - al) / a0);
  return f;
}

// Shares its a terms with the low-pass; here the b terms sum to zero, so a constant offset is
// removed.
Biquad Biquad::highpass(double hz, double q, int rate) {
  double w = kTwoPi * hz / rate, cs = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad f;
  double a0 = 1 + al;
  f.b0_ = static_cast<float>((1 + cs) / 2 / a0);
  f.b1_ = static_cast<float>(-(1 + cs) / a0);
  f.b2_ = f.b0_;
  f.a1_ = static_cast<float>(-2 * cs / a0);
  f.a2_ = static_cast<float>((1 - al) / a0);
  return f;
}

Biquad Biquad::bandpass(double hz, double q, int rate) {
  double w = kTwoPi * hz / rate, cs = std::cos(w), al = std::sin(w) / (2 * q);
  Biquad f;
  double a0 = 1 + al;
  f.b0_ = static_cast<float>(al / a0);
  f.b1_ = 0;
  f.b2_ = static_cast<float>(-al / a0);
  f.a1_ = static_cast<float>(-2 * cs / a0);
  f.a2_ = static_cast<float>((1 - al) / a0);
  return f;
}

float StereoBuffer::peak() const {
  float p = 0;
  for (float v : left) p = std::max(p, std::abs(v));
  for (float v : right) p = std::max(p, std::abs(v));
  return p;
}

void addVoice(StereoBuffer& out, int64_t start, const std::vector<float>& voice, float gain,
              float pan, bool wrap) {
  const int64_t n = static_cast<int64_t>(out.frames());
  if (n == 0 || voice.empty()) return;
  // Maps pan -1..1 to an angle of 0..90 degrees. The factor sqrt(2) makes the centre come out at
  // exactly `gain` on both sides, while a hard-panned voice gets about 1.41 times `gain` on one
  // side and nothing on the other.
  double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4;
  const float gl = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
  const float gr = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
  // Copies voice[from, from + count) to out from frame `at` on.
  auto span = [&](size_t from, size_t at, size_t count) {
    float* l = out.left.data() + at;
    float* r = out.right.data() + at;
    const float* v = voice.data() + from;
    for (size_t i = 0; i < count; ++i) {
      l[i] += gl * v[i];
      r[i] += gr * v[i];
    }
  };
  const int64_t len = static_cast<int64_t>(voice.size());
  if (wrap) {
    // The second modulo handles a negative start: -3 in a buffer of 10 frames becomes 7. A voice
    // of 15 samples is then added in runs of 3, 10 and 2, so it may go round more than once.
    int64_t pos = ((start % n) + n) % n;
    int64_t done = 0;
    while (done < len) {
      int64_t count = std::min(len - done, n - pos);
      span(static_cast<size_t>(done), static_cast<size_t>(pos), static_cast<size_t>(count));
      done += count;
      pos = 0;
    }
    return;
  }
  // A negative start skips the part of the voice that lies before the buffer; a start past the end
  // leaves `to` below `from`, and nothing is added.
  int64_t from = std::max<int64_t>(0, -start);
  int64_t to = std::min(len, n - start);
  if (to > from) span(static_cast<size_t>(from), static_cast<size_t>(start + from), static_cast<size_t>(to - from));
}

void addBuffer(StereoBuffer& out, const StereoBuffer& in, float gain) {
  const size_t n = std::min(out.frames(), in.frames());
  float* ol = out.left.data();
  float* orr = out.right.data();
  const float* il = in.left.data();
  const float* ir = in.right.data();
  for (size_t i = 0; i < n; ++i) {
    ol[i] += gain * il[i];
    orr[i] += gain * ir[i];
  }
}

StereoBuffer upsampleLoop(const StereoBuffer& low, int factor) {
  const size_t m = low.frames();
  const size_t f = static_cast<size_t>(std::max(factor, 1));
  StereoBuffer out(low.rate * static_cast<int>(f), m * f);
  for (size_t j = 0; j < m; ++j) {
    const size_t k = j + 1 < m ? j + 1 : 0;
    const float dl = low.left[k] - low.left[j], dr = low.right[k] - low.right[j];
    for (size_t s = 0; s < f; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(f);
      out.left[j * f + s] = low.left[j] + dl * t;
      out.right[j * f + s] = low.right[j] + dr * t;
    }
  }
  return out;
}

// At least one frame is kept because process() reads the lines before it checks the position.
// bufR_ takes its size from bufL_, which must stay declared first.
PingPongDelay::PingPongDelay(double seconds, double feedback, double dampHz, int rate)
    : bufL_(std::max<size_t>(1, static_cast<size_t>(seconds * rate))),
      bufR_(bufL_.size()),
      feedback_(static_cast<float>(feedback)),
      dampL_(dampHz, rate),
      dampR_(dampHz, rate) {}

void PingPongDelay::process(float inL, float inR, float& outL, float& outR) {
  // Both lines are read before they are overwritten, so an echo is one full buffer old. A pulse is
  // heard first on the left, then on the right one buffer length later.
  float dl = bufL_[pos_], dr = bufR_[pos_];
  // The left line is fed by the input and the right line's echo, and the
  // other way round, so each repeat crosses to the other side.
  bufL_[pos_] = dampL_.process(0.5f * (inL + inR) + feedback_ * dr);
  bufR_[pos_] = dampR_.process(feedback_ * dl);
  if (++pos_ == bufL_.size()) pos_ = 0;
  outL = dl;
  outR = dr;
}

float Reverb::Comb::process(float x, float feedback, float damp) {
  float* b = buf.data();
  float y = b[pos];
  // A low-pass inside the feedback loop: a higher damp makes the highs die away sooner on each
  // pass.
  store = y * (1 - damp) + store * damp;
  b[pos] = x + store * feedback;
  if (++pos == buf.size()) pos = 0;
  return y;
}

float Reverb::Allpass::process(float x) {
  float* d = buf.data();
  float b = d[pos];
  float y = b - x;
  d[pos] = x + b * 0.5f;
  if (++pos == buf.size()) pos = 0;
  return y;
}

Reverb::Reverb(double size, double damping, int rate)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
      damp_(static_cast<float>(0.05 + 0.6 * std::clamp(damping, 0.0, 1.0))) {
  // Mutually prime lengths at 44.1 kHz, scaled to the rate; the right side
  // is a little longer than the left.
  static const int kComb[4] = {1116, 1277, 1422, 1557};
  static const int kAllpass[2] = {556, 341};
  const double k = rate / 44100.0;
  for (int i = 0; i < 4; ++i) {
    combL_[i].buf.assign(static_cast<size_t>(kComb[i] * k), 0.0f);
    combR_[i].buf.assign(static_cast<size_t>((kComb[i] + 23) * k), 0.0f);
  }
  for (int i = 0; i < 2; ++i) {
    apL_[i].buf.assign(static_cast<size_t>(kAllpass[i] * k), 0.0f);
    apR_[i].buf.assign(static_cast<size_t>((kAllpass[i] + 23) * k), 0.0f);
  }
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
  // Both sides hear the same mono sum, so the stereo width comes only from their different buffer
  // lengths.
  float in = 0.5f * (inL + inR);
  float l = 0, r = 0;
  for (int i = 0; i < 4; ++i) {
    l += combL_[i].process(in, feedback_, damp_);
    r += combR_[i].process(in, feedback_, damp_);
  }
  for (int i = 0; i < 2; ++i) {
    l = apL_[i].process(l);
    r = apR_[i].process(r);
  }
  outL = 0.25f * l;
  outR = 0.25f * r;
}

float softClip(float x) {
  // Linear up to the knee, then a tanh curve that reaches +-1 only at infinity.
  constexpr float kKnee = 0.75f;
  float a = std::abs(x);
  if (a <= kKnee) return x;
  // The curve leaves the knee with slope 1, so there is no kink; an input of 1 gives about 0.94.
  float y = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -y : y;
}

void normalize(StereoBuffer& buf, float peak) {
  float p = buf.peak();
  if (p <= 0) return;
  float g = peak / p;
  for (float& v : buf.left) v *= g;
  for (float& v : buf.right) v *= g;
}

// In a buffer shorter than both fades together they overlap, and the shared frames are scaled by
// both.
void fadeEdges(StereoBuffer& buf, size_t fadeInFrames, size_t fadeOutFrames) {
  const size_t n = buf.frames();
  for (size_t i = 0; i < fadeInFrames && i < n; ++i) {
    float g = smoothRamp(static_cast<double>(i) / static_cast<double>(fadeInFrames));
    buf.left[i] *= g;
    buf.right[i] *= g;
  }
  for (size_t i = 0; i < fadeOutFrames && i < n; ++i) {
    // i counts back from the last frame, which ends at exactly zero.
    float g = smoothRamp(static_cast<double>(i) / static_cast<double>(fadeOutFrames));
    buf.left[n - 1 - i] *= g;
    buf.right[n - 1 - i] *= g;
  }
}

std::vector<int16_t> toInt16(const StereoBuffer& buf) {
  std::vector<int16_t> out(buf.frames() * 2);
  auto conv = [](float v) {
    // Rounded half away from zero, as lround does, without the library
    // call: a float plus one half is exact in double, so truncating it
    // rounds exactly.
    const double s = std::clamp(softClip(v) * 32767.0f, -32767.0f, 32767.0f);
    return static_cast<int16_t>(s + (s < 0 ? -0.5 : 0.5));
  };
  for (size_t i = 0; i < buf.frames(); ++i) {
    out[2 * i] = conv(buf.left[i]);
    out[2 * i + 1] = conv(buf.right[i]);
  }
  return out;
}

}  // namespace fh::synth
