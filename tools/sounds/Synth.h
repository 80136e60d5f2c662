// The building blocks the game's sounds are made of: oscillators, envelopes, filters, a
// small reverb and a seeded noise source. Everything is mono float at kRate samples per
// second; a sound is a Buffer of samples in -1..1 before it is levelled and written.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quenby::soundgen {

constexpr int kRate = 48000;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Buffer = std::vector<float>;

// Samples in `seconds` of sound.
inline int Samples(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.0f); }

// Frequency of a MIDI note number (69 = A4 = 440 Hz; fractions bend the pitch).
inline float Hz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }
// A level in decibels as a gain (-6 dB is about 0.5).
inline float Gain(float db) { return std::pow(10.0f, db / 20.0f); }

// White noise from a fixed seed, so every build writes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
  // Uniform in -1..1.
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// A phase that advances by a frequency each sample; the shapes read it. The saw and the
// square smooth their jumps (polyBLEP) so high notes do not alias into a hiss.
class Oscillator {
 public:
  explicit Oscillator(float startPhase = 0.0f) : phase_(startPhase) {}

  float Sine(float hz) { return std::sin(kTwoPi * Step(hz)); }
  float Triangle(float hz) {
    const float p = Step(hz);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
  }
  float Saw(float hz) {
    const float dt = hz / kRate;
    const float p = Step(hz);
    return 2.0f * p - 1.0f - Blep(p, dt);
  }
  float Square(float hz, float width = 0.5f) {
    const float dt = hz / kRate;
    const float p = Step(hz);
    float v = p < width ? 1.0f : -1.0f;
    v += Blep(p, dt);
    float shifted = p - width;
    if (shifted < 0.0f) shifted += 1.0f;
    v -= Blep(shifted, dt);
    return v;
  }

 private:
  // The phase before this sample (0..1), then one sample on.
  float Step(float hz) {
    const float p = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
  }
  static float Blep(float p, float dt) {
    if (dt <= 0.0f) return 0.0f;
    if (p < dt) {
      const float t = p / dt;
      return t + t - t * t - 1.0f;
    }
    if (p > 1.0f - dt) {
      const float t = (p - 1.0f) / dt;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }

  float phase_;
};

// Gain of an exponential fall that reaches -60 dB after `seconds` (a bell's ring, a
// pluck's fade).
inline float Decay(float t, float seconds) {
  if (t < 0.0f) return 0.0f;
  return std::exp(-6.9077553f * t / std::max(seconds, 1e-4f));
}

// Attack, decay to a sustain level, release after the note's length (seconds).
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.2f;

  float At(float t, float length) const {
    if (t < 0.0f) return 0.0f;
    auto held = [&](float u) {
      if (u < attack) return u / attack;
      const float d = (u - attack) / std::max(decay, 1e-4f);
      return d >= 1.0f ? sustain : 1.0f + (sustain - 1.0f) * d;
    };
    if (t < length) return held(t);
    const float r = (t - length) / std::max(release, 1e-4f);
    return r >= 1.0f ? 0.0f : held(length) * (1.0f - r) * (1.0f - r);
  }
  float Seconds(float length) const { return length + release; }
};

// One-pole filters: a gentle 6 dB per octave slope for taming a hiss or a rumble.
class OnePole {
 public:
  float Lowpass(float x, float hz) {
    const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
    z_ += a * (x - z_);
    return z_;
  }
  float Highpass(float x, float hz) { return x - Lowpass(x, hz); }

 private:
  float z_ = 0.0f;
};

// A state-variable filter (the trapezoidal form, stable under fast sweeps): low, band and
// high outputs of one input. q about 0.7 is flat; higher rings at the cutoff.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float x, float hz, float q) {
    hz = std::clamp(hz, 10.0f, kRate * 0.45f);
    const float g = std::tan(kPi * hz / kRate);
    const float k = 1.0f / std::max(q, 0.05f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }

 private:
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

// A small room: four feedback combs in parallel, two allpasses in series (the classic
// Schroeder shape). `size` 0..1 lengthens the tail, `damp` 0..1 darkens it.
class Reverb {
 public:
  Reverb(float size, float damp, int spread = 0) : damp_(damp) {
    static constexpr int kCombs[4] = {1557, 1617, 1491, 1422};
    static constexpr int kAllpasses[2] = {556, 441};
    for (int i = 0; i < 4; ++i) combs_[i].assign(static_cast<size_t>(kCombs[i] + spread), 0.0f);
    for (int i = 0; i < 2; ++i) {
      allpasses_[i].assign(static_cast<size_t>(kAllpasses[i] + spread), 0.0f);
    }
    feedback_ = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
  }
  float Process(float x) {
    float out = 0.0f;
    for (int i = 0; i < 4; ++i) {
      Buffer& line = combs_[i];
      size_t& at = combPos_[i];
      const float y = line[at];
      filter_[i] = y * (1.0f - damp_) + filter_[i] * damp_;
      line[at] = x * 0.25f + filter_[i] * feedback_;
      at = (at + 1) % line.size();
      out += y;
    }
    for (int i = 0; i < 2; ++i) {
      Buffer& line = allpasses_[i];
      size_t& at = allpassPos_[i];
      const float delayed = line[at];
      line[at] = out + delayed * 0.5f;
      out = delayed - out;
      at = (at + 1) % line.size();
    }
    return out;
  }

 private:
  Buffer combs_[4];
  Buffer allpasses_[2];
  size_t combPos_[4] = {0, 0, 0, 0};
  size_t allpassPos_[2] = {0, 0};
  float filter_[4] = {0, 0, 0, 0};
  float feedback_;
  float damp_;
};

// Adds `source` into `into` starting at sample `at`, scaled; grows `into` as needed.
inline void MixInto(Buffer& into, const Buffer& source, int at, float gain = 1.0f) {
  if (at < 0) at = 0;
  const size_t end = static_cast<size_t>(at) + source.size();
  if (into.size() < end) into.resize(end, 0.0f);
  for (size_t i = 0; i < source.size(); ++i) into[static_cast<size_t>(at) + i] += source[i] * gain;
}

// Wet reverb of a whole buffer mixed back in, with room for the tail.
inline void AddReverb(Buffer& sound, float wet, float size, float damp, float tailSeconds) {
  Reverb reverb(size, damp);
  sound.resize(sound.size() + static_cast<size_t>(Samples(tailSeconds)), 0.0f);
  for (float& s : sound) s += wet * reverb.Process(s);
}

}  // namespace quenby::soundgen
